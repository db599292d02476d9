#pragma once
// Every sound of the game plays through here: two volume steps, the sound
// catalogue, one remembered player per music role, an effect lock and a latch
// that turns any number of critical hits in a frame into one sound.
#include <memory>
#include <string>

#include "game/core/SingletonBehaviour.h"
#include "game/core/SoundBasic.h"
#include "game/core/SoundDatabase.h"
#include "game/data/DungeonJsonData.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class SoundManager : public SingletonBehaviour<SoundManager> {
    PLATFORM_REGISTRABLE(SoundManager);

public:
    // The gain of a volume step: 0, 0.25, 0.5, 0.75, 1.0 for 0..4, 1.0 otherwise.
    static float CalcVolume(int step);

    int VolumeBgm() const { return _volumeBgm; }
    int VolumeSe() const { return _volumeSe; }
    void SetVolumeBgm(int step) { _volumeBgm = step; }
    void SetVolumeSe(int step) { _volumeSe = step; }
    SoundDatabase& Database() { return _database; }

    void PlaySoundEffect(const std::shared_ptr<platform::AudioClip>& clip);
    // A scenario effect, loaded as "Prefab/Se/" + name.
    void PlaySoundEffect(const std::string& seName);
    void PlayButtonSe() { PlaySoundEffect(_database.SequenceBtnSe); }
    void PlayOkSe() { PlaySoundEffect(_database.SequenceOkSe); }
    void PlayCancelSe() { PlaySoundEffect(_database.SequenceCancelSe); }
    void PlaySelectSe() { PlaySoundEffect(_database.SelectSe); }
    void PlayCriticalSe() { _criticalSe = true; }
    void LockSe() { _lockSoundEffect = true; }
    void UnlockSe() { _lockSoundEffect = false; }

    // Writes both steps into the local save and saves it.
    bool Save();

    void PlayTitle();
    void PlayEpilouge();
    void PlayBattle(DungeonJsonData::MapPattern pattern);
    void PlaySequence();
    void PlayResult();
    void PlayAdventure(const std::string& name, float introLoop);

    void StopTitle() { StopRole(_title); }
    void StopEpilouge() { StopRole(_epilouge); }
    void StopBattle() { StopRole(_battle); }
    void StopResult() { StopRole(_result); }
    void StopSequence() { StopRole(_sequence); }
    void StopAdventure();
    void ResetStopAdventure() { _stopAdventure = false; }
    void KillAdventure();
    void StopAll();

    void MuteBattle();
    void ResumeBattle();
    void MuteSequence();
    void ResumeSequence();
    void SetVolumeSequence(int step);
    void SetAllBgmVolume(int step);

    // The remembered players, for those who must look (tests, the options screen).
    SoundBasic* TitlePlayer() const { return _title.get(); }
    SoundBasic* BattlePlayer() const { return _battle.get(); }
    SoundBasic* SequencePlayer() const { return _sequence.get(); }
    SoundBasic* AdventurePlayer() const { return _adventure.get(); }
    SoundBasic* ResultPlayer() const { return _result.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    using Role = platform::Ref<SoundBasic> SoundManager::*;
    // Loads the track and, when it arrives, plays it in the role.
    void PlayRole(Role role, const std::string& path, bool loop, float loopPoint, bool hasLoopPoint);
    static void StopRole(platform::Ref<SoundBasic>& player);

    int _volumeBgm = 2;
    int _volumeSe = 2;
    SoundDatabase _database;
    platform::Ref<SoundBasic> _title;
    platform::Ref<SoundBasic> _epilouge;
    platform::Ref<SoundBasic> _battle;
    platform::Ref<SoundBasic> _sequence;
    platform::Ref<SoundBasic> _result;
    platform::Ref<SoundBasic> _adventure;
    bool _lockSoundEffect = false;
    bool _criticalSe = false;
    bool _stopAdventure = false;
};

/*
 * Turns play requests into SoundBasic players. Effects are started and forgotten; music is loaded
 * asynchronously and its player remembered in a role, so that it can later be stopped, muted or
 * resumed. Start must have run before catalogue sounds can play, because it fills the database.
 * Volume steps are read when a player is created, so changing a step does not by itself alter
 * music already playing.
 */
#include "game/core/SoundManager.h"

#include "game/core/CustomResourceSystem.h"
#include "game/data/LocalSaveSystem.h"
#include "game/online/NetworkSystem.h"

PLATFORM_REGISTER_COMPONENT(SoundManager, "SoundManager") {}

float SoundManager::CalcVolume(int step) {
    switch (step) {
        case 0:
            return 0.0f;
        case 1:
            return 0.25f;
        case 2:
            return 0.5f;
        case 3:
            return 0.75f;
        case 4:
            return 1.0f;
        // Negative steps land here too and give full gain, so the play methods test for a step of
        // 0 or less before they start anything.
        default:
            return 1.0f;
    }
}

void SoundManager::Start() {
    // Without a save system both steps keep their default of 2, a gain of 0.5.
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) {
        _volumeBgm = save->Data().SoundData.VolumeBgm;
        _volumeSe = save->Data().SoundData.VolumeSe;
    }
    _database.SyncLoad();
}

void SoundManager::Update() {
    // PlayCriticalSe only sets the flag, so five hits between two updates make one sound.
    if (_criticalSe) {
        _criticalSe = false;
        PlaySoundEffect(_database.CriticalSe);
    }
}

void SoundManager::PlaySoundEffect(const std::shared_ptr<platform::AudioClip>& clip) {
    // An effect refused here is dropped, not queued until UnlockSe.
    if (_volumeSe <= 0 || _lockSoundEffect) return;
    // A missing clip plays nothing.
    if (!clip) return;
    SoundBasic::Instantiate(clip, CalcVolume(_volumeSe), false, 0.0f, false, 0.0f);
}

void SoundManager::PlaySoundEffect(const std::string& seName) {
    if (_volumeSe <= 0 || _lockSoundEffect) return;
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) return;
    // The load may finish after this component is gone; the Ref lets the callback notice.
    platform::Ref<SoundManager> self(this);
    loader->Load<platform::AudioClip>(
        "Prefab/Se/" + seName, [self](std::shared_ptr<platform::AudioClip> clip) {
            if (!self || !clip) return;
            // The volume is read on arrival, so a step changed during the load counts, whereas the
            // lock was tested only at the request.
            SoundBasic::Instantiate(clip, CalcVolume(self->_volumeSe), false, 0.0f, false, 0.0f);
        });
}

bool SoundManager::Save() {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save == nullptr) return false;
    save->Data().SoundData.VolumeBgm = _volumeBgm;
    save->Data().SoundData.VolumeSe = _volumeSe;
    return save->Save();
}

void SoundManager::PlayRole(Role role, const std::string& path, bool loop, float loopPoint,
                            bool hasLoopPoint) {
    // The role is a pointer to a member, so one method serves several music slots. A player still
    // remembered in the slot makes the call do nothing: going from one battle track to another
    // needs StopBattle first.
    if (this->*role || _volumeBgm <= 0) return;
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) return;
    platform::Ref<SoundManager> self(this);
    loader->Load<platform::AudioClip>(
        path, [self, role, loop, loopPoint, hasLoopPoint](std::shared_ptr<platform::AudioClip> clip) {
            if (!self || !clip) return;
            SoundBasic* player =
                SoundBasic::Instantiate(clip, CalcVolume(self->_volumeBgm), loop, 0.0f, false, 0.0f);
            if (hasLoopPoint) player->SetIntroLoop(loopPoint);
            self.get()->*role = player;
        });
}

void SoundManager::PlayTitle() {
    PlayRole(&SoundManager::_title, _database.Title, true, 0.0f, false);
}

void SoundManager::PlayEpilouge() {
    // The source itself does not loop, yet the track repeats: the loop point makes SoundBasic jump
    // back to 32.682 s when it nears the end.
    PlayRole(&SoundManager::_epilouge, _database.Epilouge, false, 32.682f, true);
}

void SoundManager::PlayBattle(DungeonJsonData::MapPattern pattern) {
    switch (pattern) {
        case DungeonJsonData::MapPattern::Ptn1:
            PlayRole(&SoundManager::_battle, _database.Battle1, true, 11.95f, true);
            break;
        case DungeonJsonData::MapPattern::Ptn2:
            PlayRole(&SoundManager::_battle, _database.Battle2, true, 24.9f, true);
            break;
        case DungeonJsonData::MapPattern::Ptn3:
            PlayRole(&SoundManager::_battle, _database.Battle3, true, 28.547f, true);
            break;
        default:
            // Any other pattern gets the first battle track, repeated from its very beginning.
            PlayRole(&SoundManager::_battle, _database.Battle1, true, 0.0f, true);
            break;
    }
}

void SoundManager::PlaySequence() {
    NetworkSystem* network = NetworkSystem::Instance();
    // With no network system the rank counts as 0, which selects Home1.
    const int rank = network ? network->PlayerData.TerevanRank : 0;
    const std::string* track = nullptr;
    switch (rank) {
        case 0:
            track = &_database.Home1;
            break;
        case 1:
            track = &_database.Home2;
            break;
        case 2:
            track = &_database.Home3;
            break;
        default:
            // Ranks outside 0 to 2 start nothing and leave a current player alone.
            return;
    }
    PlayRole(&SoundManager::_sequence, *track, true, 41.191f, true);
}

void SoundManager::PlayResult() {
    PlayRole(&SoundManager::_result, _database.Result, true, 11.298f, true);
}

void SoundManager::PlayAdventure(const std::string& name, float introLoop) {
    if (_volumeBgm <= 0) return;
    // Unlike PlayRole, a new adventure track replaces the old one. The old player fades at 0.5 per
    // second, about one second from gain 0.5, while the new clip loads.
    if (SoundBasic* old = _adventure.get()) {
        old->FadeOut(0.5f);
        _adventure.Reset();
    }
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) return;
    platform::Ref<SoundManager> self(this);
    loader->Load<platform::AudioClip>(
        "Sound/Bgm/" + name, [self, introLoop](std::shared_ptr<platform::AudioClip> clip) {
            // The stop flag is tested on arrival and stays set until ResetStopAdventure; until
            // then requested tracks load but do not play.
            if (!self || self->_stopAdventure || !clip) return;
            SoundBasic* player =
                SoundBasic::Instantiate(clip, CalcVolume(self->_volumeBgm), true, 0.0f, false, 0.0f);
            player->SetIntroLoop(introLoop);
            self->_adventure = player;
        });
}

void SoundManager::StopRole(platform::Ref<SoundBasic>& player) {
    if (SoundBasic* p = player.get()) {
        p->FadeOut(1.0f);
        // Forgetting the player at once frees the role for a new track while the old one is still
        // fading on its own.
        player.Reset();
    }
}

void SoundManager::StopAdventure() {
    if (!_adventure) return;
    _stopAdventure = true;
    StopRole(_adventure);
}

void SoundManager::KillAdventure() {
    if (SoundBasic* p = _adventure.get()) {
        // Cuts the sound without a fade and, unlike StopAdventure, leaves the stop flag alone, so
        // the next PlayAdventure is not blocked by this call.
        p->Stop();
        _adventure.Reset();
    }
}

void SoundManager::StopAll() {
    StopTitle();
    StopEpilouge();
    StopBattle();
    StopResult();
    StopSequence();
    // If an adventure track was playing, this also sets the stop flag, so ResetStopAdventure is
    // needed before the next one.
    StopAdventure();
}

void SoundManager::MuteBattle() {
    if (!_battle || _volumeBgm <= 0) return;
    // Battle music fades into the mute, while MuteSequence goes silent at once.
    _battle->SetMute(true);
}

void SoundManager::ResumeBattle() {
    if (!_battle || _volumeBgm <= 0) return;
    if (_battle->IsMute()) _battle->SetResume();
}

void SoundManager::MuteSequence() {
    if (!_sequence || _volumeBgm <= 0) return;
    _sequence->SetMute(false);
}

void SoundManager::ResumeSequence() {
    if (!_sequence || _volumeBgm <= 0) return;
    if (_sequence->IsMute()) _sequence->SetResume();
}

void SoundManager::SetVolumeSequence(int step) {
    if (SoundBasic* home = _sequence.get()) {
        if (step < 1)
            StopSequence();
        else
            home->SetVolume(CalcVolume(step));
    } else if (step > 0) {
        // PlaySequence uses the stored music step, not this argument, so SetVolumeBgm has to come
        // first: with a stored step of 0 nothing would start.
        PlaySequence();
    }
}

void SoundManager::SetAllBgmVolume(int step) {
    SoundBasic* title = _title.get();
    if (title == nullptr) return;
    if (step == 0) {
        title->Stop();
        _title.Reset();
    } else {
        title->SetVolume(CalcVolume(_volumeBgm));
    }
}

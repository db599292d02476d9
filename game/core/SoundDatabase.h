#pragma once
// The catalogue of the game's fixed sound: the paths of the nine music tracks
// (loaded when played) and the effect clips (loaded once at start-up and held
// here, so they outlive every scene cache).
#include <memory>
#include <string>

#include "platform/asset/AudioClip.h"

class SoundDatabase {
public:
    using Clip = std::shared_ptr<platform::AudioClip>;

    std::string Title;
    std::string Epilouge;
    std::string Battle1;
    std::string Battle2;
    std::string Battle3;
    std::string Home1;
    std::string Home2;
    std::string Home3;
    std::string Result;

    Clip SwingSe;
    Clip NormalAttackHitSe;
    Clip CriticalSe;
    Clip SkillHitSe;
    Clip SkillChantSe;
    Clip DiscoverWarpSe;
    Clip FieldEffectSe;
    Clip LlaSe;
    Clip SkillAttackSe;
    Clip SkillBuffSe;
    Clip SkillDebuffSe;
    Clip SkillPushAttackSe;
    Clip SkillMoveSe;
    Clip StunSe;
    Clip RecoverSe;
    Clip SequenceBtnSe;
    Clip SequenceOkSe;
    Clip SequenceCancelSe;
    Clip StrongItemSe;
    Clip SelectSe;
    Clip LockItemSe;
    Clip UnlockItemSe;
    Clip GameClearSe;
    Clip GameOverSe;
    Clip PhoenixSe;
    Clip SaleSe;
    Clip ItemGet;
    Clip DialogSe;
    Clip EnemySkillHitSe;
    Clip EnemySkillAttackSe;
    Clip GameStartSe;
    Clip ExchangeSe;
    Clip CutinSe;
    Clip GoalSe;
    Clip ItemUseSe;

    // Sets the music paths and loads every effect clip synchronously through
    // the resource loader, in catalogue order. A missing clip stays none.
    void SyncLoad();
};

/*
 * Fills the sound catalogue in one blocking pass. Music is stored as paths, which SoundManager
 * loads when a track is asked for; effects are loaded here and held as shared clips, ready to play
 * without a wait.
 */
#include "game/core/SoundDatabase.h"

#include "game/core/CustomResourceSystem.h"

void SoundDatabase::SyncLoad() {
    Title = "Sound/Bgm/Title";
    Epilouge = "Sound/Bgm/Epilouge";
    Battle1 = "Sound/Bgm/Battle1";
    Battle2 = "Sound/Bgm/Battle2";
    Battle3 = "Sound/Bgm/Battle3";
    Home1 = "Sound/Bgm/Home1";
    Home2 = "Sound/Bgm/Home2";
    Home3 = "Sound/Bgm/Home3";
    Result = "Sound/Bgm/Result";

    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    auto load = [loader](const char* path) -> Clip {
        // With no loader each effect stays null, and SoundManager::PlaySoundEffect ignores a null
        // clip, so the game runs on without those sounds.
        return loader ? loader->SyncLoad<platform::AudioClip>(path) : nullptr;
    };
    SwingSe = load("Sound/Se/swing32");
    NormalAttackHitSe = load("Sound/Se/push15_b");
    // Played through the latch in SoundManager::Update when requested with PlayCriticalSe, not
    // directly.
    CriticalSe = load("Sound/Se/hit_s06");
    SkillHitSe = load("Sound/Se/freeze05");
    SkillChantSe = load("Sound/Se/aura2");
    DiscoverWarpSe = load("Sound/Se/power33");
    FieldEffectSe = load("Sound/Se/cursor12");
    LlaSe = load("Sound/Se/power36");
    SkillAttackSe = load("Sound/Se/fire01");
    SkillBuffSe = load("Sound/Se/power03");
    SkillDebuffSe = load("Sound/Se/pyoro08");
    SkillPushAttackSe = load("Sound/Se/fire00");
    SkillMoveSe = load("Sound/Se/eco03");
    StunSe = load("Sound/Se/mecha22_s");
    RecoverSe = load("Sound/Se/pyoro56_b");
    // SoundManager's PlayButtonSe, PlayOkSe and PlayCancelSe play these three. The file suffixes
    // do not follow that order: the button uses b, OK uses a and cancel uses c.
    SequenceBtnSe = load("Sound/Se/push64_b");
    SequenceOkSe = load("Sound/Se/push64_a");
    SequenceCancelSe = load("Sound/Se/push64_c");
    StrongItemSe = load("Sound/Se/jingle_strong");
    SelectSe = load("Sound/Se/pi02");
    LockItemSe = load("Sound/Se/kachi05");
    UnlockItemSe = load("Sound/Se/kachi04");
    GameClearSe = load("Sound/Se/jingle_clear");
    GameOverSe = load("Sound/Se/n12");
    PhoenixSe = load("Sound/Se/power37");
    SaleSe = load("Sound/Se/coin05");
    // This one folder is written in lower case.
    ItemGet = load("Sound/se/cursor09");
    DialogSe = load("Sound/Se/pi77");
    EnemySkillHitSe = load("Sound/Se/hit_s04");
    EnemySkillAttackSe = load("Sound/Se/arrow01");
    GameStartSe = load("Sound/Se/fm000");
    ExchangeSe = load("Sound/Se/coin06");
    CutinSe = load("Sound/Se/cutin1");
    GoalSe = load("Sound/Se/cursor02");
    ItemUseSe = load("Sound/Se/cursor01");
}

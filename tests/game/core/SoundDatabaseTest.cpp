// The sound catalogue against the shipped assets: every effect loads as a
// sound of its own file and every music track the game plays is there, a
// loop long enough to be heard as one.
#include <gtest/gtest.h>

#include <string>

#include "BootTestSupport.h"
#include "game/core/SoundManager.h"
#include "platform/asset/AudioClip.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"

namespace {

class ShippedSoundCatalogue : public LaunchFixture {};

TEST_F(ShippedSoundCatalogue, EveryEffectAndMusicTrackHasItsSound) {
    auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
        {"type":"ResourceSystem"},{"type":"SoundManager"}]}]})");
    ASSERT_TRUE(resident);
    resident->InstantiateAll(nullptr);
    Frame();
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    const SoundDatabase& db = manager->Database();
    const SoundDatabase::Clip effects[] = {
        db.SwingSe,         db.NormalAttackHitSe, db.CriticalSe,      db.SkillHitSe,        db.SkillChantSe,
        db.DiscoverWarpSe,  db.FieldEffectSe,     db.LlaSe,           db.SkillAttackSe,     db.SkillBuffSe,
        db.SkillDebuffSe,   db.SkillPushAttackSe, db.SkillMoveSe,     db.StunSe,            db.RecoverSe,
        db.SequenceBtnSe,   db.SequenceOkSe,      db.SequenceCancelSe, db.StrongItemSe,     db.SelectSe,
        db.LockItemSe,      db.UnlockItemSe,      db.GameClearSe,     db.GameOverSe,        db.PhoenixSe,
        db.SaleSe,          db.ItemGet,           db.DialogSe,        db.EnemySkillHitSe,   db.EnemySkillAttackSe,
        db.GameStartSe,     db.ExchangeSe,        db.CutinSe,         db.GoalSe,            db.ItemUseSe};
    for (size_t i = 0; i < std::size(effects); ++i) {
        ASSERT_NE(effects[i], nullptr) << "effect " << i;
        EXPECT_GT(effects[i]->Length(), 0.04f) << effects[i]->Path();
        EXPECT_LT(effects[i]->Length(), 3.0f) << effects[i]->Path() << " is no short effect";
    }
    // The tracks by scene and rank, and those the floors' scripts ask for.
    const std::string music[] = {db.Title, db.Epilouge, db.Battle1, db.Battle2, db.Battle3, db.Home1,
                                 db.Home2, db.Home3,    db.Result,  "Sound/Bgm/Adventure1", "Sound/Bgm/Adventure2"};
    for (const std::string& path : music) {
        auto clip = platform::Resources::Load<platform::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->Length(), 30.0f) << path;
    }
}

}  // namespace

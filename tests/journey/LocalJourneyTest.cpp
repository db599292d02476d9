// The game played from a clean user folder in local-server mode: the first
// start through the prologue into the first dungeon, its clear and result,
// home, the second dungeon with finds carried in and a death; the next launch
// home, the options, the stage selection and the carry-in into a run. The
// local save file is read back after each step.
#include <gtest/gtest.h>

#include <algorithm>

#include "JourneyFixture.h"
#include "game/core/SoundManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/screens/SeqHome.h"
#include "platform/asset/AudioClip.h"
#include "platform/asset/Resources.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "support/ScriptedRandom.h"

namespace journey {
namespace {

using Scenes = std::vector<std::string>;
using testsupport::ScriptedPlayer;

class LocalJourney : public JourneyFixture {};

std::vector<int> Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> SavedIds(const LocalSaveJsonData& save) {
    std::vector<int> ids;
    for (const auto& item : save.ItemDatabase.ItemDatas) ids.push_back(item.ItemId);
    return Sorted(ids);
}

std::string Tail(const std::vector<std::string>& events) {
    std::string text;
    for (size_t i = events.size() > 20 ? events.size() - 20 : 0; i < events.size(); ++i)
        text += events[i] + "\n";
    return text;
}

TEST_F(LocalJourney, AFirstClearWithItsResultThenFindsCarriedIntoTheSecondDungeonAndADeath) {
    testsupport::ScopedRandom random{20261230u};
    FirstStart();

    // The first dungeon to its clear; the result screen, its item page, home.
    ScriptedPlayer::BagContents cleared;
    ScriptedPlayer::Policy careful;
    PlayToResult(careful, cleared);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(ScriptedPlayer::Engine()->IsDeath) << Tail(runEvents);
    size_t listed = 0;
    ViewResultItems(listed);
    EXPECT_EQ(listed, cleared.Found.size() - static_cast<size_t>(cleared.FoundUnlisted))
        << "the page lists the finds the save now holds";
    ConfirmResult(SceneDef::Home);
    EXPECT_EQ(driver.Scenes(), (Scenes{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login",
                                       "10_Start", "16_Prologue", "21_Game", "11_Home"}));
    auto save = SaveFile();
    ASSERT_TRUE(save);
    EXPECT_EQ(SavedIds(*save), Sorted(cleared.Found)) << "every find once, nothing else";
    EXPECT_EQ(save->PlayerData.StoneR, cleared.StoneR);
    EXPECT_EQ(save->PlayerData.StoneG, cleared.StoneG);
    EXPECT_EQ(save->PlayerData.StoneB, cleared.StoneB);
    ASSERT_EQ(save->PlayerData.ScoreTbl.size(), 1u);
    EXPECT_TRUE(save->PlayerData.ScoreTbl[0].IsClear);
    EXPECT_EQ(save->PlayerData.ScoreTbl[0].DungeonId, 1);
    ASSERT_FALSE(save->PlayerData.ClearTbl.empty());
    EXPECT_EQ(save->PlayerData.ClearTbl[0].DungeonId, 1);
    EXPECT_TRUE(save->BringDatabase.BringList.empty());
    const std::vector<int> afterClear = SavedIds(*save);

    // Home, the stage selection, two finds carried into the second dungeon.
    OpenStageSelect();
    PickStage(1);
    std::vector<int> carried;
    CarryIn(2, &carried);
    ASSERT_EQ(carried.size(), 2u);
    save = SaveFile();
    ASSERT_TRUE(save);
    std::vector<int> listedCarried;
    for (const auto& entry : save->BringDatabase.BringList) listedCarried.push_back(entry.ItemId);
    EXPECT_EQ(Sorted(listedCarried), Sorted(carried)) << "the carried list is kept for the run";
    EXPECT_EQ(SavedIds(*save), afterClear) << "carrying moves nothing out of the item table";

    // A reckless player: walks past the enemies to each goal, never fights
    // back, never heals and turns down every revival.
    ScriptedPlayer::BagContents lost;
    ScriptedPlayer::Policy reckless;
    reckless.Attack = false;
    reckless.PickUp = false;
    reckless.HealBelow = 0.0f;
    reckless.Answers = {
        {"NextFloor", true}, {"DavevaTitle", false}, {"ContinueTitle", false}, {"MemoryTitle", false}};
    PlayToResult(reckless, lost);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ScriptedPlayer::Engine()->IsDeath) << Tail(runEvents);
    ConfirmResult(SceneDef::StageSelect);
    GoHome();
    save = SaveFile();
    ASSERT_TRUE(save);
    // A lost run keeps what was carried in and not used up, and no find.
    std::vector<int> expected = afterClear;
    for (int id : carried)
        if (std::find(lost.CarriedLeft.begin(), lost.CarriedLeft.end(), id) == lost.CarriedLeft.end())
            expected.erase(std::find(expected.begin(), expected.end(), id));
    EXPECT_EQ(SavedIds(*save), Sorted(expected));
    ASSERT_EQ(save->PlayerData.ScoreTbl.size(), 2u);
    EXPECT_FALSE(save->PlayerData.ScoreTbl[1].IsClear);
    EXPECT_EQ(save->PlayerData.ScoreTbl[1].DungeonId, 2);
    EXPECT_EQ(save->PlayerData.ClearTbl.size(), 1u) << "the second dungeon is not cleared";
    EXPECT_EQ(driver.Scenes(), (Scenes{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login",
                                       "10_Start", "16_Prologue", "21_Game", "11_Home", "20_StageSelect",
                                       "21_BringItem", "21_Game", "20_StageSelect", "11_Home"}));
    EXPECT_EQ(platform::Preferences::GetString(LocalSaveSystem::_nameTag, ""), "Dizi");
    ExpectArtAndSoundShipped();
}

TEST_F(LocalJourney, AFirstStartThenHomeOptionsStageSelectionAndCarryIn) {
    FirstStart();
    EXPECT_EQ(driver.Scenes(), (Scenes{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login", "10_Start",
                                       "16_Prologue", "21_Game"}));
    EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -1), 0) << "the local account";
    EXPECT_EQ(platform::Preferences::GetString(LocalSaveSystem::_nameTag, ""), "Dizi");
    auto save = SaveFile();
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->ItemDatabase.ItemDatas.empty());
    EXPECT_TRUE(save->BringDatabase.BringList.empty());
    EXPECT_TRUE(save->PlayerData.ScoreTbl.empty());
    EXPECT_TRUE(save->PlayerData.ClearTbl.empty());
    EXPECT_EQ(save->SoundData.VolumeBgm, 2);

    // The next launch: no name entry, no prologue; the settings chosen at
    // home are in the file at once and stay through the road to the run.
    Relaunch();
    driver.ClearScenes();
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    TitleToHome();
    SetOptions();
    save = SaveFile();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->SoundData.VolumeBgm, 0);
    EXPECT_TRUE(save->AdventureData.AllSkip);

    OpenStageSelect();
    PickStage(0);
    CarryIn(0);
    EXPECT_EQ(driver.Scenes(), (Scenes{"00_Init", "10_Logo", "15_Login", "10_Start", "11_Home", "14_OptionSetting",
                                       "11_Home", "20_StageSelect", "21_BringItem", "21_Game"}));
    save = SaveFile();
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->BringDatabase.BringList.empty()) << "nothing carried";
    EXPECT_TRUE(save->ItemDatabase.ItemDatas.empty());
    EXPECT_EQ(save->SoundData.VolumeBgm, 0);
    EXPECT_TRUE(save->AdventureData.AllSkip);
    EXPECT_EQ(platform::Preferences::GetString(LocalSaveSystem::_nameTag, ""), "Dizi");
    ExpectArtAndSoundShipped();
}

// The four story dungeons cleared in order: the first clear raises the
// world-tree rank and goes home to its music, the middle two go back to the
// stage selection, and the last one, the only one of rank 2, plays the
// epilogue, once, and then home with the music of rank 2 and the extra
// dungeons open. The later dungeons are made easy here: the test is about
// the order of the story, not about the fights.
TEST_F(LocalJourney, TheStoryDungeonsClearedInOrderEndInTheEpilogueOnceAfterTheLast) {
    testsupport::ScopedRandom random{20261229u};
    FirstStart();
    if (HasFatalFailure()) return;
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    ASSERT_GE(dungeons.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        dungeons[i]->InitPlayerHp = 20000;
        dungeons[i]->InitPlayerAttack = 30.0f;
        dungeons[i]->InitPlayerDefense = 30.0f;
    }
    // Silent home tracks, so the music each rank starts can be seen.
    SoundDatabase& tracks = SoundManager::Instance()->Database();
    for (const std::string* track : {&tracks.Home1, &tracks.Home2, &tracks.Home3})
        platform::Resources::Add(*track, std::make_shared<platform::AudioClip>(*track, 60.0f));
    ScriptedPlayer::Policy policy;
    policy.Plain = true;
    ScriptedPlayer::BagContents bag;
    const auto homeMusic = [] {
        const SoundBasic* player = SoundManager::Instance()->SequencePlayer();
        return player && player->Audio() && player->Audio()->clip() ? player->Audio()->clip()->Path() : std::string();
    };
    const auto rank = [this] {
        const auto save = SaveFile();
        return save ? save->PlayerData.TerevanRank : -1;
    };

    PlayToResult(policy, bag);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(ScriptedPlayer::Engine()->IsDeath) << Tail(runEvents);
    ConfirmResult(SceneDef::Home);
    EXPECT_EQ(rank(), 1);
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    EXPECT_EQ(homeMusic(), SoundManager::Instance()->Database().Home2);
    OpenStageSelect();

    for (int index = 1; index < 4; ++index) {
        SCOPED_TRACE(index);
        PickStage(index);
        CarryIn(0);
        if (HasFatalFailure()) return;
        if (index < 3) {
            PlayToResult(policy, bag);
            if (HasFatalFailure()) return;
            ASSERT_FALSE(ScriptedPlayer::Engine()->IsDeath) << Tail(runEvents);
            ConfirmResult(SceneDef::StageSelect);
            EXPECT_EQ(rank(), 1);
        } else {
            ScriptedPlayer last(policy);
            EXPECT_EQ(last.PlayToLeave(60000), SceneDef::Epilogue) << last.FinalState();
            ASSERT_FALSE(ScriptedPlayer::Engine()->IsDeath);
        }
    }
    ASSERT_TRUE(driver.RunTo(SceneDef::Epilogue, 600));
    EXPECT_EQ(rank(), 2);
    // Nine lines of 3.5 s; once they are all shown, a tap goes home.
    driver.Frames(60 * 30);
    for (int i = 0; i < 40 && InScene(SceneDef::Epilogue); ++i) {
        driver.TapAt({540, 960});
        driver.Frames(60);
    }
    ASSERT_TRUE(driver.RunTo(SceneDef::Home, 1200)) << platform::SceneManager::ActiveSceneName();
    // Once, the notice that the extra dungeons are open.
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    EXPECT_EQ(homeMusic(), SoundManager::Instance()->Database().Home3);
    EXPECT_FALSE(LocalSaveSystem::Instance()->FirstClear);

    const Scenes& scenes = driver.Scenes();
    std::vector<size_t> runs, epilogues;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == "21_Game") runs.push_back(i);
        if (scenes[i] == "17_Epilogue") epilogues.push_back(i);
    }
    ASSERT_EQ(runs.size(), 4u);
    ASSERT_EQ(epilogues.size(), 1u);
    EXPECT_EQ(epilogues[0], runs[3] + 1) << "straight after the last story dungeon";
    EXPECT_EQ(scenes.back(), "11_Home");
}

}  // namespace
}  // namespace journey

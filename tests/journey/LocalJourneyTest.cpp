// The game played from a clean user folder in local-server mode: the first
// start through the prologue into the first dungeon, its clear and result,
// home, the second dungeon with finds carried in and a death; the next launch
// home, the options, the stage selection and the carry-in into a run. The
// local save file is read back after each step.
#include <gtest/gtest.h>

#include <algorithm>

#include "JourneyFixture.h"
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
    testsupport::ScopedRandom random{20261228u};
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

}  // namespace
}  // namespace journey

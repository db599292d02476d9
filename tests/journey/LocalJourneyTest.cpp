// The game played from a clean user folder in local-server mode: the first
// start through the prologue into the first dungeon; the next launch home,
// the options, the stage selection and the carry-in into a run. The local
// save file is read back after each step.
#include <gtest/gtest.h>

#include "JourneyFixture.h"

namespace journey {
namespace {

using Scenes = std::vector<std::string>;

class LocalJourney : public JourneyFixture {};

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
}

}  // namespace
}  // namespace journey

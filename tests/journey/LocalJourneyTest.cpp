// The game played end to end in local-server mode from a clean user folder:
// the first start through the first dungeon, then a second launch through the
// stage selection and the carry-in into the second story dungeon.
#include <gtest/gtest.h>

#include "JourneyFixture.h"

namespace journey {
namespace {

using Scenes = std::vector<std::string>;

class LocalJourney : public JourneyFixture {};

TEST_F(LocalJourney, FirstStartThroughTheFirstDungeon) {
    FirstStart();
    EXPECT_EQ(driver.Scenes(), (Scenes{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login", "10_Start",
                                       "16_Prologue", "21_Game"}));
    auto save = SaveFile();
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->ItemDatabase.ItemDatas.empty());
    EXPECT_TRUE(save->BringDatabase.BringList.empty());
    EXPECT_TRUE(save->PlayerData.ScoreTbl.empty());
}

}  // namespace
}  // namespace journey

// The ranking view scene entered the way the boot's redirect can enter it:
// without a dungeon. It goes home rather than look up nothing.
#include <gtest/gtest.h>

#include "../../screens/ScreensFixture.h"
#include "game/online/ranking/SeqRankingView.h"

namespace {

class RankingViewSceneTest : public ScreensFixture {};

TEST_F(RankingViewSceneTest, WithoutADungeonTheViewGoesHome) {
    SeqRankingView* view = Launch<SeqRankingView>(SceneDef::RankingView);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RunUntil([] { return InScene(SceneDef::Home) && Idle(); }, 600))
        << platform::SceneManager::ActiveSceneName();
    EXPECT_NE(platform::FindObjectOfType<SeqHome>(), nullptr);
}

}  // namespace

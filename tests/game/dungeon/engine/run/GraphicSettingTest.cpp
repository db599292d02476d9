// The run's look settings: the scenario's filters restore only what was
// saved, and the camera's post-process takes the grading values.
#include <gtest/gtest.h>

#include "game/dungeon/engine/run/GraphicSetting.h"
#include "game/dungeon/engine/run/RenderPipeline.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "platform/render/PostProcess.h"

namespace {

// The headless platform is reset on both sides of a test, so objects created in one test are not
// carried into the next or into another suite.
class GraphicSettingTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Headless::Reset(); }
    void TearDown() override { platform::Headless::Reset(); }
};

TEST_F(GraphicSettingTest, RestoreBringsBackTheSavedFilterAndWithoutASaveLeavesTheSceneAlone) {
    auto* look = platform::GameObject::Create("Look")->AddComponent<GraphicSetting>();
    look->Saturate = 0.25f;
    look->Hue = 40.0f;
    look->Restore();
    EXPECT_FALSE(look->HasBackup());
    EXPECT_EQ(look->Saturate, 0.25f) << "nothing was saved, nothing is restored";
    EXPECT_EQ(look->Hue, 40.0f);

    // Saves the filters as they stand now: the changed Saturate and Hue, but also Bright and
    // Vcolor, which still have their defaults. That is why the second Restore gives 1.0 and white
    // for those two.
    look->Backup();
    look->Saturate = 0.0f;
    look->Bright = 0.3f;
    look->Vcolor = platform::Color{1, 0, 0, 1};
    look->DungeonMaskColor = platform::Color{0, 0, 0, 0.2f};
    look->Restore();
    EXPECT_EQ(look->Saturate, 0.25f);
    EXPECT_EQ(look->Bright, 1.0f);
    EXPECT_EQ(look->Vcolor, platform::Color::White());
    EXPECT_EQ(look->DungeonMaskColor, (platform::Color{0, 0, 0, 0.2f})) << "only the filter values are saved";
}

TEST_F(GraphicSettingTest, TheCameraPostProcessTakesTheGradingValues) {
    platform::GameObject* camera = platform::GameObject::Create("Camera");
    auto* pipeline = camera->AddComponent<RenderPipeline>();
    auto* look = platform::GameObject::Create("Look")->AddComponent<GraphicSetting>();
    look->Bright = 0.5f;
    look->ColorBalance = platform::Color{1, 0.8f, 0.6f, 1};
    look->Hue = 12.0f;
    look->Vradius = 0.7f;
    // The look is filled in before it is handed over, so the values are already in place when the
    // pipeline reads them.
    pipeline->SetGraphicSetting(*look);
    // The test adds only the RenderPipeline to the camera, so the post-process found here was put
    // there by the pipeline.
    auto* post = camera->GetComponent<platform::PostProcess>();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->brightness, 0.5f);
    EXPECT_EQ(post->hue, 12.0f);
    EXPECT_EQ(post->vignetteRadius, 0.7f);
    // Brightness scales each colour channel of the balance and leaves alpha alone: 0.5 times (1,
    // 0.8, 0.6) gives (0.5, 0.4, 0.3).
    EXPECT_EQ(post->Multiplier(), (platform::Color{0.5f, 0.4f, 0.3f, 1}));
}

}  // namespace

/*
 * Instantiates the title logo template and steps it at a fixed 60 Hz, counting frames to pin when
 * stars appear and when their colours move on. The counts build on one another, so an added step
 * shifts the later expectations.
 */
#include "game/screens/TitleLogParticleUIBridge.h"

#include <gtest/gtest.h>

#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "support/KernelTest.h"

namespace {

using TitleStarsTest = testsupport::WorldTest;

TEST_F(TitleStarsTest, AfterThreeSecondsEachAnchorGetsAStarInTurnAndTheColoursStepEveryThreeSeconds) {
    auto layout = platform::Resources::Load<platform::Template>("Prefab/UI/TitleLogoParticle");
    ASSERT_TRUE(layout);
    auto* stars = layout->Instantiate(nullptr)->GetComponent<TitleLogParticleUIBridge>();
    ASSERT_NE(stars, nullptr);
    constexpr int kAnchors = 9;  // in the shipped template
    int frames = 0;
    while (stars->StarCount() == 0 && frames < 400) {
        platform::Headless::Step(1.0f / 60.0f);
        ++frames;
    }
    // Three seconds are 180 frames and 0.06 s is 3.6 frames, so the first star falls on the fourth
    // frame after them: 184.
    EXPECT_NEAR(frames, 184, 2) << "nothing during the first 3 s, then 0.06 s to the first star";
    // One star per 0.06 s or more: every fourth frame at 60 Hz.
    platform::Headless::StepFrames(8, 1.0f / 60.0f);
    EXPECT_EQ(stars->StarCount(), 3);
    // This ends 68 frames after the first star, well short of the 180 to the first colour step.
    platform::Headless::StepFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(stars->StarCount(), kAnchors) << "spawning stops when every anchor has its star";
    for (int i = 0; i < kAnchors; ++i) EXPECT_EQ(stars->StarColor(i), TitleLogParticleUIBridge::FunctionColor::Calc(i));
    // Three seconds after the stars began, every star moves one step along the cycle at once.
    int more = 0;
    while (stars->StarColor(0) == TitleLogParticleUIBridge::FunctionColor::Calc(0) && more < 400) {
        platform::Headless::Step(1.0f / 60.0f);
        ++more;
    }
    EXPECT_NEAR(frames + 8 + 60 + more, 184 + 180, 3);
    for (int i = 0; i < kAnchors; ++i)
        EXPECT_EQ(stars->StarColor(i), TitleLogParticleUIBridge::FunctionColor::Calc(i + 1)) << i;
    // The checks above have Calc on both sides; these two pin actual colours.
    EXPECT_EQ(TitleLogParticleUIBridge::FunctionColor::Calc(6), (platform::Color{1, 0, 0, 0.8f}));
    EXPECT_EQ(TitleLogParticleUIBridge::FunctionColor::Calc(4), (platform::Color{0, 0, 1, 0.8f}));
}

}  // namespace

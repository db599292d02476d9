/*
 * Checks how the background picture moves: the boxes that limit it, the slow drift, the drag with
 * its glide back, and the modes in which it stays still. The box sizes are tested as plain
 * functions of origin, screen size and bar visibility. The other tests build the picture from its
 * template, start a mode through a coroutine and then step the headless platform, reading the
 * offset from the origin. They react to the static Hide flag of HomeUIBridge, which the fixture
 * therefore resets before and after each test.
 */
#include "game/screens/MainBGBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/core/Coroutine.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/Screen.h"
#include "support/KernelTest.h"
#include "support/ScriptedRandom.h"

namespace {

using Bounds = MainBGBridge::Bounds;

// Bounds are listed as minX, maxX, minY, maxY around the origin (100, 200). The expected sideways
// drag room fits (0.75 * h - w) / 2 per side, never below zero: 120 at 720x1280, 180 at 1080x1920,
// and 0 at 1200x1280, where the formula gives -150. With the bar hidden, both heights shrink to
// the origin's 200.
TEST(MainBGBridgeBounds, DragAndDriftBoxesNeverTurnInsideOut) {
    struct Case {
        const char* name;
        float w, h;
        bool hidden;
        Bounds drag, drift;
    };
    const platform::Vector3 o{100, 200, 0};
    const Case cases[] = {
        {"reference phone", 720, 1280, false, {-20, 220, 141, 332}, {88, 112, 194.1f, 213.2f}},
        {"full HD", 1080, 1920, false, {-80, 280, 111.5f, 398}, {82, 118, 194.1f, 213.2f}},
        {"bar hidden", 720, 1280, true, {-20, 220, 200, 200}, {88, 112, 200, 200}},
        {"wider than the picture", 1200, 1280, false, {100, 100, 141, 332}, {100, 100, 194.1f, 213.2f}},
        {"tablet", 1536, 2048, false, {100, 100, 105.6f, 411.2f}, {100, 100, 194.1f, 213.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [got, want] : {std::pair{MainBGBridge::MoveStopBounds(o, c.w, c.h, c.hidden), c.drag},
                                 std::pair{MainBGBridge::MoveStop2Bounds(o, c.w, c.h, c.hidden), c.drift}}) {
            EXPECT_NEAR(got.minX, want.minX, 1e-3f);
            EXPECT_NEAR(got.maxX, want.maxX, 1e-3f);
            EXPECT_NEAR(got.minY, want.minY, 1e-3f);
            EXPECT_NEAR(got.maxY, want.maxY, 1e-3f);
            // A box may shrink to a single line but never have its minimum above its maximum, or
            // clamping to it would make no sense.
            EXPECT_LE(got.minX, got.maxX);
            EXPECT_LE(got.minY, got.maxY);
        }
    }
}

class MainBGBridgeTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The pixel limits in the tests below (120 and 132 for the drag, 12 and 5.9 for the drift)
        // hold for this size alone.
        platform::Screen::SetSize(720, 1280);
        HomeUIBridge::Reset();
        auto layout = platform::Resources::Load<platform::Template>("Prefab/UI/MainBG");
        ASSERT_TRUE(layout);
        platform::GameObject* root = layout->Instantiate(nullptr);
        ASSERT_NE(root, nullptr);
        bg = root->GetComponent<MainBGBridge>();
        ASSERT_NE(bg, nullptr);
    }
    void TearDown() override {
        HomeUIBridge::Reset();
        platform::Screen::Reset();
        WorldTest::TearDown();
    }
    // Starts the moving mode with rank 0. The runner belongs to the test, so the routine advances
    // only by this one Update, which is enough to switch the motion on.
    void StartMotion() {
        runner.Start(bg->SetTerevanRank(0));
        runner.Update();
    }
    float Distance() const {
        const platform::Vector3 p = bg->PicturePosition(), o = bg->Origin();
        return std::hypot(p.x - o.x, p.y - o.y);
    }
    Coroutine runner;
    MainBGBridge* bg = nullptr;
};

TEST_F(MainBGBridgeTest, DriftTakesARealDirectionAtFourPixelsASecond) {
    // The first draw has no direction; the picture must not stand still.
    auto random = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{}, std::vector<float>{0.5f, 0.5f, 1.0f, 0.5f});
    // The fractions are used in pairs: 0.5 is the middle and gives 0, 1.0 gives the far end. So
    // the first pair is (0, 0), which is drawn again, and the second is (1, 0), straight to the
    // right.
    testsupport::ScopedCosmeticRandom scope(random);
    StartMotion();
    EXPECT_TRUE(bg->IsMotion());
    for (int i = 0; i < 60; ++i) platform::Headless::Step(1.0f / 60.0f);
    const platform::Vector3 v = bg->MoveVector();
    EXPECT_NEAR(std::hypot(v.x, v.y), 1.0f, 1e-5f);
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    // 4 pixels in a second, inside the drift box (±12 sideways on this screen).
    EXPECT_NEAR(bg->PicturePosition().x - bg->Origin().x, 4.0f, 0.01f);
    EXPECT_NEAR(bg->PicturePosition().y, bg->Origin().y, 1e-4f);
    // At the box's edge it turns; it never leaves the box.
    random->FractionWhenEmpty = 0.0f;  // then towards the lower left
    // Ten seconds are enough to reach both edges: the 8 pixels left to the right edge take 2 s,
    // and 5.9 down on a diagonal at 4 pixels a second takes about 2.1 s more.
    for (int i = 0; i < 60 * 10; ++i) {
        platform::Headless::Step(1.0f / 60.0f);
        ASSERT_LE(bg->PicturePosition().x - bg->Origin().x, 12.0f + 1e-3f);
        ASSERT_GE(bg->PicturePosition().y - bg->Origin().y, -5.9f - 1e-3f);
    }
}

TEST_F(MainBGBridgeTest, ADragStopsAtItsBoundAndTheReleaseGlidesBackIgnoringTheDriftBox) {
    testsupport::ScopedCosmeticRandom scope(std::make_shared<testsupport::ScriptedRandom>());
    StartMotion();
    platform::Headless::Step();
    const platform::Vector3 o = bg->Origin();
    bg->OnBeginDrag({0, 0, 0});
    bg->OnDrag({500, 500, 0});
    // Stopped at the drag box: 120 sideways and 132 up on this screen.
    EXPECT_NEAR(bg->PicturePosition().x, o.x + 120.0f, 1e-3f);
    EXPECT_NEAR(bg->PicturePosition().y, o.y + 132.0f, 1e-3f);
    // Held still while the drag lasts.
    platform::Headless::Step();
    EXPECT_NEAR(bg->PicturePosition().x, o.x + 120.0f, 1e-3f);

    bg->OnBeginDrag({0, 0, 0});
    bg->OnDrag({-30, -40, 0});  // back inside the drag box, far outside the drift box
    bg->OnEndDrag();
    const float away = Distance();
    // The drift box's farthest corner, (12, 13.2), lies about 17.8 from the origin, so more than
    // 20 is surely outside it. A glide held to that box would jump inwards on its first step.
    ASSERT_GT(away, 20.0f);
    EXPECT_TRUE(bg->IsGlidingBack());
    platform::Headless::Step(1.0f);
    EXPECT_NEAR(Distance(), away - 4.0f, 0.01f) << "straight back at 4 pixels a second, outside the drift box";
    int frames = 0;
    // The frame limit, 200 s of play, only stops an endless loop; from the far corner of the drag
    // box the way back takes about 45 s.
    while (bg->IsGlidingBack() && frames < 60 * 200) {
        platform::Headless::Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_FALSE(bg->IsGlidingBack());
    EXPECT_LT(Distance(), 0.2f);
    // The single long step already covered 4 pixels, so the rest takes (away - 4) / 4 seconds. The
    // tolerance allows for the glide ending slightly short of the origin.
    EXPECT_NEAR(frames / 60.0f, (away - 4.0f) / 4.0f, 0.1f);
}

TEST_F(MainBGBridgeTest, HidingTheBarRecentresAndPinsTheHeight) {
    testsupport::ScopedCosmeticRandom scope(std::make_shared<testsupport::ScriptedRandom>());
    StartMotion();
    bg->OnBeginDrag({0, 0, 0});
    bg->OnDrag({50, 60, 0});
    bg->OnEndDrag();
    // The flag is set directly, with no bar present; the picture notices the change on the next
    // step.
    HomeUIBridge::Hide = true;
    platform::Headless::Step();
    EXPECT_LT(Distance(), 0.1f);
    bg->OnBeginDrag({0, 0, 0});
    bg->OnDrag({50, 60, 0});
    // While the bar is hidden the drag box has no height, so the 60 up is lost and the 50
    // sideways, within the 120 allowed, remains.
    EXPECT_NEAR(bg->PicturePosition().y, bg->Origin().y, 1e-3f);
    EXPECT_NEAR(bg->PicturePosition().x, bg->Origin().x + 50.0f, 0.1f);
    bg->OnEndDrag();
    HomeUIBridge::Hide = false;
    platform::Headless::Step();
    EXPECT_LT(Distance(), 0.1f) << "showing the bar recentres again";
}

// Drags and 240 frames must leave the picture at its origin in the start mode, while its zoom
// still runs to the end.
TEST_F(MainBGBridgeTest, TheTitleAndStoryModesDoNotMove) {
    runner.Start(bg->SetStartBG());
    runner.Update();
    bg->OnBeginDrag({0, 0, 0});
    bg->OnDrag({50, 60, 0});
    platform::Headless::StepFrames(240);
    EXPECT_LT(Distance(), 1e-4f);
    auto* picture = dynamic_cast<platform::RectTransform*>(bg->WdgtFrame->transform());
    EXPECT_NEAR(picture->LocalScale().x, 1.0f, 1e-4f) << "the start zoom ends at 1 after 4 s";
    // Switching straight from the start mode must leave the picture fully opaque and the motion
    // off.
    bg->SetPrologue();
    ASSERT_TRUE(bg->BackgroundImage);
    EXPECT_EQ(bg->BackgroundImage->color.a, 1.0f);
    EXPECT_FALSE(bg->IsMotion());
}

}  // namespace

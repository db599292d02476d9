/*
 * Checks the sizes and anchors that the screen-fitting components give their rectangles. Each
 * component does its work while it is being added, so a test sets the screen first, then adds the
 * component to a new UI object and reads the result at once. The screen is static state, which the
 * fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include "game/core/InitializeSystem.h"
#include "game/core/SafeArea.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/RectTransform.h"
#include "../../platform/ui/UiFixture.h"

namespace {

using platform::Vector2;

class ScreenBasesTest : public UiFixture {
protected:
    // SetupScreen has to follow the size change, since it works from the current screen.
    void UseScreen(int w, int h) {
        platform::Screen::SetSize(w, h);
        InitializeSystem::SetupScreen();
    }
    void TearDown() override {
        platform::Screen::Reset();
        InitializeSystem::SetupScreen();
        UiFixture::TearDown();
    }
    template <class T>
    Vector2 SizeWith() {
        platform::GameObject* o = platform::UILayout::CreateUIObject("Back", canvasObject);
        o->AddComponent<T>();
        return Rect(o)->SizeDelta();
    }
};

TEST_F(ScreenBasesTest, FullScreenSizesOnTheReferenceScreens) {
    UseScreen(1080, 1920);
    EXPECT_EQ(SizeWith<FullScreenScale>(), (Vector2{1080, 1920}));
    Vector2 tole = SizeWith<FullScreenToleSize>();
    // These are 0.68 of the reference size: 1080 * 0.68 = 734.4 and 1920 * 0.68 = 1305.6.
    EXPECT_FLOAT_EQ(tole.x, 734.4f);
    EXPECT_FLOAT_EQ(tole.y, 1305.6f);

    UseScreen(600, 1280);
    EXPECT_EQ(SizeWith<FullScreenScale>(), (Vector2{1080, 1920}));
    tole = SizeWith<FullScreenToleSize>();
    // At a width of 1080 units this screen is 1280 * 1080 / 600 = 2304 units high, 1.2 times the
    // reference height. Both sides grow by that factor: 734.4 * 1.2 = 881.28 and 1305.6 * 1.2 =
    // 1566.72.
    EXPECT_NEAR(tole.x, 881.28f, 0.01f);
    EXPECT_NEAR(tole.y, 1566.72f, 0.01f);

    platform::GameObject* o = platform::UILayout::CreateUIObject("Post", canvasObject);
    o->AddComponent<FullScreenToleSize>()->Resize(0.5f);
    EXPECT_NEAR(Rect(o)->SizeDelta().x, 864.0f, 0.01f);
    EXPECT_NEAR(Rect(o)->SizeDelta().y, 768.0f, 0.01f);
}

TEST_F(ScreenBasesTest, SafeAreaAnchorsFollowTheDeviceSafeArea) {
    struct Case {
        int w, h;
        platform::PixelRect safe;
        Vector2 min, max;
    };
    // The last row has a margin at both ends: the area starts at 80 and ends at 80 + 2160 = 2240,
    // and both are divided by the screen height of 2340 to give the anchors.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {1080, 2340, {0, 0, 1080, 2240}, {0, 0}, {1, 2240.0f / 2340.0f}},
        {1080, 2340, {0, 80, 1080, 2160}, {0, 80.0f / 2340.0f}, {1, 2240.0f / 2340.0f}},
    };
    for (const auto& c : cases) {
        platform::Screen::SetSize(c.w, c.h);
        platform::Screen::SetSafeArea(c.safe);
        platform::GameObject* o = platform::UILayout::CreateUIObject("SafeArea", canvasObject);
        Rect(o)->Stretch();
        o->AddComponent<SafeArea::SafeAreaAdjuster>();
        EXPECT_EQ(Rect(o)->AnchorMin(), c.min);
        EXPECT_EQ(Rect(o)->AnchorMax(), c.max);
        // Offsets stay zero, so the rectangle is exactly the safe area.
        canvas->UpdateLayout();
        auto corners = Rect(o)->GetWorldCorners();
        EXPECT_NEAR(corners[1].y, c.safe.y + c.safe.height, 0.01f);
    }
}

TEST_F(ScreenBasesTest, BottomAdjusterLiftsBy15Units) {
    platform::GameObject* o = platform::UILayout::CreateUIObject("Bar", canvasObject);
    Rect(o)->SetAnchoredPosition({0, -900});
    // Read after the bar has been placed, so the difference below is the adjuster's work alone.
    float before = Rect(o)->Position().y;
    o->AddComponent<BottomAdjuster>();
    EXPECT_FLOAT_EQ(Rect(o)->Position().y, before + 15.0f);
}

}  // namespace

/*
 * Checks which parts of one rectangle's layout the fit helper copies onto another, and the two
 * fixed tint colours.
 */
#include "game/core/ComponentUtil.h"

#include <gtest/gtest.h>

#include "../../platform/ui/UiFixture.h"

namespace {

class ComponentUtilTest : public UiFixture {};

TEST_F(ComponentUtilTest, FitTakesTheParentsHeightAndVerticalPositionOnly) {
    // The two rectangles differ in both sizes and both positions, so a value copied on the wrong
    // axis shows up. The old position is read first because the fit changes the text in place.
    platform::GameObject* frame = AddImage("Frame", nullptr, {100, 300}, {400, 250});
    platform::GameObject* text = AddImage("Text", nullptr, {-50, -200}, {320, 40});
    auto* t = Rect(text);
    platform::Vector3 before = t->Position();
    ComponentUtil::SetFitRectTransform(Rect(frame), t);
    EXPECT_FLOAT_EQ(t->Height(), 250.0f);
    EXPECT_FLOAT_EQ(t->Width(), 320.0f);
    EXPECT_FLOAT_EQ(t->Position().x, before.x);
    EXPECT_FLOAT_EQ(t->Position().y, Rect(frame)->Position().y);
    EXPECT_EQ(ComponentUtil::NormalColor(), platform::Color(1, 1, 1, 1));
    EXPECT_EQ(ComponentUtil::DarkColor(), platform::Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace

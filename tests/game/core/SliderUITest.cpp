/*
 * Builds a SliderUI with its slider, texts and buttons from a template and checks how values are
 * snapped, stepped and shown. Build sets the step and the text scale for each test, while the
 * slider's maximum stays at 30. Values are set through the component and read back from it and
 * from the Value text.
 */
#include "game/core/SliderUI.h"

#include <gtest/gtest.h>

#include "platform/asset/Template.h"
#include "../../platform/ui/UiFixture.h"

namespace {

class SliderUITest : public UiFixture {
protected:
    // The step goes into the template as _minValue, the field that GetMinValue and SetMinValue
    // work on. The unit scale changes the text but not the value.
    SliderUI* Build(int step, float unitScale) {
        auto t = platform::Template::Parse("Test/SliderUI", R"({"objects":[{"name":"SliderUI","rect":{},
            "components":[{"type":"SliderUI","_slider":"SliderUI/Slider","_value":"SliderUI/Value",
                           "_label":"SliderUI/Label","_up":"SliderUI/Up","_dn":"SliderUI/Dn",
                           "_minValue":)" + std::to_string(step) + R"(,"_unitScale":)" + std::to_string(unitScale) + R"(}],
            "children":[{"name":"Slider","rect":{"sizeDelta":[300,40]},"components":[{"type":"Image"},{"type":"Slider","maxValue":30}]},
                        {"name":"Value","rect":{},"components":[{"type":"Text"}]},
                        {"name":"Label","rect":{},"components":[{"type":"Text"}]},
                        {"name":"Up","rect":{},"components":[{"type":"Image"},{"type":"Button"}]},
                        {"name":"Dn","rect":{},"components":[{"type":"Image"},{"type":"Button"}]}]}]})");
        EXPECT_TRUE(t);
        root = platform::UILayout::Build(t, canvasObject);
        return root->GetComponent<SliderUI>();
    }
    std::string ValueText() { return platform::UILayout::Find<platform::Text>(root, "Value")->text(); }
    platform::GameObject* root = nullptr;
};

TEST_F(SliderUITest, SnapsToTheStepAndScalesTheText) {
    SliderUI* s = Build(5, 100);
    s->SetValue(13);
    // Values snap down to a multiple of the step: 13 lies between 10 and 15 and becomes 10,
    // although 15 is nearer. The text shows value and maximum times the scale, 10 * 100 and 30 *
    // 100.
    EXPECT_EQ(s->GetValue(), 10);
    EXPECT_EQ(ValueText(), "1000/3000");
    s->Inc();
    EXPECT_EQ(s->GetValue(), 15);
    s->Dec();
    s->Dec();
    EXPECT_EQ(s->GetValue(), 5);
    int changes = 0;
    // The callback is set after the earlier changes, so the count covers just the reset from 5 to
    // 0.
    s->SetOnValueChanged([&] { ++changes; });
    s->ResetValue();
    EXPECT_EQ(s->GetValue(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(SliderUITest, AStepOfZeroCountsAsOne) {
    SliderUI* s = Build(0, 1);
    EXPECT_EQ(s->GetMinValue(), 1);
    s->SetValue(13.7f);
    // With a step of 1 the fraction is cut off, not rounded: 13.7 gives 13.
    EXPECT_EQ(s->GetValue(), 13);
    // A step of 0 is replaced by 1 here as well as when it comes from the template, so Inc still
    // moves the value, from 13 to 14.
    s->SetMinValue(0);
    EXPECT_EQ(s->GetMinValue(), 1);
    s->Inc();
    EXPECT_EQ(s->GetValue(), 14);
    EXPECT_EQ(ValueText(), "14/30");
}

}  // namespace

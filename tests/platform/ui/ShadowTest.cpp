/*
 * Builds texts carrying a shadow and an outline from one template and checks their default values,
 * their overridden values and how component lookup treats the two related types.
 */
#include "platform/ui/Shadow.h"

#include "UiFixture.h"
#include "platform/asset/Template.h"
#include "platform/ui/Text.h"

namespace {

class ShadowTest : public UiFixture {};

TEST_F(ShadowTest, EffectsOfATextKeepTheirStateFromTheTemplate) {
    auto layout = platform::Template::Parse("Prefab/Effects", R"({"objects": [{"name": "Root", "rect": {},
        "children": [
          {"name": "Plain", "rect": {}, "components": [{"type": "Text"}, {"type": "Shadow"}]},
          {"name": "Lined", "rect": {}, "components": [{"type": "Text"},
             {"type": "Outline", "effectColor": [1, 0, 0, 0.25], "effectDistance": [3, -3], "useGraphicAlpha": false}]}
        ]}]})");
    ASSERT_TRUE(layout);
    platform::GameObject* root = platform::UILayout::Build(layout, canvasObject);
    ASSERT_NE(root, nullptr);

    auto* shadow = platform::UILayout::Find<platform::Shadow>(root, "Plain");
    ASSERT_NE(shadow, nullptr);
    // The template gives this shadow no values, so these are the defaults: half-transparent black,
    // one unit right and one down.
    EXPECT_EQ(shadow->effectColor, platform::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(shadow->effectDistance, (platform::Vector2{1, -1}));
    EXPECT_TRUE(shadow->useGraphicAlpha);
    // A plain shadow is no outline; an outline is found as a shadow too.
    EXPECT_EQ(root->Find("Plain")->GetComponent<platform::Outline>(), nullptr);

    auto* outline = platform::UILayout::Find<platform::Outline>(root, "Lined");
    ASSERT_NE(outline, nullptr);
    // Lookup by the base type returns the derived component, the same object and not a second one.
    // The reverse lookup above yields null.
    EXPECT_EQ(root->Find("Lined")->GetComponent<platform::Shadow>(), outline);
    EXPECT_EQ(outline->effectColor, platform::Color(1, 0, 0, 0.25f));
    EXPECT_EQ(outline->effectDistance, (platform::Vector2{3, -3}));
    EXPECT_FALSE(outline->useGraphicAlpha);
}

}  // namespace

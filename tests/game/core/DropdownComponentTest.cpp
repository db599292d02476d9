/*
 * Checks that a stock dropdown prefab takes on the look of a screen's own layout, reports new
 * selections and shows a background behind its open list. The fixture builds a small layout with a
 * header and one sample row, then passes their parts to Initialize, which restyles and re-parents
 * the dropdown. Options are filled in next and the change callback is attached last. The expected
 * sizes and sprites all go back to the figures in that layout.
 */
#include "game/core/DropdownComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../platform/ui/UiFixture.h"
#include "game/core/SortDropdownComponent.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/ui/Mask.h"

namespace {

using platform::Vector2;

class DropdownComponentTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (const char* s : {"Sort", "Icon", "PullBack", "PullButton"})
            platform::Resources::Add(std::string("Sprite/Test/") + s,
                                     std::make_shared<platform::Sprite>(std::string("Sprite/Test/") + s,
                                                                        nullptr, Vector2{10, 10}));
        // Sort is the closed header, 300 by 60, and 2Button is the sample row, 300 by 50. The
        // sample text is red but has no font size, which lets the tests tell what is taken from
        // the row and what from the header.
        auto layout =
            platform::Template::Parse("Test/SortLayout", R"({"objects":[{"name":"UI","rect":{},"children":[
            {"name":"Sort","rect":{"anchoredPosition":[0,400],"sizeDelta":[300,60]},"children":[
              {"name":"BG","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
               "components":[{"type":"Image","sprite":"Sprite/Test/Sort"}]},
              {"name":"Icon","rect":{"anchorMin":[1,0.5],"anchorMax":[1,0.5],"anchoredPosition":[-20,0],"sizeDelta":[30,30]},
               "components":[{"type":"Image","sprite":"Sprite/Test/Icon"}]},
              {"name":"Text","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
               "components":[{"type":"Text","fontSize":28,"font":"SystemFont"}]}]},
            {"name":"PullDown","rect":{},"children":[
              {"name":"BG","rect":{},"components":[{"type":"Image","sprite":"Sprite/Test/PullBack"}]},
              {"name":"2Button","rect":{},"children":[
                {"name":"BG","rect":{"sizeDelta":[300,50]},"components":[{"type":"Image","sprite":"Sprite/Test/PullButton"}]},
                {"name":"Text","rect":{},"components":[{"type":"Text","color":[1,0,0,1]}]}]}]}]}]})");
        ASSERT_TRUE(layout);
        ui = platform::UILayout::Build(layout, canvasObject);
        auto dropdownTemplate = platform::Resources::Load<platform::Template>("Prefab/UI/Dropdown");
        ASSERT_TRUE(dropdownTemplate);
        component = platform::Instantiate(dropdownTemplate, canvasObject)->GetComponent<DropdownComponent>();
        ASSERT_NE(component, nullptr);

        // Looks up the header's background, icon and text under the "Sort/" prefix, so that they
        // can be passed on to Initialize.
        SortDropdownComponent sort(ui, "Sort/");
        component->Initialize(platform::UILayout::FindRect(ui, "Sort"), sort.Background.get(),
                              sort.Icon.get(), sort.Text.get(),
                              platform::UILayout::Find<platform::Image>(ui, "PullDown/BG"),
                              platform::UILayout::Find<platform::Image>(ui, "PullDown/2Button/BG"),
                              platform::UILayout::Find<platform::Text>(ui, "PullDown/2Button/Text"), 3);
        component->ClearOption();
        for (const char* o : {"Get", "Type", "Strong"}) component->AddOption(o);
        // The callback comes after the options, so nothing that happens while they are being added
        // can end up in changes.
        component->SetEvents([this](const std::string& t) { changes.push_back(t); });
    }
    platform::Image* ImageAt(const std::string& path) {
        return platform::UILayout::Find<platform::Image>(ui, path);
    }

    platform::GameObject* ui = nullptr;
    DropdownComponent* component = nullptr;
    std::vector<std::string> changes;
};

TEST_F(DropdownComponentTest, RestylesItselfFromTheLayout) {
    platform::GameObject* self = component->gameObject();
    // The prefab was created under the canvas, so finding it below Sort proves that Initialize
    // moved it.
    EXPECT_EQ(self->Parent(), ui->Find("Sort"));
    EXPECT_EQ(Rect(self)->LocalPosition(), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(self->GetComponent<platform::Image>()->sprite, ImageAt("Sort/BG")->sprite);
    EXPECT_EQ(Rect(self)->Width(), 300.0f);
    EXPECT_EQ(Rect(self)->Height(), 60.0f);

    // The list background: rows of h + 1 = 51, three of them, plus 30.
    platform::Image* back = component->GetListBackground();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gameObject()->Parent(), ui->Find("Sort"));
    EXPECT_EQ(back->gameObject()->Name(), "Background");
    EXPECT_EQ(back->sprite, ImageAt("PullDown/BG")->sprite);
    EXPECT_EQ(back->type, platform::Image::Type::Sliced);
    EXPECT_EQ(back->rectTransform()->Height(), 183.0f);
    EXPECT_EQ(back->rectTransform()->Width(), 300.0f);
    // Half of the 153 taken up by three rows of 51, downwards. The extra 30 in the height isn't
    // part of this offset.
    EXPECT_EQ(back->rectTransform()->LocalPosition().y, -76.5f);
    EXPECT_FALSE(back->gameObject()->ActiveSelf());

    auto* arrow = platform::UILayout::Find<platform::Image>(self, "Arrow");
    EXPECT_EQ(arrow->sprite, ImageAt("Sort/Icon")->sprite);
    EXPECT_EQ(arrow->rectTransform()->SizeDelta(), (Vector2{30, 30}));
    EXPECT_EQ(arrow->rectTransform()->AnchorMin(), (Vector2{1, 0.5f}));

    auto* label = platform::UILayout::Find<platform::Text>(self, "Label");
    EXPECT_EQ(label->font, platform::Font::SystemFont());
    EXPECT_EQ(label->fontSize, 28);
    // The header's 300 less 30, a strip as wide as the icon.
    EXPECT_EQ(label->rectTransform()->Width(), 270.0f);
    EXPECT_EQ(label->rectTransform()->Height(), 60.0f);
    EXPECT_EQ(label->alignment, platform::TextAnchor::MiddleCenter);
    // The label lies over the dropdown, so it mustn't catch the touches meant for it.
    EXPECT_FALSE(label->raycastTarget);

    auto* list = platform::UILayout::Find<platform::Image>(self, "Template");
    EXPECT_EQ(list->sprite, ImageAt("PullDown/BG")->sprite);
    ASSERT_NE(list->GetComponent<platform::Mask>(), nullptr);
    EXPECT_TRUE(list->GetComponent<platform::Mask>()->showMaskGraphic);
    // The template list is exactly three rows high, 3 x 51 = 153, without the 30 added to the
    // separate background.
    EXPECT_EQ(list->rectTransform()->Height(), 153.0f);
    const char* item = "Template/Viewport/Content/Item";
    EXPECT_EQ(platform::UILayout::FindRect(self, item)->Height(), 51.0f);
    // The content is one row high in the template, as it holds just the sample item.
    EXPECT_EQ(platform::UILayout::FindRect(self, "Template/Viewport/Content")->Height(), 51.0f);
    auto* itemLabel = platform::UILayout::Find<platform::Text>(self, std::string(item) + "/Item Label");
    // The red comes from the sample row, while the size of 28 checked next is the one given to the
    // header text.
    EXPECT_EQ(itemLabel->color, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(itemLabel->fontSize, 28);
    EXPECT_EQ(platform::UILayout::Find<platform::Image>(self, std::string(item) + "/Item Background")->sprite,
              ImageAt("PullDown/2Button/BG")->sprite);
    // Removing a component takes a frame to complete. The checkmark object itself stays and only
    // loses its image.
    platform::Headless::Step();
    EXPECT_EQ(self->Find(std::string(item) + "/Item Checkmark")->GetComponent<platform::Image>(), nullptr);
}

// Choosing the option that is already selected reports nothing. A real change is reported inside
// the SetOption call, with the caption and not the index, and no frame is needed.
TEST_F(DropdownComponentTest, ReportsTheCaptionOfANewSelectionAtOnce) {
    EXPECT_EQ(component->GetOption(), "Get");
    component->SetOption(0);
    EXPECT_TRUE(changes.empty());
    component->SetOption(2);
    EXPECT_EQ(changes, std::vector<std::string>{"Strong"});
    EXPECT_EQ(component->GetOption(), "Strong");
}

TEST_F(DropdownComponentTest, TheListBackgroundFadesInWithTheOpenList) {
    platform::Image* back = component->GetListBackground();
    // This path only resolves because Initialize has placed the dropdown under Sort.
    Press(ui, "Sort/Dropdown");
    ASSERT_TRUE(component->GetDropdown()->IsExpanded());
    platform::Headless::Step();
    EXPECT_TRUE(back->gameObject()->ActiveSelf());
    // The background copies the list's own fade value, so the two are compared exactly. After one
    // frame it must still be partly transparent, and after 20 more it is fully opaque.
    EXPECT_EQ(back->color.a, component->GetDropdown()->ListAlpha());
    EXPECT_LT(back->color.a, 1.0f);
    platform::Headless::StepFrames(20);
    EXPECT_EQ(back->color.a, 1.0f);

    // The open rows have the restyled height and pick an option.
    platform::GameObject* list = component->GetDropdown()->List();
    EXPECT_EQ(Rect(list->Children().at(0))->Height(), 51.0f);
    // Row names join a zero-based index and the caption, so "Type", the second option, is Item 1.
    Press(ui, "Sort/Dropdown/Dropdown List/Item 1: Type");
    EXPECT_EQ(changes, std::vector<std::string>{"Type"});
    // Picking a row hides the background within the same press, with no extra frame.
    EXPECT_FALSE(back->gameObject()->ActiveSelf());
}

}  // namespace

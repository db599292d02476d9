/*
 * Tests a dropdown's selection, its change reports and the list it opens. SetUp builds the widget
 * by hand: a caption, a hidden template with a mask, a sprite and one item, then three options and
 * a listener that records each reported index. The tests compare that record with the caption and
 * value, which can change without a report. The list test opens the dropdown by a press, lets
 * frames pass for the fade and picks rows by their path under the root.
 */
#include "platform/ui/Dropdown.h"

#include <vector>

#include "UiFixture.h"
#include "platform/asset/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"

namespace {

using platform::Vector2;

class DropdownTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = AddImage("Dropdown", nullptr, {0, 0}, {300, 60});
        dropdown = root->AddComponent<platform::Dropdown>();
        dropdown->captionText =
            platform::UILayout::CreateUIObject("Label", root)->AddComponent<platform::Text>();

        // The hidden list that styles the open one.
        platform::GameObject* list = AddImage("Template", root, {0, -200}, {300, 300});
        list->AddComponent<platform::Mask>();
        listSprite =
            std::make_shared<platform::Sprite>("Sprite/ListBack", nullptr, platform::Vector2{300, 300});
        list->GetComponent<platform::Image>()->sprite = listSprite;
        // The template stays inactive and serves only as a pattern; the open list is a separate
        // object named "Dropdown List".
        list->SetActive(false);
        dropdown->templateRect = Rect(list);
        platform::GameObject* item = AddImage("Item", list, {0, 0}, {300, 40});
        dropdown->itemBackground = item->GetComponent<platform::Image>();
        dropdown->itemText =
            platform::UILayout::CreateUIObject("Item Label", item)->AddComponent<platform::Text>();

        for (const char* o : {"A", "B", "C"}) dropdown->AddOption(o);
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }

    platform::GameObject* root = nullptr;
    platform::Dropdown* dropdown = nullptr;
    std::shared_ptr<platform::Sprite> listSprite;
    std::vector<int> changes;
};

TEST_F(DropdownTest, OnlyADifferentIndexRaisesTheChangeInsideTheCall) {
    // No value has been set yet: adding options is enough to show the first one in the caption.
    EXPECT_EQ(dropdown->captionText->text(), "A");
    dropdown->SetValue(0);
    EXPECT_TRUE(changes.empty());
    dropdown->SetValue(2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText->text(), "C");
    // Beyond the end is the last option, which is already selected.
    dropdown->SetValue(7);
    dropdown->SetValueWithoutNotify(1);
    // Still only the first report: 7 was held to index 2, already selected, and the silent change
    // to 1 moved the caption alone.
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText->text(), "B");

    // Clearing returns to the first index without a report; options come back empty-captioned.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text(), "");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DropdownTest, TheCallbackMayReenterTheWidget) {
    // A listener that refuses "B" and selects "A" from inside its own report.
    dropdown->onValueChanged.AddListener([this](int v) {
        // Setting 0 calls both listeners again inside the first report. This one ignores 0, which
        // ends the recursion. The recording listener was added first, so it sees 1 and then 0. The
        // new value must be stored before listeners run, or the outer call would overwrite the 0
        // with 1.
        if (v == 1) dropdown->SetValue(0);
    });
    dropdown->SetValue(1);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text(), "A");
}

TEST_F(DropdownTest, TheOpenListWearsTheTemplateFadesInAndPicksARow) {
    dropdown->alphaFadeSpeed = 0.1f;
    Press(canvasObject, "Dropdown");
    ASSERT_TRUE(dropdown->IsExpanded());
    platform::GameObject* list = dropdown->List();
    EXPECT_EQ(list->Parent(), root);
    // One row for each option. The list keeps the template's height of 300 and its rows the item's
    // height of 40.
    EXPECT_EQ(list->ChildCount(), 3);
    auto* look = list->GetComponent<platform::Image>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite, listSprite);
    EXPECT_NE(list->GetComponent<platform::Mask>(), nullptr);
    EXPECT_EQ(Rect(list)->Height(), 300.0f);
    EXPECT_EQ(Rect(list->Children()[1])->Height(), 40.0f);

    float alpha = dropdown->ListAlpha();
    // The list is only partly faded in right after the press; ten frames at this speed are enough
    // to bring it to exactly 1.
    EXPECT_LT(alpha, 1.0f);
    platform::Headless::StepFrames(10);
    EXPECT_GT(dropdown->ListAlpha(), alpha);
    EXPECT_EQ(dropdown->ListAlpha(), 1.0f);
    EXPECT_TRUE(changes.empty());

    // A row's name is built from its index and its text. The list is gone as soon as the press
    // returns, without another frame.
    Press(root, "Dropdown List/Item 2: C");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->ListAlpha(), 0.0f);
    EXPECT_EQ(root->Find("Dropdown List"), nullptr);

    // Picking the row already selected closes the list and reports nothing.
    Press(canvasObject, "Dropdown");
    Press(root, "Dropdown List/Item 2: C");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace

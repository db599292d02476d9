/*
 * Builds small scroll views from JSON templates on the fixture's canvas and checks the hierarchy,
 * sizes and scroll position that come out. One test hands four loose elements to
 * ScrollViewComponent, which wires them into a working view. The other starts from a template that
 * already has a ScrollRect and drives it through ScrollViewUI. Geometry is read back right after a
 * call, while removed components and children, and the scrollbar's value, are checked after a
 * headless step.
 */
#include <gtest/gtest.h>

#include "../../platform/ui/UiFixture.h"
#include "game/core/ScrollViewComponent.h"
#include "game/core/ScrollViewUI.h"
#include "platform/asset/Template.h"
#include "platform/ui/Mask.h"

namespace {

using platform::Vector2;

class ScrollViewTest : public UiFixture {
protected:
    // The returned object is the template's root. Lookups made from it leave the root's own name
    // out, as in "ScrollSet/Viewport", while references inside the JSON start with it, as in
    // "UI/ScrollSet/Scrollbar/Handle".
    platform::GameObject* Build(const char* json) {
        auto t = platform::Template::Parse("Test/Scroll", json);
        EXPECT_TRUE(t);
        return platform::UILayout::Build(t, canvasObject);
    }
};

TEST_F(ScrollViewTest, AssemblesAScrollViewFromFourElements) {
    platform::GameObject* ui = Build(R"({"objects":[{"name":"UI","rect":{},"children":[
        {"name":"ScrollSet","rect":{"sizeDelta":[400,400]},"components":[{"type":"Image"}],"children":[
          {"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"components":[{"type":"Image"}]},
          {"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,400]},
           "components":[{"type":"Image"}]},
          {"name":"Scrollbar","rect":{"anchorMin":[1,0],"anchorMax":[1,1],"sizeDelta":[20,0]},
           "components":[{"type":"Image"},{"type":"Scrollbar","handleRect":"UI/ScrollSet/Scrollbar/Handle"}],
           "children":[{"name":"Handle","rect":{},"components":[{"type":"Image","raycastTarget":false}]}]}]}]}]})");
    // In the template Viewport and Content are siblings under ScrollSet. The constructor moves
    // Content below Viewport, adds the mask and puts the ScrollRect on ScrollSet.
    ScrollViewComponent view(platform::UILayout::FindRect(ui, "ScrollSet"),
                             platform::UILayout::FindRect(ui, "ScrollSet/Viewport"),
                             platform::UILayout::FindRect(ui, "ScrollSet/Content"),
                             platform::UILayout::Find<platform::Scrollbar>(ui, "ScrollSet/Scrollbar"));

    // The template sets raycastTarget to false on the handle, so true here can come only from the
    // constructor.
    EXPECT_TRUE(platform::UILayout::Find<platform::Image>(ui, "ScrollSet/Scrollbar/Handle")->raycastTarget);
    auto* mask = view.Viewport->GetComponent<platform::Mask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->showMaskGraphic);
    EXPECT_EQ(view.Content->gameObject()->Parent(), view.Viewport->gameObject());
    platform::ScrollRect* scroll = view.GetScrollRect();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->gameObject(), ui->Find("ScrollSet"));
    EXPECT_EQ(scroll->content.get(), view.Content.get());
    EXPECT_EQ(scroll->viewport.get(), view.Viewport.get());
    EXPECT_FALSE(scroll->horizontal);
    platform::Headless::Step();
    EXPECT_EQ(ui->Find("ScrollSet")->GetComponent<platform::Image>(), nullptr);
    EXPECT_EQ(view.Content->GetComponent<platform::Image>(), nullptr);

    // The content is 400 high in a 400 high viewport, so nothing scrolls yet. Growing it to 1000
    // must put the position back to 1 whatever was set before; the 0 set here would otherwise
    // survive.
    view.SetScrollPosition(0.0f);
    view.SetContentHeight(1000);
    EXPECT_EQ(view.Content->Height(), 1000.0f);
    // The width comes from the anchors: they span the 400 wide viewport and sizeDelta adds 0, so a
    // change of height leaves it alone.
    EXPECT_EQ(view.Content->Width(), 400.0f);
    EXPECT_EQ(view.ScrollPosition(), 1.0f);
    view.SetScrollPosition(0.0f);
    EXPECT_EQ(view.ScrollPosition(), 0.0f);
    platform::Headless::Step();
    EXPECT_NEAR(platform::UILayout::Find<platform::Scrollbar>(ui, "ScrollSet/Scrollbar")->value(), 0.0f,
                1e-6f);

    // Five rows of 100 at y 0 down to -400 give ClearContent several children to remove. The count
    // is read after a step, so the removal may wait for the end of the frame.
    for (int i = 0; i < 5; ++i)
        AddImage("Row" + std::to_string(i), view.Content->gameObject(), {0, -100.0f * i}, {400, 100});
    view.ClearContent();
    platform::Headless::Step();
    EXPECT_EQ(view.Content->gameObject()->ChildCount(), 0);
}

TEST_F(ScrollViewTest, ContentHangsAtTheLeftAndIsSizedByAxis) {
    platform::GameObject* ui = Build(R"({"objects":[{"name":"Strip","rect":{"sizeDelta":[600,120]},
        "components":[{"type":"ScrollViewUI","_scrollView":"Strip","_content":"Strip/View/Content","_scrollRect":"Strip"},
                      {"type":"ScrollRect","content":"Strip/View/Content","viewport":"Strip/View"}],
        "children":[{"name":"View","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"children":[
          {"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,300]}}]}]}]})");
    auto* strip = ui->GetComponent<ScrollViewUI>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetScrollView(), Rect(ui));
    EXPECT_NE(strip->GetScrollRect(), nullptr);
    platform::RectTransform* content = strip->GetContent();
    // A scale other than 1 is set first so that the reset done by SetLeft can be seen.
    content->SetLocalScale({2, 2, 1});

    strip->SetLeft();
    // Both anchors become the same point, so the content no longer stretches with its parent and
    // the sizes set below are its full width and height.
    EXPECT_EQ(content->AnchorMin(), (Vector2{0, 0.5f}));
    EXPECT_EQ(content->AnchorMax(), (Vector2{0, 0.5f}));
    EXPECT_EQ(content->Pivot(), (Vector2{0, 0.5f}));
    EXPECT_EQ(content->OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(content->LocalScale(), (platform::Vector3{1, 1, 1}));

    strip->SetContentSize(600, 100);
    EXPECT_EQ(content->Width(), 600.0f);
    EXPECT_EQ(content->Height(), 100.0f);
    // A negative size leaves that axis as it is: 600x100 becomes 600x400 here, and then 250x400
    // with (250, -1).
    strip->SetContentSize(-1, 400);
    EXPECT_EQ(content->Width(), 600.0f);
    EXPECT_EQ(content->Height(), 400.0f);
    strip->SetContentSize(250, -1);
    EXPECT_EQ(content->Width(), 250.0f);
    EXPECT_EQ(content->Height(), 400.0f);
    // Hung at the left middle of the view: it grows to the right.
    EXPECT_EQ(content->GetWorldCorners()[0].x, Rect(ui)->GetWorldCorners()[0].x);
}

}  // namespace

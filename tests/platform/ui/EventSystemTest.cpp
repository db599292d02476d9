/*
 * Checks which element a pointer reaches, and whether a press becomes a click or a scroll. The
 * first tests build a few images on the fixture's canvas, feed pointer frames or whole taps at
 * screen positions and count button clicks. The last one asks for the raycast hits directly, to
 * see in which order separate canvases are searched. The canvas centre is at (540, 960) on screen,
 * and positions given to AddImage are offsets from there when the parent is null.
 */
#include "platform/ui/EventSystem.h"

#include <functional>
#include <string>

#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "UiFixture.h"

namespace {

using platform::Vector2;

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, TopmostCatchingElementInDrawOrderGetsTheClick) {
    platform::GameObject* under = AddImage("Under", nullptr, {0, 0}, {200, 200});
    platform::GameObject* over = AddImage("Over", nullptr, {0, 0}, {100, 100});
    int underClicks = 0, overClicks = 0;
    under->AddComponent<platform::Button>()->onClick.AddListener([&] { ++underClicks; });
    over->AddComponent<platform::Button>()->onClick.AddListener([&] { ++overClicks; });

    Tap({540, 960});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);

    // A later sibling that does not catch the pointer lets it through, even when transparent.
    over->GetComponent<platform::Image>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(underClicks, 1);

    // Inactive objects are idle; a canvas of higher order is on top.
    over->SetActive(false);
    platform::GameObject* top = platform::UILayout::CreateUIObject("Top", nullptr);
    top->AddComponent<platform::Canvas>()->sortingOrder = 5;
    // The blocker has no button, yet it takes the tap: a graphic that catches the pointer stops it
    // even when nothing handles the click.
    AddImage("Blocker", top, {0, 0}, {1000, 1000});
    Tap({540, 960});
    EXPECT_EQ(underClicks, 1);
    EXPECT_TRUE(platform::EventSystem::IsPointerOverUI({540, 960}));
    // The blocker reaches 500 each way from the centre, so its left edge is at 40 and its lower
    // edge at 460, which leaves (5, 5) outside.
    EXPECT_FALSE(platform::EventSystem::IsPointerOverUI({5, 5}));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameElement) {
    platform::GameObject* a = AddImage("A", nullptr, {-200, 0}, {100, 100});
    AddImage("B", nullptr, {200, 0}, {100, 100});
    int clicks = 0;
    a->AddComponent<platform::Button>()->onClick.AddListener([&] { ++clicks; });
    // A spans 290 to 390 across and B 690 to 790, so the press lands on A and the release on B,
    // and A's button must not fire.
    Frame(true, {340, 960});
    Frame(true, {740, 960});
    Frame(false, {740, 960});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragInsideAScrollViewScrollsItAndCancelsTheClick) {
    platform::GameObject* view = AddImage("View", nullptr, {0, 0}, {400, 400});
    platform::GameObject* content = platform::UILayout::CreateUIObject("Content", view);
    auto* c = Rect(content);
    // Anchors and pivot at the top make the anchored y the distance scrolled. With 1000 of content
    // in a view of 400 it runs from 0 at the top to 600 at the bottom.
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, 1000});
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->content = c;
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    platform::GameObject* row = AddImage("Row", content, {0, -50}, {400, 100});
    int clicks = 0;
    row->AddComponent<platform::Button>()->onClick.AddListener([&] { ++clicks; });
    // The pointer rises from 1100 to 1400, so the content follows by 300. That is half of the 600
    // available, and the normalized position, 1 at the top, becomes 1 - 300 / 600 = 0.5.
    Frame(true, {540, 1100});
    Frame(true, {540, 1200});
    Frame(true, {540, 1400});
    Frame(false, {540, 1400});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(c->AnchoredPosition().y, 300.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(c->AnchoredPosition().y, 600.0f);
    // Dragging beyond the end stays at the end.
    Frame(true, {540, 900});
    // The content is already at the bottom, so a further rise of 600 leaves it at 600 instead of
    // pushing it to 1200.
    Frame(true, {540, 1000});
    Frame(true, {540, 1500});
    Frame(false, {540, 1500});
    EXPECT_FLOAT_EQ(c->AnchoredPosition().y, 600.0f);
}

}  // namespace

namespace {

// Canvases found from the canvases alone stand in the order a walk of the
// tree meets them, whatever order they were made in.
TEST_F(EventSystemTest, CanvasesStandInTreeOrder) {
    using Object = platform::GameObject;
    struct Case {
        const char* name;
        std::function<void(Object* y, Object* z, Object* imageB)> change;
        const char* top;  // the graphic hit first at the centre
        size_t hits;
        const char* fault;
    };
    // Later siblings are on top, so ImageB leads until Y moves before X. An inactive Z takes B's
    // canvas out and leaves one hit. A canvas added to ImageB itself sits inside B's, and the
    // count must stay at two, not three.
    const Case cases[] = {
        {"as made", [](Object*, Object*, Object*) {}, "ImageB", 2, "canvases taken in the order they were made"},
        {"the later branch moved first", [](Object* y, Object*, Object*) { y->SetSiblingIndex(0); }, "ImageA", 2,
         "sibling order not followed"},
        {"under an inactive object", [](Object*, Object* z, Object*) { z->SetActive(false); }, "ImageA", 1,
         "a canvas below an inactive object taken"},
        {"a canvas inside another", [](Object*, Object*, Object* b) { b->AddComponent<platform::Canvas>(); },
         "ImageB", 2, "a canvas inside another visited again on its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.fault);
        // Holder { X { A }, Y { Z { B } } }, B's canvas made before A's.
        platform::GameObject* holder = platform::UILayout::CreateUIObject("Holder", nullptr);
        platform::GameObject* x = platform::UILayout::CreateUIObject("X", holder);
        platform::GameObject* y = platform::UILayout::CreateUIObject("Y", holder);
        platform::GameObject* z = platform::UILayout::CreateUIObject("Z", y);
        platform::GameObject* b = platform::UILayout::CreateUIObject("B", z);
        // B's canvas is made before A's though it comes later in the tree, so the order of making
        // and the order of the tree give different answers.
        b->AddComponent<platform::Canvas>();
        platform::GameObject* a = platform::UILayout::CreateUIObject("A", x);
        a->AddComponent<platform::Canvas>();
        AddImage("ImageA", a, {0, 0}, {2000, 2000});
        platform::GameObject* imageB = AddImage("ImageB", b, {0, 0}, {2000, 2000});
        c.change(y, z, imageB);
        // No frame runs in this loop, so the canvases are brought up to date by hand before the
        // raycast.
        platform::Canvas::UpdateAllCanvases();
        const auto hits = platform::EventSystem::RaycastAll({540, 960});
        // The count is asserted first because the next line reads the front hit, which an empty
        // result does not have.
        ASSERT_EQ(hits.size(), c.hits);
        EXPECT_EQ(hits.front()->gameObject()->Name(), c.top);
        platform::Object::Destroy(holder);
        // Destroy only marks the holder; processing the destroys here removes it, so its canvases
        // do not add hits to the next case.
        platform::World::ProcessDestroys();
    }
}

}  // namespace

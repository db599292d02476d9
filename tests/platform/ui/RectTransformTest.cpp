/*
 * Checks how rectangles under a canvas get their size and position from anchors, offsets and
 * pivot, how that carries through to world corners, and how templates and the per-frame canvas
 * update feed into it. The tests build on the fixture's canvas, which starts at scale factor 1, so
 * layout units and pixels agree until a test changes the factor. A new factor shows only after the
 * canvas is laid out again; rectangles below it then give new values when read, with no call of
 * their own.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/asset/Template.h"
#include "UiFixture.h"

namespace {

using platform::Vector2;
using platform::Vector3;

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, CanvasCoversTheScreenInLayoutUnits) {
    platform::RectTransform* root = Rect(canvasObject);
    EXPECT_EQ(root->Width(), 1080.0f);
    EXPECT_EQ(root->Height(), 1920.0f);
    // Setting the factor changes nothing by itself; the layout call applies it, giving 1080 / 1.5
    // = 720 by 1920 / 1.5 = 1280 units.
    canvasObject->GetComponent<platform::CanvasScaler>()->scaleFactor = 1.5f;
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(root->Width(), 720.0f);
    auto corners = root->GetWorldCorners();
    // Corner 2 is the upper right one. World corners are in pixels, so the canvas still reaches
    // 720 * 1.5 = 1080 across.
    EXPECT_FLOAT_EQ(corners[2].x, 1080.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 1920.0f);
}

TEST_F(RectTransformTest, AnchorsOffsetsAndSizeFollowTheParent) {
    platform::GameObject* panel = platform::UILayout::CreateUIObject("Panel", canvasObject);
    auto* r = Rect(panel);
    // The anchors span half the parent's width but meet in height. The size delta is therefore
    // added to 540 across, giving 500, and is the whole height of 200.
    r->SetAnchorMin({0.25f, 0.5f});
    r->SetAnchorMax({0.75f, 0.5f});
    r->SetSizeDelta({-40, 200});
    r->SetAnchoredPosition({10, 20});
    EXPECT_FLOAT_EQ(r->Width(), 1080 * 0.5f - 40);
    EXPECT_FLOAT_EQ(r->Height(), 200);
    // With the pivot in the middle, half the size delta goes to each side of the anchored
    // position: 10 + 20 = 30 and 20 - 100 = -80 here, 10 - 20 = -10 and 20 + 100 = 120 for the
    // other edge.
    EXPECT_EQ(r->OffsetMin(), (Vector2{30, -80}));
    EXPECT_EQ(r->OffsetMax(), (Vector2{-10, 120}));
    // Parent centre is the origin; the anchor reference sits at its middle.
    EXPECT_EQ(r->LocalPosition(), (Vector3{10, 20, 0}));

    // Offsets move one edge and keep the other.
    r->SetOffsetMin({0, -100});
    EXPECT_EQ(r->OffsetMax(), (Vector2{-10, 120}));
    // The size delta across is now the distance between the offsets, -10 - 0.
    EXPECT_FLOAT_EQ(r->Width(), 1080 * 0.5f - 10);

    // The parent's size changes: the child's size and position follow without any call.
    canvasObject->GetComponent<platform::CanvasScaler>()->scaleFactor = 2.0f;
    canvas->UpdateLayout();
    // At factor 2 the canvas is 540 units wide, so the anchors span 270 and the width is 260.
    EXPECT_FLOAT_EQ(r->Width(), 540 * 0.5f - 10);
    auto corners = r->GetWorldCorners();
    // Lower-left corner in screen pixels: canvas centre + (offsetMin.x) * scale.
    EXPECT_FLOAT_EQ(corners[0].x, 540.0f + 2.0f * (-540 * 0.25f + 0.0f));
    // The left edge is at 540 - 2 * 135 = 270 pixels; that very point is inside, and one pixel
    // further left is not.
    EXPECT_TRUE(r->ContainsScreenPoint({corners[0].x, corners[0].y}));  // borders count
    EXPECT_FALSE(r->ContainsScreenPoint({corners[0].x - 1, corners[0].y}));
}

// The world corners are the rectangle's corners through TransformPoint, to
// the bit, under turned, scaled and moved parents, a plain transform among them.
TEST_F(RectTransformTest, WorldCornersAreTheCornersThroughEveryParent) {
    struct Level {
        bool plain;  // a plain transform, no rectangle
        Vector3 position, euler, scale;
    };
    // Each chain is a line of parents, every level the child of the one before it. Negative zero,
    // tiny and very large positions are mixed in because exact comparison would show any
    // difference in rounding.
    const std::vector<std::vector<Level>> chains = {
        {{false, {10.5f, -3.25f, 0}, {0, 0, 0}, {1, 1, 1}}},
        {{false, {0.1f, 0.2f, 0.3f}, {0, 0, 33}, {1.5f, 0.75f, 1}}, {false, {7, 9, 0}, {0, 0, -71}, {0.3f, 3, 1}}},
        {{false, {3, 4, 0}, {10, 20, 30}, {2, 2, 2}}, {true, {-5.5f, 2, 1}, {0, 45, 0}, {1, -1, 1}},
         {false, {0.7f, 0.9f, 0}, {0, 0, 90}, {1, 1, 1}}},
        // Levels that neither turn nor scale above, between and below ones that do.
        {{false, {-0.0f, 1e-7f, 0}, {0, 0, 0}, {1, 1, 1}}, {false, {2.5f, 3.5f, 0}, {0, 0, 180}, {1, 1, 1}},
         {true, {1e6f, -3, -2}, {0, 0, 0}, {1, 1, 1}}, {false, {0.1f, 0.3f, 0}, {0, 0, 0}, {2, 0.5f, 1}},
         {false, {-7.25f, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
    };
    for (size_t c = 0; c < chains.size(); ++c) {
        platform::GameObject* parent = canvasObject;
        for (const Level& level : chains[c]) {
            parent = level.plain ? platform::GameObject::Create("Plain", parent)
                                 : platform::UILayout::CreateUIObject("Rect", parent);
            platform::Transform* t = parent->transform();
            t->SetLocalRotation(platform::Quaternion::Euler(level.euler));
            t->SetLocalScale(level.scale);
            // A plain transform takes its position with z, a rectangle only x and y as its
            // anchored position, so a z given for a rectangle level goes unused.
            if (level.plain) t->SetLocalPosition(level.position);
            else Rect(parent)->SetAnchoredPosition({level.position.x, level.position.y});
        }
        auto* r = Rect(platform::UILayout::CreateUIObject("Leaf", parent));
        r->SetSizeDelta({123.4f, 56.7f});
        // An off-centre pivot puts the four corners at uneven distances from the local origin, so
        // mixed-up corners cannot pass by symmetry.
        r->SetPivot({0.3f, 0.8f});
        const auto corners = r->GetWorldCorners();
        const platform::Rect rect = r->GetRect();
        // Lower left, upper left, upper right, lower right: the order in which the world corners
        // are returned.
        const Vector3 local[4] = {{rect.XMin(), rect.YMin(), 0}, {rect.XMin(), rect.YMax(), 0},
                                  {rect.XMax(), rect.YMax(), 0}, {rect.XMax(), rect.YMin(), 0}};
        for (int k = 0; k < 4; ++k) {
            const Vector3 expected = r->TransformPoint(local[k]);
            EXPECT_EQ(corners[k].x, expected.x) << "chain " << c << " corner " << k;
            EXPECT_EQ(corners[k].y, expected.y) << "chain " << c << " corner " << k;
            EXPECT_EQ(corners[k].z, expected.z) << "chain " << c << " corner " << k;
        }
    }
}

TEST_F(RectTransformTest, OfGivesWhatADynamicCastGives) {
    platform::GameObject* plain = platform::GameObject::Create("Plain", canvasObject);
    platform::GameObject* rect = platform::UILayout::CreateUIObject("Rect", plain);
    // The cast gives the null entry the same type as the others, without which the braced list has
    // no single element type.
    for (platform::Transform* t : {static_cast<platform::Transform*>(nullptr), plain->transform(), rect->transform(),
                                   canvasObject->transform()}) {
        EXPECT_EQ(platform::RectTransform::Of(t), dynamic_cast<platform::RectTransform*>(t));
        const platform::Transform* constant = t;
        EXPECT_EQ(platform::RectTransform::Of(constant), dynamic_cast<const platform::RectTransform*>(constant));
    }
    // The loop would also pass if both sides gave null throughout, so these two pin one real hit
    // and one real miss.
    EXPECT_NE(platform::RectTransform::Of(rect->transform()), nullptr);
    EXPECT_EQ(platform::RectTransform::Of(plain->transform()), nullptr);
}

TEST_F(RectTransformTest, StretchAndPositionsWrittenThroughThePlainTransform) {
    platform::GameObject* a = platform::UILayout::CreateUIObject("A", canvasObject);
    auto* r = Rect(a);
    // Scale and pivot are first moved off their defaults to show that Stretch puts them back as
    // well as filling the parent.
    r->SetLocalScale({2, 2, 1});
    r->SetPivot({0, 1});
    r->Stretch();
    EXPECT_EQ(r->Width(), 1080.0f);
    EXPECT_EQ(r->LocalScale(), Vector3::One());
    EXPECT_EQ(r->Pivot(), (Vector2{0.5f, 0.5f}));

    platform::GameObject* b = platform::UILayout::CreateUIObject("B", canvasObject);
    auto* rb = Rect(b);
    // Written through the base type, the position must still show up as the anchored position, or
    // the two would disagree.
    static_cast<platform::Transform*>(rb)->SetLocalPosition({5, 6, 7});
    EXPECT_EQ(rb->AnchoredPosition(), (Vector2{5, 6}));
    // A world position in pixels: the canvas centre is (540, 960), which leaves (100, 50) from the
    // anchor.
    rb->SetPosition({540 + 100, 960 + 50, 0});
    EXPECT_EQ(rb->AnchoredPosition(), (Vector2{100, 50}));
}

TEST_F(RectTransformTest, TemplatesBuildRectanglesWithTheirValues) {
    auto t = platform::Template::Parse("Test/Layout", R"({"objects":[{"name":"Root",
        "rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        "children":[{"name":"Bar","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],
            "sizeDelta":[-20,100],"anchoredPosition":[0,-10]},
            "components":[{"type":"Image","color":[1,0,0,1],"raycastTarget":false}]}]}]})");
    ASSERT_TRUE(t);
    platform::GameObject* root = platform::UILayout::Build(t, canvasObject);
    ASSERT_NE(root, nullptr);
    auto* bar = platform::UILayout::FindRect(root, "Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Width(), 1060.0f);
    // Measured from the parent's centre to the bar's pivot on its top edge: the parent's top is at
    // 960, and the bar hangs 10 below it.
    EXPECT_EQ(bar->LocalPosition(), (Vector3{0, 960 - 10, 0}));
    auto* image = platform::UILayout::Find<platform::Image>(root, "Bar");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget);
}

}  // namespace

namespace {

class CanvasListTest : public UiFixture {};

// Each frame sizes the root canvases of active objects, wherever they were
// made, and never touches one that is gone.
TEST_F(CanvasListTest, EveryFrameLaysOutTheActiveRootCanvasesOnly) {
    // A plain object with no canvas above, so the canvas made beneath it counts as a root although
    // its object has a parent.
    platform::GameObject* holder = platform::GameObject::Create("Holder");
    platform::GameObject* late = platform::UILayout::CreateUIObject("Late", holder);
    auto* lateCanvas = late->AddComponent<platform::Canvas>();
    auto* scaler = late->AddComponent<platform::CanvasScaler>();
    platform::GameObject* nested = platform::UILayout::CreateUIObject("Nested", canvasObject);
    nested->AddComponent<platform::Canvas>();
    Rect(nested)->SetSizeDelta({10, 10});
    platform::GameObject* gone = platform::UILayout::CreateUIObject("Gone", nullptr);
    gone->AddComponent<platform::Canvas>();
    platform::Object::Destroy(gone);
    // This frame follows the destruction, so a list still holding the gone canvas would be caught
    // here. It also runs with the late canvas at factor 1, the source of the 1080 expected below.
    platform::Headless::Step();

    holder->SetActive(false);
    scaler->scaleFactor = 2.0f;
    platform::Canvas::UpdateAllCanvases();
    EXPECT_FLOAT_EQ(Rect(late)->Width(), 1080.0f) << "an inactive canvas keeps its size";
    holder->SetActive(true);
    // A factor other than the 2 set while inactive, so the expected 1080 / 4 = 270 cannot be a
    // late result of that one, which would be 540.
    scaler->scaleFactor = 4.0f;
    platform::Canvas::UpdateAllCanvases();
    EXPECT_FLOAT_EQ(Rect(late)->Width(), 270.0f);
    EXPECT_FLOAT_EQ(Rect(nested)->Width(), 10.0f) << "a nested canvas follows its parent only";
    EXPECT_TRUE(lateCanvas->IsRootCanvas());
}

}  // namespace

// The canvases of the desktop window: a canvas that paints an opaque picture
// over the whole window hides the world and the canvases below it, which are
// then not drawn, with the picture as it is when everything is drawn; and the
// canvases are found in the order a walk of the whole world meets them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/asset/Resources.h"
#include "platform/asset/Sprite.h"
#include "platform/asset/Texture.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasDrawer.h"
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/backend/sdl/SdlTextDrawer.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "support/TestPaths.h"

namespace platform {
namespace {

// Makes an 8 x 8 sprite of one colour with the given alpha in all 64 pixels. The texture starts at
// size 0 x 0 and takes its size from SetPixels, so a case can vary the opacity by the pixels
// alone.
std::shared_ptr<Sprite> SpriteOf(const std::string& path, uint8_t alpha, bool hole) {
    auto texture = std::make_shared<Texture>(path, 0, 0, Color::White());
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200, rgba[i + 1] = 120, rgba[i + 2] = 40, rgba[i + 3] = alpha;
    }
    // Clears the alpha of the single pixel at column 5, row 3: pixel 3 * 8 + 5 = 29, byte 29 * 4 +
    // 3 = 119. One clear pixel in 64 has to be enough for the world to show through.
    if (hole) rgba[(3 * 8 + 5) * 4 + 3] = 0;
    texture->SetPixels(8, 8, std::move(rgba));
    return std::make_shared<Sprite>(path, texture, Vector2(8, 8));
}

// How the covering image of a case is set up, and whether the world still
// has to be drawn under it.
struct CoverCase {
    const char* name;
    // The second argument is the cover's parent, the Holder object between the cover and its
    // canvas. A case that needs the canvas object itself goes up once more with holder->Parent().
    std::function<void(Image& cover, GameObject* canvas)> setUp;
    bool worldDrawn;
};

// Draws a scene twice on an offscreen back end, once leaving out what is hidden and once with
// everything, so that each case can check both the decision to skip the world and the picture that
// results.
class SdlCanvasCoverTest : public testing::TestWithParam<CoverCase> {
protected:
    void SetUp() override {
        Headless::Reset();
        Resources::SetRoot(testsupport::FixtureDirectory() / "desktop");
        SdlWindowOptions options;
        options.offscreen = true;
        // A fatal failure here keeps the test body from running, so the body can take the back end
        // as open.
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
    }
    // Runs before the back end, a member of the fixture, is destroyed. World, screen and input are
    // reached through static calls, so what one case leaves in them would otherwise carry over to
    // the next.
    void TearDown() override {
        Headless::Reset();
        Screen::Reset();
        Input::Reset();
    }

    // Makes a root object with a canvas of the given order. BuildScene uses 0, 10 and 20, which
    // leaves the card's canvas with one below it and one above it.
    static GameObject* CanvasAt(const char* name, int order) {
        GameObject* object = UILayout::CreateUIObject(name, nullptr);
        object->AddComponent<Canvas>()->sortingOrder = order;
        object->AddComponent<CanvasScaler>();
        return object;
    }
    // Relies on CreateUIObject giving the object a RectTransform, since the result of the cast is
    // used without a test. A size of (0, 0) is meant for an image that is stretched afterwards.
    static Image* ImageIn(GameObject* parent, const char* name, Color color, Vector2 size) {
        GameObject* object = UILayout::CreateUIObject(name, parent);
        auto* rect = dynamic_cast<RectTransform*>(object->transform());
        rect->SetSizeDelta(size);
        auto* image = object->AddComponent<Image>();
        image->color = color;
        return image;
    }

    // A floor under a camera, a canvas below the card's, the card's canvas
    // (its cover, a line and a title over it) and a canvas above.
    Image* BuildScene() {
        GameObject* cam = GameObject::Create("Camera");
        auto* camera = cam->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = Color(0.1f, 0.3f, 0.2f, 1);
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        GameObject* tri = GameObject::Create("Triangle");
        auto* mesh = tri->AddComponent<MeshRenderer>();
        mesh->mesh = std::make_shared<Mesh>("Model/tri");
        // A red triangle around the origin, ten units in front of the camera, over a green
        // background. With the blue panel it gives the picture clearly different pixels wherever
        // something under the cover is left out though it should be seen.
        mesh->mesh->vertices = {{-3, -3, 0}, {0, 3, 0}, {3, -3, 0}};
        mesh->mesh->triangles = {0, 1, 2};
        mesh->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
        mesh->material()->SetColor(Color(1, 0, 0, 1));

        ImageIn(CanvasAt("Below", 0), "Panel", Color(0, 0, 1, 1), Vector2(400, 300));
        GameObject* card = CanvasAt("Card", 10);
        GameObject* holder = UILayout::CreateUIObject("Holder", card);
        dynamic_cast<RectTransform*>(holder->transform())->Stretch();
        // Opaque to begin with, and made to fill the holder by the stretch that follows, so an
        // untouched cover hides the world. From then on a size delta is counted from the holder's
        // size: (-1, 0) makes the cover one unit narrower than the window.
        Image* cover = ImageIn(holder, "Cover", Color(0.04f, 0.03f, 0.08f, 1), Vector2(0, 0));
        dynamic_cast<RectTransform*>(cover->transform())->Stretch();
        ImageIn(card, "Line", Color(1, 0.9f, 0.55f, 0.6f), Vector2(520, 3));
        GameObject* title = UILayout::CreateUIObject("Title", card);
        dynamic_cast<RectTransform*>(title->transform())->SetSizeDelta(Vector2(400, 90));
        auto* text = title->AddComponent<Text>();
        text->SetText("12F");
        text->fontSize = 64;
        text->alignment = TextAnchor::MiddleCenter;
        // Half transparent and above the card, so its pixels mix with the cover's. It has to be
        // drawn in both pictures, as the cover hides only what lies below it.
        ImageIn(CanvasAt("Above", 20), "Badge", Color(1, 1, 1, 0.5f), Vector2(100, 100))
            ->transform()
            ->SetPosition(Vector3(600, 1200, 0));
        return cover;
    }

    SdlBackend backend;
};

TEST_P(SdlCanvasCoverTest, AnOpaqueFullScreenCanvasHidesTheWorldWithThePictureUnchanged) {
    const CoverCase& c = GetParam();
    Image* cover = BuildScene();
    // The case changes the scene before the first frame, so both pictures below show the same
    // objects and differ only in whether hidden parts are drawn.
    c.setUp(*cover, cover->gameObject()->Parent());
    const auto shown = backend.DrawStill();
    ASSERT_TRUE(shown);
    EXPECT_EQ(backend.WorldDrawn(), c.worldDrawn);
    // From here on nothing is left out, which makes the second picture the reference. WorldDrawn
    // must then be true even in the cases where the first picture did without the world.
    backend.SetDrawHidden(true);
    const auto everything = backend.DrawStill();
    ASSERT_TRUE(everything);
    EXPECT_TRUE(backend.WorldDrawn());
    // Compared byte for byte. For the cases that expect the world to be skipped this shows that
    // skipping it changed nothing; for the others, that nothing visible was dropped.
    EXPECT_TRUE(shown->rgba == everything->rgba) << "the picture differs from the one with everything drawn";
}

// The last value of a case is worldDrawn: false where the cover hides what is below it, true where
// it must not be taken to. AlmostOpaque sits close to the limit: 0.99 * 255 = 252.45, which falls
// short of the full level of 255, so the world still counts.
INSTANTIATE_TEST_SUITE_P(
    Covers, SdlCanvasCoverTest,
    testing::Values(
        CoverCase{"PlainFill", [](Image&, GameObject*) {}, false},
        CoverCase{"OpaqueSprite", [](Image& i, GameObject*) { i.sprite = SpriteOf("Sprite/card", 255, false); },
                  false},
        CoverCase{"PastTheEdgesByFractions",
                  [](Image& i, GameObject*) {
                      // Taking the pivot as centred, 1.3 more in size puts 0.65 past each edge,
                      // and the shift of 0.6 leaves 0.05 over on the left and top and 1.25 on the
                      // right and bottom. The cover still reaches past all four edges, so it must
                      // count as full screen without lying exactly on them.
                      auto* rect = i.rectTransform();
                      rect->SetSizeDelta(Vector2(1.3f, 1.3f));
                      rect->SetAnchoredPosition(Vector2(0.6f, -0.6f));
                  },
                  false},
        CoverCase{"GroupAlphaOfOne", [](Image&, GameObject* holder) { holder->AddComponent<CanvasGroup>(); }, false},
        CoverCase{"AlmostOpaque", [](Image& i, GameObject*) { i.color.a = 0.99f; }, true},
        CoverCase{"SpriteWithAHole", [](Image& i, GameObject*) { i.sprite = SpriteOf("Sprite/card", 255, true); },
                  true},
        CoverCase{"SpriteWithAlpha", [](Image& i, GameObject*) { i.sprite = SpriteOf("Sprite/card", 200, false); },
                  true},
        CoverCase{"MissingArt",
                  [](Image& i, GameObject*) {
                      // The texture states a size of 8 x 8 but is given no pixels, unlike the ones
                      // from SpriteOf. A stated size must not be enough for the cover to count as
                      // opaque.
                      i.sprite = std::make_shared<Sprite>(
                          "Sprite/gone", std::make_shared<Texture>("Sprite/gone", 8, 8, Color::White()), Vector2(8, 8));
                  },
                  true},
        CoverCase{"SmallerByAPixel",
                  [](Image& i, GameObject*) { i.rectTransform()->SetSizeDelta(Vector2(-1.0f, 0.0f)); }, true},
        CoverCase{"Masked", [](Image&, GameObject* holder) { holder->AddComponent<Mask>(); }, true},
        CoverCase{"GroupAlpha", [](Image&, GameObject* holder) { holder->AddComponent<CanvasGroup>()->alpha = 0.9f; },
                  true},
        // The groups on the cover, on its canvas and above it count, each
        // enabled one, as Graphic::DrawColor multiplies them.
        CoverCase{"GroupOnTheCover",
                  [](Image& i, GameObject*) { i.gameObject()->AddComponent<CanvasGroup>()->alpha = 0.9f; }, true},
        CoverCase{"GroupOnItsCanvas",
                  [](Image&, GameObject* holder) { holder->Parent()->AddComponent<CanvasGroup>()->alpha = 0.9f; },
                  true},
        CoverCase{"GroupAboveItsCanvas",
                  [](Image&, GameObject* holder) {
                      // Top has a group but no canvas and becomes the parent of the card's canvas.
                      // The search for groups therefore has to go on past the canvas up to the
                      // root; stopping at the canvas would give an alpha of 1 instead of 0.9.
                      GameObject* top = UILayout::CreateUIObject("Top", nullptr);
                      top->AddComponent<CanvasGroup>()->alpha = 0.9f;
                      holder->Parent()->SetParent(top, false);
                  },
                  true},
        CoverCase{"DisabledGroup",
                  [](Image&, GameObject* holder) {
                      // The group is turned off after its alpha is set, so its 0.5 must not be
                      // multiplied in: the cover keeps an alpha of 1 and hides the world.
                      auto* group = holder->AddComponent<CanvasGroup>();
                      group->alpha = 0.5f;
                      group->SetEnabled(false);
                  },
                  false},
        CoverCase{"GroupsMakingTheAlphaUp",
                  [](Image& i, GameObject* holder) {
                      // The product decides, not the single factors: 0.5 * 2.0 = 1.0, so the cover
                      // is opaque. Looking at the colour's alpha alone, or limiting the group to 1
                      // before multiplying, would get this case wrong.
                      i.color.a = 0.5f;
                      holder->AddComponent<CanvasGroup>()->alpha = 2.0f;
                  },
                  false},
        CoverCase{"Sliced",
                  [](Image& i, GameObject*) {
                      // The same opaque sprite as in OpaqueSprite, where the world is skipped.
                      // Only the image type differs, so it is the type that keeps this cover from
                      // counting as hiding.
                      i.sprite = SpriteOf("Sprite/card", 255, false);
                      i.type = Image::Type::Sliced;
                  },
                  true},
        CoverCase{"Disabled", [](Image& i, GameObject*) { i.SetEnabled(false); }, true},
        CoverCase{"ACameraImageIsTaken",
                  [](Image&, GameObject*) {
                      // A second camera draws into a texture of its own, and the cover on the
                      // window does not cover that texture. The world has to be drawn for it
                      // although the cover is opaque.
                      auto* camera = GameObject::Create("Mirror")->AddComponent<Camera>();
                      camera->targetTexture = std::make_shared<RenderTexture>(4, 4);
                  },
                  true}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// The order a walk down from the roots through active objects meets the
// canvases that start layers, the first canvas of an object counting.
void Walk(GameObject* object, std::vector<Canvas*>& out) {
    // An inactive object ends the walk for its whole subtree. A disabled canvas, tested next, is
    // merely left out itself while its children are still visited.
    if (!object->ActiveSelf()) return;
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled() &&
                                                       (canvas->IsRootCanvas() || canvas->overrideSorting))
        out.push_back(canvas);
    // Children come after their parent and in sibling order, so the list changes with reparenting
    // and with sibling indices, not with the order in which objects were made.
    for (GameObject* child : object->Children()) Walk(child, out);
}

// Puts a canvas drawer together by hand on a 64 x 64 offscreen window: the text drawer, painter
// and texture cache use the window's renderer, and the drawer uses the painter and the cache.
// Tests then read its list of layers or the pixels of a frame.
class SdlCanvasOrderTest : public testing::Test {
protected:
    void SetUp() override {
        Headless::Reset();
        SdlWindowOptions options;
        options.offscreen = true;
        options.screenWidth = 64;
        options.screenHeight = 64;
        // The window has to be open before the next lines, since they build their parts on its
        // renderer.
        ASSERT_TRUE(window.Open(options)) << window.Error();
        text = std::make_unique<SdlTextDrawer>(window.Renderer(), fonts);
        painter = std::make_unique<SdlPainter>(window.Renderer(), *text);
        textures = std::make_unique<SdlTextureCache>(window.Renderer());
        drawer = std::make_unique<SdlCanvasDrawer>(*painter, *textures);
    }
    void TearDown() override {
        // The drawer goes first, while the objects of the world it has looked at still exist; only
        // then is the world reset.
        drawer.reset();
        Headless::Reset();
    }
    // The flag own has an effect only together with canvas. A nested canvas without it belongs to
    // the layer of the canvas above it.
    static GameObject* Node(const char* name, GameObject* parent, bool canvas, bool own = false) {
        GameObject* o = UILayout::CreateUIObject(name, parent);
        if (canvas) o->AddComponent<Canvas>()->overrideSorting = own;
        return o;
    }
    // Prepare has to run first, because it brings the list of layers up to date with the world as
    // it now stands.
    std::vector<Canvas*> Found() {
        drawer->Prepare(64, 64);
        return drawer->LayerCanvases();
    }
    static std::vector<Canvas*> Walked() {
        std::vector<Canvas*> out;
        for (GameObject* root : World::Roots()) Walk(root, out);
        return out;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // texture cache, painter and text drawer are gone before the fonts and the window whose
    // renderer they use.
    SdlWindow window;
    SdlFonts fonts;
    std::unique_ptr<SdlTextDrawer> text;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<SdlTextureCache> textures;
    std::unique_ptr<SdlCanvasDrawer> drawer;
};

TEST_F(SdlCanvasOrderTest, CanvasesAreFoundInTheOrderOfAWalkOfTheWorld) {
    // Made in an order unlike the hierarchy's, persistent roots among them.
    GameObject* kept = Node("Kept", nullptr, true);
    Object::DontDestroyOnLoad(kept);
    GameObject* late = Node("Late", nullptr, false);
    GameObject* a = Node("A", nullptr, true);
    GameObject* b = Node("B", nullptr, true);
    GameObject* a1 = Node("A1", a, true, true);
    GameObject* a2 = Node("A2", a, false);
    GameObject* a2x = Node("A2x", a2, true, true);
    Node("A2y", a2, true, false);  // part of A's layer
    GameObject* c = Node("C", nullptr, false);
    GameObject* c1 = Node("C1", c, true);
    Node("C1x", c1, true, true);
    Node("KeptChild", kept, true, true);
    GameObject* off = Node("Off", nullptr, true);
    Node("OffChild", off, true, true);
    off->SetActive(false);
    GameObject* hidden = Node("Hidden", nullptr, true);
    hidden->GetComponent<Canvas>()->SetEnabled(false);
    Node("HiddenChild", hidden, true, true);  // still a layer of its own
    GameObject* twice = Node("Twice", nullptr, true);
    // A second canvas on the same object must not add a second entry; both lists hold the first
    // one once.
    twice->AddComponent<Canvas>();
    Node("LateCanvas", late, true);
    EXPECT_EQ(Found(), Walked());

    // Moved about: reparented, reordered among siblings, turned off and on.
    b->SetParent(c1);
    // Without its own sorting, B would become part of C1's layer once it is nested there and would
    // drop out of the list. That is what happens to LateCanvas when Late moves under A1.
    b->GetComponent<Canvas>()->overrideSorting = true;
    a2->SetAsFirstSibling();
    c1->SetSiblingIndex(0);
    late->SetParent(a1);
    off->SetActive(true);
    a2x->SetActive(false);
    Node("New", c, true, true)->SetAsFirstSibling();
    EXPECT_EQ(Found(), Walked());
    // Equal lists would prove little if both were short or empty. By the rules of Walk, 12 layers
    // remain after the moves: A2x and LateCanvas are gone, while Off, OffChild and New have joined
    // the 9 that stayed.
    ASSERT_GE(Found().size(), 10u);
}

// The alpha an image is drawn with is its colour's times every enabled
// canvas group on it and above it, up through the canvases it sits in,
// and no other object's.
struct GroupCase {
    const char* name;
    // Builds the objects from the root canvas down to the image's object.
    std::function<GameObject*(GameObject* root)> setUp;
    // The product of the groups alone. The image's own alpha of 0.9 is not in it and is multiplied
    // in by the test.
    float alpha;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SdlCanvasGroupTest : public SdlCanvasOrderTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(SdlCanvasGroupTest, ImagesAreDrawnWithTheirGroupsAlpha) {
    GameObject* root = Node("Root", nullptr, true);
    GameObject* holder = GetParam().setUp(root);
    GameObject* object = UILayout::CreateUIObject("Image", holder);
    dynamic_cast<RectTransform*>(object->transform())->SetSizeDelta(Vector2(20, 20));
    object->transform()->SetPosition(Vector3(32, 32, 0));
    object->AddComponent<Image>()->color = Color(1, 1, 1, 0.9f);
    // Checks the expected value against AlphaAt before anything is drawn, so a wrong number in a
    // case is told apart from a wrong alpha in the drawing.
    ASSERT_FLOAT_EQ(CanvasGroup::AlphaAt(object), GetParam().alpha);
    window.BeginFrame();
    drawer->Prepare(64, 64);
    drawer->DrawAll();
    const auto frame = window.ReadFrame();
    ASSERT_TRUE(frame);
    int brightest = 0;
    // The image covers 20 x 20 of the 64 x 64 pixels and the rest stays black, so the highest red
    // value in the frame is the image's.
    for (size_t i = 0; i < frame->rgba.size(); i += 4) brightest = std::max<int>(brightest, frame->rgba[i]);
    // White over black: red is the alpha's level.
    EXPECT_EQ(brightest, static_cast<int>(std::floor(0.9f * GetParam().alpha * 255.0f + 0.5f)));
}

// Does the same as the fixture's Node, which is protected and so out of reach for the lambdas of
// the cases below.
GameObject* GroupNode(const char* name, GameObject* parent, bool canvas, bool own = false) {
    GameObject* o = UILayout::CreateUIObject(name, parent);
    if (canvas) o->AddComponent<Canvas>()->overrideSorting = own;
    return o;
}

// Adds one group per value, in the order given, and hands the object back so that calls can be
// nested. {0.5f, 0.8f} puts two groups on one object, which together give 0.4.
GameObject* Grouped(GameObject* object, std::initializer_list<float> alphas) {
    for (float a : alphas) object->AddComponent<CanvasGroup>()->alpha = a;
    return object;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlCanvasGroupTest,
    testing::Values(
        GroupCase{"None", [](GameObject* root) { return root; }, 1.0f},
        GroupCase{"OnTheRoot", [](GameObject* root) { return Grouped(root, {0.5f}); }, 0.5f},
        GroupCase{"TwoOnOneObject",
                  [](GameObject* root) { return Grouped(GroupNode("A", root, false), {0.5f, 0.8f}); },
                  0.4f},
        GroupCase{"OnEveryLevel",
                  [](GameObject* root) {
                      GameObject* a = Grouped(GroupNode("A", Grouped(root, {0.9f}), false), {0.7f});
                      return Grouped(GroupNode("B", a, false), {0.6f});
                  },
                  0.9f * 0.7f * 0.6f},
        GroupCase{"DisabledOnesLeftOut",
                  [](GameObject* root) {
                      // The first group found is the one added first, with 0.3. With it off, 0.5
                      // remains; if it still counted, the result would be 0.15.
                      GameObject* a = Grouped(GroupNode("A", root, false), {0.3f, 0.5f});
                      a->GetComponents<CanvasGroup>()[0]->SetEnabled(false);
                      return a;
                  },
                  0.5f},
        GroupCase{"AboveANestedLayer",
                  [](GameObject* root) {
                      // Layer starts a layer of its own, yet the group above it still counts: 0.5
                      // * 0.8 = 0.4. Starting again from 1 at a new layer would give 0.8.
                      GameObject* a = Grouped(GroupNode("A", root, false), {0.5f});
                      return Grouped(GroupNode("Layer", a, true, true), {0.8f});
                  },
                  0.4f},
        GroupCase{"NoSiblingsGroups",
                  [](GameObject* root) {
                      // Before is an earlier sibling of A, so its groups are met first on the way
                      // down. If its 0.2 were carried over to A, the result would be 0.1 instead
                      // of 0.5.
                      GameObject* before = Grouped(GroupNode("Before", root, false), {0.2f});
                      Grouped(GroupNode("Inside", before, false), {0.3f});
                      return Grouped(GroupNode("A", root, false), {0.5f});
                  },
                  0.5f}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// An object that shows nothing itself (a holder, an image no one sees, a
// mask whose graphic is hidden, an empty text) still clips and leads to what
// shows below it; a group at zero hides all of it.
TEST_F(SdlCanvasOrderTest, WhatShowsNothingStillClipsAndLeadsToItsChildren) {
    // Centres an object in the window. A size of 20 then covers 22 to 42 and a size of 60 covers 2
    // to 62, so (32, 32) lies in both parent and child, and (4, 4) in the child alone.
    auto place = [](GameObject* o, float size) {
        dynamic_cast<RectTransform*>(o->transform())->SetSizeDelta(Vector2(size, size));
        o->transform()->SetPosition(Vector3(32, 32, 0));
        return o;
    };
    struct Case {
        const char* name;
        std::function<void(GameObject* parent)> setUp;  // the parent of 20 x 20 then gets a white child of 60 x 60
        bool middleShows, edgeShows;                     // where the child shows
    };
    const Case cases[] = {
        {"a holder", [](GameObject*) {}, true, true},
        {"an image no one sees", [](GameObject* p) { p->AddComponent<Image>()->color = Color(1, 1, 1, 0); }, true,
         true},
        {"an image under a group at zero",
         [](GameObject* p) {
             p->AddComponent<Image>();
             p->AddComponent<CanvasGroup>()->alpha = 0.0f;
         },
         false, false},
        {"a mask hiding its graphic",
         [](GameObject* p) {
             // The mask clips to the image's 20 x 20 although that image is not painted. The child
             // therefore shows at the middle and is cut off at the edge.
             p->AddComponent<Image>();
             p->AddComponent<Mask>()->showMaskGraphic = false;
         },
         true, false},
        {"an empty text", [](GameObject* p) { p->AddComponent<Text>(); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = Node("Root", nullptr, true);
        GameObject* parent = place(UILayout::CreateUIObject("Parent", root), 20);
        c.setUp(parent);
        place(UILayout::CreateUIObject("Child", parent), 60)->AddComponent<Image>();
        window.BeginFrame();
        drawer->Prepare(64, 64);
        drawer->DrawAll();
        const auto frame = window.ReadFrame();
        ASSERT_TRUE(frame);
        auto red = [&](int x, int y) { return frame->rgba[(static_cast<size_t>(y) * 64 + x) * 4]; };
        EXPECT_EQ(red(32, 32), c.middleShows ? 255 : 0) << "the child at the middle";
        EXPECT_EQ(red(4, 4), c.edgeShows ? 255 : 0) << "the child at the edge";
        // Clears the case's objects away before the next round, so that its frame holds nothing
        // but its own scene.
        Object::Destroy(root);
        World::ProcessDestroys();
    }
}

// A text changed since the last frame (its text, a tag, its size, colour,
// weight or effect) is drawn as a drawer that never saw it draws it.
TEST_F(SdlCanvasOrderTest, ATextChangedSinceTheLastFrameIsDrawnAsItNowStands) {
    // The other tests on this fixture draw no glyphs and leave the fonts closed. Here a missing
    // font fails the test, since without glyphs the pictures would say nothing.
    ASSERT_TRUE(fonts.Open()) << "no Japanese font installed";
    struct Case {
        const char* name;
        std::function<void(Text&)> change;
    };
    // Each change starts from the same label, set up anew in every round: a red 12 and an F at
    // size 16 with a blue outline.
    const Case cases[] = {
        {"the text", [](Text& t) { t.SetText("<color=#ff0000>13</color>F"); }},
        {"a tag's colour", [](Text& t) { t.SetText("<color=#00ff00>12</color>F"); }},
        {"a tag taken out", [](Text& t) { t.SetText("12F"); }},
        {"the font size", [](Text& t) { t.fontSize = 17; }},
        {"the colour", [](Text& t) { t.color = Color(0, 0, 1, 1); }},
        {"markup turned off", [](Text& t) { t.supportRichText = false; }},
        {"the weight", [](Text& t) { t.fontStyle = FontStyle::Bold; }},
        {"the outline's colour", [](Text& t) { t.GetComponent<Outline>()->effectColor = Color(1, 1, 0, 1); }},
        {"a Hangul text", [](Text& t) { t.SetText("12층"); }},
    };
    // Takes the drawer as an argument so that the used one and the fresh one go through the same
    // steps on the same window. The frame is read back after DrawAll, and the next BeginFrame
    // starts it over.
    auto draw = [&](SdlCanvasDrawer& canvases) {
        window.BeginFrame();
        canvases.Prepare(64, 64);
        canvases.DrawAll();
        return window.ReadFrame()->rgba;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = Node("Root", nullptr, true);
        GameObject* object = UILayout::CreateUIObject("Label", root);
        dynamic_cast<RectTransform*>(object->transform())->SetSizeDelta(Vector2(60, 30));
        object->transform()->SetPosition(Vector3(32, 32, 0));
        auto* label = object->AddComponent<Text>();
        label->SetText("<color=#ff0000>12</color>F");
        label->fontSize = 16;
        label->alignment = TextAnchor::MiddleCenter;
        object->AddComponent<Outline>()->effectColor = Color(0, 0, 1, 1);
        std::vector<uint8_t> before;
        // Two whole frames, each closed with EndFrame, so that the text drawer has already met the
        // unchanged label in an earlier frame when the change comes.
        for (int frame = 0; frame < 2; ++frame) {
            before = draw(*drawer);
            text->EndFrame();
        }
        c.change(*label);
        const auto after = draw(*drawer);
        // Guards the comparison below: a change that made no visible difference would match the
        // fresh drawer even if the old text were still being drawn.
        EXPECT_NE(after, before) << "the change shows";
        // Text drawer, painter and texture cache are all new, sharing just the renderer and the
        // fonts with the used ones. Nothing kept from the earlier frames can therefore reach this
        // picture.
        SdlTextDrawer freshText(window.Renderer(), fonts);
        SdlPainter freshPainter(window.Renderer(), freshText);
        SdlTextureCache freshTextures(window.Renderer());
        SdlCanvasDrawer fresh(freshPainter, freshTextures);
        EXPECT_EQ(after, draw(fresh));
        Object::Destroy(root);
        World::ProcessDestroys();
    }
}

// Drawing brings a rectangle's layout up to date only as reading it would:
// a position written through the plain transform of a holder whose children
// show nothing yet is taken over when they show, in the parent's rectangle
// as it then stands, whether frames were drawn before or not.
TEST_F(SdlCanvasOrderTest, DrawingLeavesTheLayoutAsReadingItWould) {
    auto scene = [&](bool drawnBefore) {
        GameObject* root = Node("Root", nullptr, true);
        GameObject* parent = UILayout::CreateUIObject("Parent", root);
        auto* parentRect = dynamic_cast<RectTransform*>(parent->transform());
        parentRect->SetSizeDelta(Vector2(40, 40));
        parent->transform()->SetPosition(Vector3(32, 32, 0));
        GameObject* holder = UILayout::CreateUIObject("Holder", parent);
        auto* holderRect = dynamic_cast<RectTransform*>(holder->transform());
        holderRect->SetAnchorMin(Vector2(0, 0));
        holderRect->SetAnchorMax(Vector2(0, 0));
        holderRect->SetSizeDelta(Vector2(8, 8));
        GameObject* child = UILayout::CreateUIObject("Child", holder);
        dynamic_cast<RectTransform*>(child->transform())->SetSizeDelta(Vector2(8, 8));
        auto* image = child->AddComponent<Image>();
        image->color = Color(1, 1, 1, 0);
        // The holder hangs on the parent's lower left corner, so this position has to be turned
        // into a distance from there. Against the parent of 40 that is 4 + 20 = 24, against the
        // later one of 20 it is 4 + 10 = 14. Turned too early, the holder would end up at 46 in
        // the window instead of 36.
        static_cast<Transform*>(holderRect)->SetLocalPosition(Vector3(4, 4, 0));
        window.BeginFrame();
        // The one difference between the two runs. The image is still clear here and the holder
        // has no graphic, so this frame has nothing to show and must not settle the holder's
        // position either.
        if (drawnBefore) {
            drawer->Prepare(64, 64);
            drawer->DrawAll();
        }
        parentRect->SetSizeDelta(Vector2(20, 20));
        image->color = Color(1, 1, 1, 1);
        window.BeginFrame();
        drawer->Prepare(64, 64);
        drawer->DrawAll();
        Object::Destroy(root);
        World::ProcessDestroys();
        // The picture was drawn before the objects were destroyed, so it can still be read now,
        // and the next run starts without them.
        return window.ReadFrame()->rgba;
    };
    const auto undrawn = scene(false);
    int lit = 0;
    for (size_t i = 0; i < undrawn.size(); i += 4) lit += undrawn[i] == 255;
    // Counts lit pixels wherever they are, so it shows that the child is there in full but not
    // that it is in the right place. The comparison of the two pictures below checks the place.
    EXPECT_EQ(lit, 8 * 8) << "the child shows";
    EXPECT_EQ(scene(true), undrawn);
}

}  // namespace
}  // namespace platform

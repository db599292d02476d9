// The world as the desktop draws it: per sub-mesh materials, render layers,
// sprite masks and particles, checked pixel by pixel in an offscreen frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <memory>
#include <span>

#include "platform/asset/Sprite.h"
#include "platform/asset/Texture.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWorldDrawer.h"
#include "platform/device/ForkJoin.h"
#include "platform/device/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcess.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace platform {
namespace {

// Channels are held as int rather than bytes, so Near can subtract an expected value from a drawn
// one and get a negative difference instead of a wrapped one.
struct Rgb {
    int r, g, b;
};

// Fixture with one offscreen backend per test. A test that runs through a table of cases empties
// the scene with Headless::Reset but goes on with the same backend, so what its world drawer kept
// from one case is still there in the next unless the test calls Forget.
class SdlWorldDrawerTest : public testing::Test {
protected:
    // The camera is made last because Headless::Reset clears the scene. A test that resets again
    // in its body must call AddCamera again too, or the camera pointer refers to an object of the
    // old scene.
    void SetUp() override {
        Headless::Reset();
        SdlWindowOptions options;
        options.offscreen = true;
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
        AddCamera();
    }
    void TearDown() override {
        // The scene and the screen are static state that outlives the fixture. Some tests set a
        // resolution of 720 x 720, and the pixel positions written into the others hold for 720 x
        // 1280.
        Headless::Reset();
        Screen::Reset();
    }
    // Advances the program by a sixtieth of a second and gives the picture of that frame. The
    // result refers to the backend's own storage, so a test that needs the pixels beyond the next
    // call copies rgba first.
    const SdlPixels& Frame() {
        // The capture has to be asked for before the step that draws the frame.
        backend.CaptureNextFrame();
        // EXPECT and not ASSERT, since an ASSERT may only stand in a function that returns
        // nothing.
        EXPECT_TRUE(backend.Step(1.0f / 60.0f));
        return *backend.CapturedFrame();
    }
    // Reads one pixel, with four bytes to a pixel and rows running top down. In a picture 720
    // wide, (360, 640) starts at byte (640 * 720 + 360) * 4 = 1844640. WorldToScreenPoint counts y
    // from the bottom, which is why callers away from the middle row pass 1280 minus its y. The
    // position must lie inside the picture.
    static Rgb At(const SdlPixels& f, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * f.width + x) * 4;
        return {f.rgba[i], f.rgba[i + 1], f.rgba[i + 2]};
    }
    // Three levels either way are allowed in each channel, so that rounding in blends does not
    // matter: half of full red passes as 128 whether it was drawn as 127 or 128.
    static bool Near(Rgb p, int r, int g, int b) {
        return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
    }
    // A flat quad of the given size facing the camera, one colour.
    // The main camera, 10 units before the origin over black.
    void AddCamera() {
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->backgroundColor = Color(0, 0, 0, 1);
        // The camera looks along +z. With half a view angle of 30 degrees, the plane z = 0 shows
        // 10 * tan(30) = 5.77 units above and below the middle, which over 640 rows is about 111
        // pixels to a unit. A point at x = 2.5 lands near column 637, and the side edges of the
        // picture lie at about 3.25 units.
        cam->transform()->SetPosition(Vector3(0, 0, -10));
    }
    // The quad stands at the origin until the caller moves it. It has a material of its own, so a
    // test may recolour it or swap its shader without touching the other quads.
    MeshRenderer* Quad(const char* name, float size, const char* shader, const Color& c) {
        GameObject* o = GameObject::Create(name);
        // The primitive is one unit wide, so the scale is its size in units. Whatever a test
        // places in the mesh's own coordinates is multiplied by it as well.
        o->transform()->SetLocalScale(Vector3(size, size, 1));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = PrimitiveMesh::Create(PrimitiveMesh::Type::Quad);
        r->SetMaterial(std::make_shared<Material>(shader));
        r->material()->SetColor(c);
        return r;
    }
    // A sprite mask of 2 x 2 units (200 pixels of art) at x on the z = 0 plane.
    GameObject* Mask(float x) {
        GameObject* o = GameObject::Create("Mask");
        o->transform()->SetPosition(Vector3(x, 0, 0));
        // 200 pixels of art at 100 pixels to the unit give the two units, so the mask covers x - 1
        // to x + 1 across and -1 to 1 upwards until it is moved.
        o->AddComponent<SpriteMask>()->sprite = std::make_shared<Sprite>(
            "Sprite/mask", std::make_shared<Texture>("Sprite/mask", 200, 200, Color::White()), Vector2(200, 200));
        return o;
    }

    SdlBackend backend;
    Camera* camera = nullptr;
};

TEST_F(SdlWorldDrawerTest, EachSubMeshDrawsWithItsOwnMaterial) {
    GameObject* o = GameObject::Create("Two");
    auto* r = o->AddComponent<MeshRenderer>();
    PrimitiveMesh::Part left{PrimitiveMesh::Type::Quad, Vector3(-2, 0, 0), {}, Vector3(3, 3, 1)};
    PrimitiveMesh::Part right{PrimitiveMesh::Type::Quad, Vector3(2, 0, 0), {}, Vector3(3, 3, 1)};
    // The parts cover x from -3.5 to -0.5 and from 0.5 to 3.5. They do not touch, so a probe at
    // the centre of one cannot pick up the other's colour.
    r->mesh = PrimitiveMesh::Combine({left, right});
    ASSERT_EQ(r->mesh->SubMeshCount(), 2);
    // The material at an index belongs to the sub-mesh of that index, in the order in which the
    // parts were combined.
    r->materials = {std::make_shared<Material>("Custom/ConstantShaderNonMask"),
                    std::make_shared<Material>("Custom/ConstantShaderNonMask")};
    r->materials[0]->SetColor(Color(1, 0, 0, 1));
    r->materials[1]->SetColor(Color(0, 0, 1, 1));
    const auto& f = Frame();
    const Vector3 l = camera->WorldToScreenPoint(Vector3(-2, 0, 0)), rr = camera->WorldToScreenPoint(Vector3(2, 0, 0));
    EXPECT_TRUE(Near(At(f, static_cast<int>(l.x), 640), 255, 0, 0));
    EXPECT_TRUE(Near(At(f, static_cast<int>(rr.x), 640), 0, 0, 255));
}

// A mesh's screen triangles are kept between frames: whatever they were
// worked out from that changes (its object, the camera, its colour, its
// shader, its material, the brightness, its mesh or the lengths of the
// mesh's lists, a mask over a masked mesh) shows in the next frame.
TEST_F(SdlWorldDrawerTest, AStillMeshIsDrawnAgainWhenWhatItDependsOnChanges) {
    // Before is the colour at the probed place while the scene stands still, After the one in the
    // first frame that follows Change. Changes that need the camera reach it through the fixture.
    struct Case {
        const char* What;
        const char* Shader;
        std::function<void(MeshRenderer&, GameObject* mask)> Change;
        Vector3 Probe;
        Rgb Before, After;
    };
    // The quad of each case is 1.5 units wide and covers -0.75 to 0.75. The centre therefore
    // starts out red and the place at 2.5 black.
    const Vector3 centre(0, 0, 0), right(2.5f, 0, 0);
    const std::vector<Case> cases = {
        {"its object moves", "Custom/ConstantShaderNonMask",
         [](MeshRenderer& r, GameObject*) { r.transform()->SetPosition(Vector3(2.5f, 0, 0)); }, right, {0, 0, 0},
         {255, 0, 0}},
        {"the camera moves", "Custom/ConstantShaderNonMask",
         [this](MeshRenderer&, GameObject*) { camera->transform()->SetPosition(Vector3(-2.5f, 0, -10)); }, centre,
         {255, 0, 0}, {0, 0, 0}},
        {"its colour changes", "Custom/ConstantShaderNonMask",
         [](MeshRenderer& r, GameObject*) { r.material()->SetColor(Color(0, 0, 1, 1)); }, centre, {255, 0, 0},
         {0, 0, 255}},
        {"the brightness changes", "Custom/ConstantShaderNonMask",
         [this](MeshRenderer&, GameObject*) { camera->gameObject()->AddComponent<PostProcess>()->brightness = 0.5f; },
         centre, {255, 0, 0}, {128, 0, 0}},
        {"its mesh is replaced", "Custom/ConstantShaderNonMask",
         [](MeshRenderer& r, GameObject*) {
             // The offset is divided by the object's scale of 1.5, which multiplies it again: the
             // new quad ends up centred on x = 2.5 and covers 1.75 to 3.25.
             PrimitiveMesh::Part aside{PrimitiveMesh::Type::Quad, Vector3(2.5f / 1.5f, 0, 0), {}, Vector3(1, 1, 1)};
             r.mesh = PrimitiveMesh::Combine({aside});
         },
         right, {0, 0, 0}, {255, 0, 0}},
        {"its mesh's lists are given new lengths", "Custom/ConstantShaderNonMask",
         [](MeshRenderer& r, GameObject*) {
             // Still one sub-mesh, so only the lengths tell.
             PrimitiveMesh::Part aside{PrimitiveMesh::Type::Cube, Vector3(2.5f / 1.5f, 0, 0), {}, Vector3(1, 1, 1)};
             const std::shared_ptr<Mesh> cube = PrimitiveMesh::Combine({aside});
             // The lists are replaced inside the mesh the renderer already holds. Neither the
             // renderer's pointer nor the number of sub-meshes changes, so a check of those two
             // would go on drawing the old quad.
             r.mesh->vertices = cube->vertices;
             r.mesh->triangles = cube->triangles;
         },
         right, {0, 0, 0}, {255, 0, 0}},
        {"its shader is swapped for a masked one", "Custom/ConstantShaderNonMask",
         [](MeshRenderer& r, GameObject* mask) {
             // The mask moving alone leaves a plain mesh as it is.
             mask->transform()->SetPosition(Vector3(5, 0, 0));
             // The mask now covers x from 4 to 6. Once the shader obeys masks nothing of the quad
             // is left at the centre, whereas a drawer still using the old shader would show it
             // red.
             r.material()->SetShaderName("Custom/ConstantShader");
         },
         centre, {255, 0, 0}, {0, 0, 0}},
        {"its material is replaced", "Custom/ConstantShaderNonMask",
         [](MeshRenderer& r, GameObject*) {
             // A different material object with the same shader name. The drawer has to notice the
             // new object or its new colour, since nothing was written to the old one.
             r.materials[0] = std::make_shared<Material>("Custom/ConstantShaderNonMask");
             r.materials[0]->SetColor(Color(0, 0, 1, 1));
         },
         centre, {255, 0, 0}, {0, 0, 255}},
        {"the mask over a masked mesh moves", "Custom/ConstantShader",
         [](MeshRenderer&, GameObject* mask) { mask->transform()->SetPosition(Vector3(2.5f, 0, 0)); }, centre,
         {255, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Headless::Reset();
        AddCamera();
        GameObject* mask = Mask(0);
        MeshRenderer* quad = Quad("Quad", 1.5f, c.Shader, Color(1, 0, 0, 1));
        // The place is turned into a pixel before the change. When the camera moves, the same
        // pixel is looked at again rather than the spot to which the centre has moved.
        const Vector3 at = camera->WorldToScreenPoint(c.Probe);
        // This extra frame gives the drawer triangles to keep, so the next one can already be
        // drawn from them and the change meets kept work.
        Frame();
        const Rgb before = At(Frame(), static_cast<int>(at.x), 640);
        EXPECT_TRUE(Near(before, c.Before.r, c.Before.g, c.Before.b)) << before.r << "," << before.g << "," << before.b;
        c.Change(*quad, mask);
        const Rgb after = At(Frame(), static_cast<int>(at.x), 640);
        EXPECT_TRUE(Near(after, c.After.r, c.After.g, c.After.b)) << after.r << "," << after.g << "," << after.b;
    }
}

TEST_F(SdlWorldDrawerTest, AMaskedShaderDrawsOnlyUnderASpriteMask) {
    Quad("Masked", 8, "Custom/ConstantShader", Color(0, 1, 0, 1));
    // Drawn before there is a mask in the scene: a masked shader without one shows nothing, rather
    // than falling back to drawing the whole quad.
    const auto& none = Frame();
    EXPECT_TRUE(Near(At(none, 360, 640), 0, 0, 0)) << "no mask: nothing shows";

    Mask(0);
    const auto& f = Frame();
    EXPECT_TRUE(Near(At(f, 360, 640), 0, 255, 0)) << "under the mask";
    // At 2.5 the point is beyond the mask's edge at 1 but well inside the quad, which reaches 4.
    // Black there is the mask's doing and not the end of the quad.
    const Vector3 outside = camera->WorldToScreenPoint(Vector3(2.5f, 0, 0));
    EXPECT_TRUE(Near(At(f, static_cast<int>(outside.x), 640), 0, 0, 0)) << "beside it";

    // The same quad with a non-masked shader ignores the mask.
    Quad("Plain", 8, "Custom/ConstantShaderNonMask", Color(1, 1, 0, 1))->transform()->SetPosition(Vector3(0, 0, -1));
    const auto& g = Frame();
    EXPECT_TRUE(Near(At(g, static_cast<int>(outside.x), 640), 255, 255, 0));
}

TEST_F(SdlWorldDrawerTest, OpaqueMaskedMeshesShowUnderEachOfOverlappingMasks) {
    // Masks over x in [-1, 1] and [0.5, 2.5]. Behind, a blue quad reaching
    // past both (its triangles cut by each); in front, small green quads
    // whose triangles lie whole under one mask, under both, or under one and
    // cut by the other.
    Quad("Wide", 8, "Custom/ConstantShader", Color(0, 0, 1, 1))->transform()->SetPosition(Vector3(0, 0, 1));
    // A place to probe at height 0.5, with the colour expected there. The entries marked small
    // also say where a green quad is to stand, and the others probe the wide blue one.
    struct Spot {
        const char* what;
        bool small;    // a small quad stands at quadX
        float quadX, probeX;
        Rgb shows;
    };
    const Rgb green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
    // A small quad reaches 0.2 to either side of its centre. The one at 0.75 covers 0.55 to 0.95
    // and lies whole within both masks. The one at 1.0 covers 0.8 to 1.2, is cut by the first mask
    // at 1.0 and is probed at 1.1, where the second mask alone lets it show.
    const Spot spots[] = {
        {"under the first mask alone", true, -0.5f, -0.5f, green},
        {"under both masks", true, 0.75f, 0.75f, green},
        {"cut by the first mask, under the second, past the first's edge", true, 1.0f, 1.1f, green},
        {"under the second mask alone", true, 2.0f, 2.0f, green},
        {"beside both masks", true, 3.0f, 3.0f, black},
        {"the wide quad under the second mask", false, 0.0f, 1.6f, blue},
        {"the wide quad beside both masks", false, 0.0f, -1.5f, black},
    };
    // The quads all stand in the scene at once and are drawn in a single frame, so drawing one
    // under a mask must not disturb what is shown under the other.
    for (const Spot& spot : spots)
        if (spot.small)
            Quad("Small", 0.4f, "Custom/ConstantShader", Color(0, 1, 0, 1))
                ->transform()
                ->SetPosition(Vector3(spot.quadX, 0.5f, 0));
    Mask(0);
    Mask(1.5f);
    const auto& f = Frame();
    for (const Spot& spot : spots) {
        const Vector3 s = camera->WorldToScreenPoint(Vector3(spot.probeX, 0.5f, 0));
        // Height 0.5 is about 55 pixels above the middle, so the screen point has y near 695 and
        // the row from the top is near 585.
        const Rgb p = At(f, static_cast<int>(s.x), 1280 - static_cast<int>(s.y));
        EXPECT_TRUE(Near(p, spot.shows.r, spot.shows.g, spot.shows.b))
            << spot.what << ": " << p.r << "," << p.g << "," << p.b;
    }
}

TEST_F(SdlWorldDrawerTest, SpritesFollowTheirMaskInteraction) {
    struct Case {
        SpriteMaskInteraction Rule;
        bool ShowsInside, ShowsOutside;
    };
    // One row for each interaction used here, with what a probe inside and one outside the mask
    // should see.
    const Case cases[] = {{SpriteMaskInteraction::None, true, true},
                          {SpriteMaskInteraction::VisibleInsideMask, true, false},
                          {SpriteMaskInteraction::VisibleOutsideMask, false, true}};
    // One scene serves the three cases. Between them the sprite's rule alone changes, so this also
    // shows that a frame follows a change of the rule.
    Mask(0);
    GameObject* o = GameObject::Create("Plate");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    // The sprite has no texture. It is drawn as a plain plate in the renderer's colour, 800 pixels
    // or 8 units wide, and so reaches well past both probes.
    sprite->sprite = std::make_shared<Sprite>("Sprite/plate", nullptr, Vector2(800, 800));
    sprite->color = Color(1, 0, 1, 1);
    // Off the middle, where a plate without art prints its name.
    const Vector3 inside = camera->WorldToScreenPoint(Vector3(0.5f, 0.6f, 0));
    const Vector3 outside = camera->WorldToScreenPoint(Vector3(2.5f, 0.6f, 0));
    const int y = 1280 - static_cast<int>(inside.y);
    for (const Case& c : cases) {
        sprite->maskInteraction = c.Rule;
        const auto& f = Frame();
        // Compared for equality, so that a sprite that shows where it should be hidden fails just
        // as a missing one does.
        EXPECT_EQ(Near(At(f, static_cast<int>(inside.x), y), 255, 0, 255), c.ShowsInside) << static_cast<int>(c.Rule);
        EXPECT_EQ(Near(At(f, static_cast<int>(outside.x), y), 255, 0, 255), c.ShowsOutside) << static_cast<int>(c.Rule);
        // The rule is also asked directly, so the drawn picture and SpriteMask::Shows cannot come
        // to disagree unnoticed.
        EXPECT_EQ(SpriteMask::Shows(c.Rule, true), c.ShowsInside);
        EXPECT_EQ(SpriteMask::Shows(c.Rule, false), c.ShowsOutside);
    }
}

TEST_F(SdlWorldDrawerTest, CamerasDrawOnlyTheLayersOfTheirMask) {
    MeshRenderer* sky = Quad("Sky", 8, "Custom/ConstantShaderNonMask", Color(0, 0, 1, 1));
    sky->gameObject()->SetLayer(LayerMask::NameToLayer("SkyDome"));
    // The quad is in the SkyDome layer, which this mask leaves out. The camera still clears its
    // image, hence the black in the next check.
    camera->cullingMask = LayerMask::GetMask("Default");
    EXPECT_TRUE(Near(At(Frame(), 360, 640), 0, 0, 0)) << "the main camera leaves the sky out";

    GameObject* skyCamObject = GameObject::Create("SkyCamera");
    skyCamObject->transform()->SetPosition(Vector3(0, 0, -10));
    auto* skyCamera = skyCamObject->AddComponent<Camera>();
    // The settings of the main camera are taken over first and then changed, so the copy cannot
    // overwrite the layers, clearing and depth given below.
    skyCamera->CopyFrom(*camera);
    skyCamera->cullingMask = LayerMask::GetMask("SkyDome");
    // Clearing would wipe out what the main camera has drawn. The greater depth makes this camera
    // draw after it.
    skyCamera->clearFlags = Camera::ClearFlags::Nothing;
    skyCamera->depth = 1;
    EXPECT_FALSE(skyCamera->isMainCamera) << "a copy is not a main camera";
    EXPECT_TRUE(Near(At(Frame(), 360, 640), 0, 0, 255)) << "the sky camera draws it over the main image";
}

TEST_F(SdlWorldDrawerTest, BrightnessAndColourBalanceMultiplyTheCamerasImage) {
    Quad("White", 8, "Custom/ConstantShaderNonMask", Color(1, 1, 1, 1));
    auto* post = camera->gameObject()->AddComponent<PostProcess>();
    post->brightness = 0.5f;
    // White is multiplied channel by channel: 255 * 0.5 * 1 = 128 for red, 255 * 0.5 * 0.5 = 64
    // for green, and blue is multiplied by 0.
    post->colorBalance = Color(1, 0.5f, 0, 1);
    post->hue = 90;  // kept, not drawn
    EXPECT_TRUE(Near(At(Frame(), 360, 640), 128, 64, 0));
}

// The vignette multiplies the camera's image towards its colour: nothing
// inside radius - softness, the whole colour from the radius out.
TEST_F(SdlWorldDrawerTest, TheVignetteDarkensTheEdgesTowardsItsColour) {
    // A camera that clears to white and draws nothing gives an even picture, so whatever is darker
    // in it comes from the vignette.
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color(1, 1, 1, 1);
    auto* post = camera->gameObject()->AddComponent<PostProcess>();
    post->vignetteRadius = 0.45f;
    // With a radius of 0.45 the soft band runs from 0.25 to 0.45 of the image height away from the
    // centre. The middle is untouched, and the corner, at about 0.57, has the full colour.
    post->vignetteSoftness = 0.2f;
    struct Case {
        const char* name;
        Color color;
        Rgb centre, halfway, corner;
    };
    // Halfway through the band a channel lies halfway between the image and the image multiplied
    // by the colour: black takes 255 to 128, while red leaves its own channel at 255 and takes the
    // other two to 128.
    const Case cases[] = {
        {"black", Color(0, 0, 0, 1), {255, 255, 255}, {128, 128, 128}, {0, 0, 0}},
        {"red", Color(1, 0, 0, 1), {255, 255, 255}, {255, 128, 128}, {255, 0, 0}},
        {"white changes nothing", Color(1, 1, 1, 1), {255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        post->vignetteColor = c.color;
        const auto& f = Frame();
        const Rgb centre = At(f, 360, 640), corner = At(f, 2, 2);
        // 0.35 of the image height below the centre: half way through the soft band.
        const Rgb halfway = At(f, 360, 640 + 448);
        EXPECT_TRUE(Near(centre, c.centre.r, c.centre.g, c.centre.b));
        EXPECT_TRUE(Near(corner, c.corner.r, c.corner.g, c.corner.b)) << corner.r << " " << corner.g << " " << corner.b;
        // The band is 0.2 * 1280 = 256 rows high and goes through up to 255 levels, about one
        // level for each row. A small shift of the curve moves the value by several levels, so the
        // tolerance here is wider than that of Near.
        EXPECT_NEAR(halfway.r, c.halfway.r, 12);
        EXPECT_NEAR(halfway.g, c.halfway.g, 12);
        EXPECT_NEAR(halfway.b, c.halfway.b, 12);
    }
}

TEST_F(SdlWorldDrawerTest, ParticlesAreDrawn) {
    GameObject* o = GameObject::Create("Snow");
    auto* ps = o->AddComponent<ParticleSystem>();
    // At 600 a second one step of a sixtieth gives about ten particles, so the first frame already
    // has some. A lifetime of ten seconds keeps them through the frames of the test.
    ps->emissionRate = 600;
    ps->startLifetime = 10;
    ps->startColor = ParticleSystem::StartColor::Fixed(Color(1, 1, 1, 1));
    Frame();
    ASSERT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(Near(At(Frame(), 360, 640), 255, 255, 255)) << "a particle at the object's place";
}

TEST_F(SdlWorldDrawerTest, AClosedMeshShowsItsNearSideAndAnOpenOneBothItsSides) {
    // A box coloured by the way each face looks: red towards the camera,
    // blue away from it, green aside. Leaving out the faces turned away must
    // leave the near face in view, and only a closed mesh may lose them.
    const auto cube = PrimitiveMesh::Create(PrimitiveMesh::Type::Cube);
    auto box = std::make_shared<Mesh>("Box");
    // The lists are copied into a mesh made for this test, so colours can be added without writing
    // to the primitive.
    box->vertices = cube->vertices;
    box->triangles = cube->triangles;
    box->colors.assign(box->vertices.size(), Color(0, 1, 0, 1));
    // Three indices make a triangle, and the cross product of two of its edges tells which way it
    // looks. For corners (-0.5, -0.5), (-0.5, 0.5) and (0.5, 0.5) the edges are (0, 1) and (1, 1),
    // z comes to 0 * 1 - 1 * 1 = -1, and the face looks towards the camera.
    for (size_t t = 0; t + 2 < box->triangles.size(); t += 3) {
        const Vector3& a = box->vertices[static_cast<size_t>(box->triangles[t])];
        const Vector3 n = Vector3::Cross(box->vertices[static_cast<size_t>(box->triangles[t + 1])] - a,
                                         box->vertices[static_cast<size_t>(box->triangles[t + 2])] - a);
        const Color face = std::abs(n.z) < 1e-4f ? Color(0, 1, 0, 1) : n.z < 0 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
        // Colours belong to corners and not to triangles. This works as long as faces that look
        // different ways have corners of their own, because a shared one would keep the colour of
        // the face handled last.
        for (int k = 0; k < 3; ++k) box->colors[static_cast<size_t>(box->triangles[t + k])] = face;
    }
    GameObject* o = GameObject::Create("Box");
    o->transform()->SetPosition(Vector3(-1.5f, 0, 0));
    // Two units deep around z = 0, so the near face lies at z = -1, where the probe below looks
    // for red. Blue there would mean that the far face was painted over it or the near one left
    // out.
    o->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = box;
    r->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
    // A plate turned to show the camera its back.
    Transform* plate = Quad("Back", 2, "Custom/ConstantShaderNonMask", Color(1, 1, 0, 1))->transform();
    plate->SetPosition(Vector3(1.5f, 0, 0));
    // Half a turn about the upright axis keeps the plate in its place but reverses the order in
    // which its corners run on the screen. A drawer that left out such triangles for open meshes
    // too would leave black here.
    plate->SetLocalRotation(Quaternion::Euler(Vector3(0, 180, 0)));
    const auto& f = Frame();
    // Turns a point of the world into the pixel it is drawn at, with y turned over because the
    // picture's rows run from the top.
    auto at = [&](const Vector3& world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return At(f, static_cast<int>(s.x), 1280 - static_cast<int>(s.y));
    };
    const Rgb near = at(Vector3(-1.5f, 0, -1));
    EXPECT_TRUE(Near(near, 255, 0, 0)) << near.r << " " << near.g << " " << near.b;
    EXPECT_TRUE(Near(at(Vector3(1.5f, 0, 0)), 255, 255, 0)) << "the plate's front";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A plain quad two units wide, in one colour.
MeshRenderer* ColouredQuad(const char* name, GameObject* parent, const Vector3& at, const Color& c) {
    // A free function, so that the tests below can use it in tables and lambdas. The position is
    // relative to the parent, and a null parent makes a root. Under another of these quads both
    // position and size are doubled once more by the parent's scale of 2.
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalScale(Vector3(2, 2, 1));
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveMesh::Create(PrimitiveMesh::Type::Quad);
    r->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
    r->material()->SetColor(c);
    return r;
}

// Four pixels of one colour.
std::vector<uint8_t> Pixels(const Color& c) {
    // Makes 16 pixels of four bytes, 64 bytes in all, which fills the 4 x 4 textures of the tests
    // below. Channels are rounded to the nearest level, so 0.5 becomes 128.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i)
        for (float v : {c.r, c.g, c.b, c.a}) rgba.push_back(static_cast<uint8_t>(std::lround(v * 255.0f)));
    return rgba;
}

// Within a mesh the farther triangles are painted first, and of triangles
// as far away the one listed first, whether the mesh has few triangles or many.
TEST_F(SdlWorldDrawerTest, AMeshPaintsItsFartherTrianglesFirstAndEqualOnesInTheirOrder) {
    // The two cases differ in the number of triangles to sort, 10 against 50, and not in what can
    // be seen.
    struct Case {
        const char* What;
        int Fillers;  // triangles of no area, besides the quads
    };
    for (const Case& c : std::vector<Case>{{"few triangles", 0}, {"many triangles", 40}}) {
        SCOPED_TRACE(c.What);
        Headless::Reset();
        AddCamera();
        auto mesh = std::make_shared<Mesh>("Layers");
        // Adds a square with four corners of its own and two triangles. The indices count from
        // base, the number of corners already there, so squares added earlier are left alone.
        auto quad = [&](float x, float z, float half, const Color& color) {
            const int base = static_cast<int>(mesh->vertices.size());
            mesh->vertices.insert(mesh->vertices.end(), {Vector3(x - half, -half, z), Vector3(x - half, half, z),
                                                         Vector3(x + half, half, z), Vector3(x + half, -half, z)});
            mesh->colors.insert(mesh->colors.end(), 4, color);
            mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        };
        // Listed nearest first.
        quad(-1.5f, -1, 0.3f, Color(1, 0, 0, 1));
        quad(-1.5f, 0, 0.6f, Color(0, 1, 0, 1));
        quad(-1.5f, 1, 1.0f, Color(0, 0, 1, 1));
        // Two as far away at the same place: the one listed last shows.
        quad(1.5f, 0, 0.6f, Color(1, 1, 0, 1));
        quad(1.5f, 0, 0.6f, Color(0, 1, 1, 1));
        for (int i = 0; i < c.Fillers; ++i) {
            const int base = static_cast<int>(mesh->vertices.size());
            // The depths run from -3 to 3, on both sides of the quads' depths, so the fillers are
            // sorted in among them. Their three corners coincide, so they paint nothing.
            const Vector3 p(0, 2.5f, static_cast<float>(i % 7) - 3.0f);
            mesh->vertices.insert(mesh->vertices.end(), {p, p, p});
            mesh->colors.insert(mesh->colors.end(), 3, Color(1, 1, 1, 1));
            mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2});
        }
        auto* r = GameObject::Create("Layers")->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
        const auto& f = Frame();
        auto at = [&](float x) {
            const Vector3 s = camera->WorldToScreenPoint(Vector3(x, 0, 0));
            return At(f, static_cast<int>(s.x), 640);
        };
        // The three probes go outwards from the shared centre. The first lies on all three
        // squares, the second 0.45 away is past the red one's 0.3, and the third 0.85 away is past
        // the green one's 0.6. The slight shift that perspective gives the near and far squares
        // does not reach a probe.
        EXPECT_TRUE(Near(at(-1.5f), 255, 0, 0));
        EXPECT_TRUE(Near(at(-1.5f + 0.45f), 0, 255, 0));
        EXPECT_TRUE(Near(at(-1.5f + 0.85f), 0, 0, 255));
        EXPECT_TRUE(Near(at(1.5f), 0, 255, 255));
    }
}

// A mesh's triangles are sorted from where last frame's order left them: a
// cloud of overlapping quads seen by a camera going round it, a little or a
// long way each frame, paints as a drawer that sorts them afresh.
TEST_F(SdlWorldDrawerTest, AMeshSortedFromLastFramesOrderPaintsAsOneSortedAfresh) {
    Headless::Reset();
    AddCamera();
    auto mesh = std::make_shared<Mesh>("Cloud");
    // Remainders scatter the forty quads in the same way on every run: centres lie within 1 unit
    // across, 0.9 upwards and 0.8 in depth. For i = 1 they give (-1 * 0.2, -5 * 0.15, 4 * 0.1) =
    // (-0.2, -0.75, 0.4). The quads are one unit wide, so many overlap.
    for (int i = 0; i < 40; ++i) {
        const Vector3 c(static_cast<float>((i * 37) % 11 - 5) * 0.2f, static_cast<float>((i * 53) % 13 - 6) * 0.15f,
                        static_cast<float>((i * 29) % 17 - 8) * 0.1f);
        const int base = static_cast<int>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {c + Vector3(-0.5f, -0.5f, 0), c + Vector3(-0.5f, 0.5f, 0),
                                                     c + Vector3(0.5f, 0.5f, 0), c + Vector3(0.5f, -0.5f, 0)});
        // The remainders by 5, 7 and 3 repeat together only after 105 quads, so the forty colours
        // all differ and two quads painted in the wrong order change the picture.
        mesh->colors.insert(mesh->colors.end(), 4,
                            Color(static_cast<float>(i % 5) / 4, static_cast<float>(i % 7) / 6,
                                  static_cast<float>(i % 3) / 2, 1));
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto* r = GameObject::Create("Cloud")->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
    float angle = 20.0f;
    // Leaves an order of the triangles behind, from which the first frame of the loop starts its
    // sort.
    Frame();
    // Steps below a degree leave the order nearly as it was, while 50 and 130 degrees turn much of
    // it round. Small and large steps alternate, so a small one also starts from the order that a
    // large one left.
    for (float step : {0.5f, 1.0f, 50.0f, 2.0f, 130.0f, 0.25f}) {
        SCOPED_TRACE(step);
        angle += step;
        const Quaternion turn = Quaternion::AngleAxis(angle, Vector3(0.2f, 1, 0).Normalized());
        camera->transform()->SetRotation(turn);
        // The same turn is applied to the camera's direction and to its place ten units back, so
        // it goes round the origin and keeps looking at the cloud.
        camera->transform()->SetPosition(turn * Vector3(0, 0, -10));
        // Copied out, since the picture is needed after the next frame has been captured.
        const std::vector<uint8_t> kept = Frame().rgba;
        // Without its kept order the drawer has to sort from the mesh's own list, at the very same
        // view.
        backend.WorldDrawer().Forget();
        EXPECT_TRUE(Frame().rgba == kept);
    }
}

// While nothing of the world changes its picture is kept and copied; any of
// these changes shows in the very next frame.
TEST_F(SdlWorldDrawerTest, AKeptWorldPictureGivesWayToAnyChangeInTheNextFrame) {
    // Handles to the parts of the scene that a change may touch. The camera is not among them
    // because the fixture holds it.
    struct Scene {
        MeshRenderer* quad;
        SpriteRenderer* sprite;
        GameObject* mask;
    };
    struct Case {
        const char* What;
        std::function<void(Scene&)> Change;
        Vector3 Probe;
        Rgb Before, After;
    };
    // Gives the texture real pixels, unlike the plate without art used further up, so that a test
    // can redraw them. At 100 pixels to the unit the sprite is one unit wide.
    auto plate = [](const char* path, const Color& c) {
        auto texture = std::make_shared<Texture>(path, 4, 4, c);
        texture->SetPixels(4, 4, Pixels(c));
        return std::make_shared<Sprite>(path, texture, Vector2(100, 100));
    };
    // A red quad in the middle, a white sprite above it, a green masked quad under its mask below.
    const Vector3 centre(0, 0, 0), right(2.5f, 0, 0), above(0, 2.5f, 0), below(0, -2.5f, 0);
    const std::vector<Case> cases = {
        {"the camera moves",
         [this](Scene&) { camera->transform()->SetPosition(Vector3(-2.5f, 0, -10)); }, centre, {255, 0, 0},
         {0, 0, 0}},
        {"the camera's background changes", [this](Scene&) { camera->backgroundColor = Color(0, 0, 1, 1); },
         right, {0, 0, 0}, {0, 0, 255}},
        {"a mesh's object moves", [right](Scene& s) { s.quad->transform()->SetPosition(right); }, right, {0, 0, 0},
         {255, 0, 0}},
        {"a material's colour changes", [](Scene& s) { s.quad->material()->SetColor(Color(0, 0, 1, 1)); }, centre,
         {255, 0, 0}, {0, 0, 255}},
        {"a material's shader is swapped for a masked one (no mask over it)",
         [](Scene& s) { s.quad->material()->SetShaderName("Custom/ConstantShader"); }, centre, {255, 0, 0},
         {0, 0, 0}},
        {"a mesh's lists are given new lengths",
         [right](Scene& s) {
             // The cube's offset is 2.5 / 1.5 in the mesh, which the object's scale of 1.5 brings
             // back to x = 2.5. The lists go into the same mesh object, so just their contents and
             // lengths are new.
             const std::shared_ptr<Mesh> cube =
                 PrimitiveMesh::Combine({{PrimitiveMesh::Type::Cube, right * (1 / 1.5f), {}, Vector3(1, 1, 1)}});
             s.quad->mesh->vertices = cube->vertices;
             s.quad->mesh->triangles = cube->triangles;
         },
         right, {0, 0, 0}, {255, 0, 0}},
        {"a sprite's colour changes", [](Scene& s) { s.sprite->color = Color(0, 1, 0, 1); }, above,
         {255, 255, 255}, {0, 255, 0}},
        {"a sprite's picture is redrawn",
         [](Scene& s) { s.sprite->sprite->GetTexture()->SetPixels(4, 4, Pixels(Color(1, 0, 0, 1))); }, above,
         {255, 255, 255}, {255, 0, 0}},
        {"a sprite is replaced", [&](Scene& s) { s.sprite->sprite = plate("Sprite/blue", Color(0, 0, 1, 1)); },
         above, {255, 255, 255}, {0, 0, 255}},
        {"a mask moves", [](Scene& s) { s.mask->transform()->SetPosition(Vector3(5, -2.5f, 0)); }, below,
         {0, 255, 0}, {0, 0, 0}},
        {"the brightness changes",
         [this](Scene&) { camera->gameObject()->AddComponent<PostProcess>()->brightness = 0.5f; }, centre,
         {255, 0, 0}, {128, 0, 0}},
        {"an object is switched off", [](Scene& s) { s.quad->gameObject()->SetActive(false); }, centre,
         {255, 0, 0}, {0, 0, 0}},
        {"a particle system starts",
         [](Scene&) {
             // The particles start in front of the red quad, and about ten of them appear in the
             // first step. The probe is set at their depth, so they must already show in the frame
             // after the change.
             GameObject* o = GameObject::Create("Sparks");
             o->transform()->SetPosition(Vector3(0, 0, -1));
             auto* ps = o->AddComponent<ParticleSystem>();
             ps->emissionRate = 600;
             ps->startLifetime = 10;
             ps->startColor = ParticleSystem::StartColor::Fixed(Color(1, 1, 1, 1));
         },
         Vector3(0, 0, -1), {255, 0, 0}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Headless::Reset();
        AddCamera();
        // The members are filled in order, so the quad is made before the mask. The sprite is
        // still missing here and is set a few lines below.
        Scene scene{Quad("Quad", 1.5f, "Custom/ConstantShaderNonMask", Color(1, 0, 0, 1)), nullptr, Mask(0)};
        scene.mask->transform()->SetPosition(below);
        Quad("Masked", 1.5f, "Custom/ConstantShader", Color(0, 1, 0, 1))->transform()->SetPosition(below);
        GameObject* s = GameObject::Create("Sprite");
        s->transform()->SetPosition(above);
        scene.sprite = s->AddComponent<SpriteRenderer>();
        scene.sprite->sprite = plate("Sprite/white", Color::White());
        // Worked out before the change, so the same pixel is looked at before and after, even if
        // the camera moves.
        const Vector3 at = camera->WorldToScreenPoint(c.Probe);
        const int x = static_cast<int>(at.x), y = 1280 - static_cast<int>(at.y);
        // The first frames of a standing scene are painted. By the third the drawer has a picture
        // to copy.
        Frame();
        Frame();
        const Rgb before = At(Frame(), x, y);
        // If the picture were still being painted each frame, the change would show in any case
        // and the test would prove nothing about the kept one.
        ASSERT_TRUE(backend.WorldDrawer().Copied()) << "the standing world is copied";
        EXPECT_TRUE(Near(before, c.Before.r, c.Before.g, c.Before.b)) << before.r << "," << before.g << "," << before.b;
        c.Change(scene);
        const Rgb after = At(Frame(), x, y);
        EXPECT_TRUE(Near(after, c.After.r, c.After.g, c.After.b)) << after.r << "," << after.g << "," << after.b;
    }
}

// A new size of the picture shows in the very next frame, not the kept
// picture stretched to it.
TEST_F(SdlWorldDrawerTest, AKeptWorldIsPaintedAgainAtANewPictureSize) {
    Quad("Quad", 1.5f, "Custom/ConstantShaderNonMask", Color(1, 0, 0, 1));
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(backend.WorldDrawer().Copied());
    // The height of the view stays 2 * 5.77 units but now has 720 rows, so a unit shrinks from
    // about 111 pixels to about 62.
    Screen::SetResolution(720, 720, false, 60);
    const auto& f = Frame();
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 720);
    // Just beside the quad's side at the new shape (inside it at the old one).
    const Vector3 beside = camera->WorldToScreenPoint(Vector3(1.0f, 0, 0));
    EXPECT_TRUE(Near(At(f, 360, 360), 255, 0, 0));
    EXPECT_TRUE(Near(At(f, static_cast<int>(beside.x), 360), 0, 0, 0));
    // Kept again at that size, inside the window's bars.
    Frame();
    const std::vector<uint8_t> painted = Frame().rgba;
    const auto& copied = Frame();
    ASSERT_TRUE(backend.WorldDrawer().Copied());
    // The copy has to land exactly where the picture was painted within the window. Comparing the
    // bytes finds even a shift by one pixel.
    EXPECT_EQ(copied.rgba, painted);
}

// What is painted over the kept picture every frame (live particles) and the
// copy itself come to the same pixels as the whole world painted.
TEST_F(SdlWorldDrawerTest, ACopiedWorldWithParticlesOverItEqualsItPainted) {
    Quad("Quad", 3, "Custom/ConstantShaderNonMask", Color(1, 0, 0, 1));
    GameObject* near = Quad("Near", 1, "Custom/ConstantShaderNonMask", Color(0, 0, 1, 1))->gameObject();
    near->transform()->SetPosition(Vector3(0.5f, 0, -2));
    GameObject* o = GameObject::Create("Sparks");
    // The particles are at z = -1, between the red quad at 0 and the blue one at -2. Painting them
    // over a kept picture must therefore still leave the blue quad in front of them.
    o->transform()->SetPosition(Vector3(0, 0, -1));
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 600;
    ps->startLifetime = 10;
    ps->startVelocity = Vector3(0.5f, 0.5f, 0);
    ps->startColor = ParticleSystem::StartColor::Fixed(Color(1, 1, 1, 1));
    // The vignette works on the finished image, particles included, so the copying path has to
    // apply it to the same content as the painting path.
    camera->gameObject()->AddComponent<PostProcess>()->vignetteColor = Color(0.2f, 0.2f, 0.2f, 1);
    for (int i = 0; i < 3; ++i) Frame();
    // DrawStill draws the scene as it stands. A step of time between the two pictures would move
    // the particles and make them differ for that reason alone.
    const std::optional<SdlPixels> copied = backend.DrawStill();
    ASSERT_TRUE(backend.WorldDrawer().Copied());
    // A camera that draws nothing changes the frame's key, not its picture.
    Camera* idle = GameObject::Create("Idle")->AddComponent<Camera>();
    // With no layer to draw and nothing to clear, this camera adds no pixel, yet the set of
    // cameras is no longer the one the kept picture was made for. The drawer then paints the whole
    // world at the same moment in time.
    idle->cullingMask = 0;
    idle->clearFlags = Camera::ClearFlags::Nothing;
    idle->depth = 5;
    const std::optional<SdlPixels> painted = backend.DrawStill();
    // Makes sure that the second picture took the other path, or the comparison would set a copy
    // against a copy.
    ASSERT_FALSE(backend.WorldDrawer().Copied());
    ASSERT_TRUE(copied && painted);
    EXPECT_EQ(copied->rgba, painted->rgba);
}

// A sky around the camera that turns every frame paints the same picture
// (the whole image in its colour), so the world stays kept.
TEST_F(SdlWorldDrawerTest, ASkyTurningAroundTheCameraKeepsTheWorldKept) {
    MeshRenderer* sky = Quad("Sky", 1, "Custom/ConstantShaderNonMask", Color(0, 0, 1, 1));
    sky->mesh = PrimitiveMesh::Create(PrimitiveMesh::Type::Sphere);
    // Mirrored, so its inside faces the camera.
    sky->transform()->SetLocalScale(Vector3(-60, 60, 60));
    // Centred on the camera, so that turning the sphere about its own middle leaves the camera
    // inside and the picture full of its one colour.
    sky->transform()->SetPosition(Vector3(0, 0, -10));
    // Sorted ahead of the quad, so the sky is painted first and the quad stays in view.
    sky->SetSortingOrder(-1);
    Quad("Quad", 1.5f, "Custom/ConstantShaderNonMask", Color(1, 0, 0, 1));
    float angle = 0.0f;
    auto turn = [&] {
        angle += 1.0f;
        sky->transform()->SetRotation(Quaternion::AngleAxis(angle, Vector3(0, 1, 0)));
    };
    // The sky turns before every frame, so the world never stands still in the strict sense while
    // the drawer builds up its kept picture.
    for (int i = 0; i < 3; ++i) {
        turn();
        Frame();
    }
    turn();
    const auto& f = Frame();
    EXPECT_TRUE(Near(At(f, 5, 5), 0, 0, 255)) << "the sky shows";
    EXPECT_TRUE(Near(At(f, 360, 640), 255, 0, 0));
    // The sky has turned by another degree since the frame before, and still the picture was
    // copied.
    EXPECT_TRUE(backend.WorldDrawer().Copied());
    // Turned once more, so the copied picture below belongs to an angle at which it was not
    // painted. The painting that follows is made at the same angle and must be equal byte for
    // byte.
    turn();
    const std::optional<SdlPixels> copied = backend.DrawStill();
    ASSERT_TRUE(backend.WorldDrawer().Copied());
    Camera* idle = GameObject::Create("Idle")->AddComponent<Camera>();
    idle->cullingMask = 0;
    idle->clearFlags = Camera::ClearFlags::Nothing;
    const std::optional<SdlPixels> painted = backend.DrawStill();
    ASSERT_FALSE(backend.WorldDrawer().Copied());
    ASSERT_TRUE(copied && painted);
    EXPECT_EQ(copied->rgba, painted->rgba);
}

// A backdrop that moves every frame keeps the world kept only while it
// paints every pixel: one that leaves the first or the last row bare has the
// world painted again.
TEST_F(SdlWorldDrawerTest, AMovingBackdropKeepsTheWorldKeptOnlyWhileItCoversEveryRow) {
    // Top and Bottom are the rows between which the backdrop is laid. A GapTop above 0 splits it
    // in two, and the band from GapTop to GapBottom stays free.
    struct Case {
        const char* What;
        float Top, Bottom;  // rows of the image, top down
        bool Kept;
        // The rows between the backdrop's two halves, when it is split.
        float GapTop = 0.0f, GapBottom = 0.0f;
    };
    // The image has rows 0 to 1279, so -50 to 1330 overshoots it by 50 on both sides. A top of 1.0
    // leaves row 0 bare and a bottom of 1279.0 leaves the last. The gap from 700.2 to 700.8 is
    // less than a row high but holds the middle of row 700, at 700.5.
    const std::vector<Case> cases = {
        {"it covers the image", -50.0f, 1330.0f, true},
        {"the first row is bare", 1.0f, 1330.0f, false},
        {"the last row is bare", -50.0f, 1279.0f, false},
        {"a row in the middle is bare", -50.0f, 1330.0f, false, 700.2f, 700.8f},
        {"its halves meet", -50.0f, 1330.0f, true, 700.2f, 700.2f},
    };
    // Where a point of the image lies on the plane 10 units before the camera.
    const float slope = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    // Runs the projection backwards for the plane z = 0. Row 0 gives y = 5.77, row 640 gives 0,
    // and column 0 gives x = -5.77 * 720 / 1280 = -3.25. A mesh can so be laid out by the rows it
    // should cover.
    auto at = [&](float x, float y) {
        return Vector3((2.0f * x / 720.0f - 1.0f) * slope * 720.0f / 1280.0f, (1.0f - 2.0f * y / 1280.0f) * slope, 0);
    };
    // Proved on the drawing thread alone and with its rows shared out.
    ForkJoin one(1), three(3);
    for (const Case& c : cases)
        for (ForkJoin* group : {&one, &three}) {
            SCOPED_TRACE(std::string(c.What) + (group == &one ? ", one thread" : ", three threads"));
            Headless::Reset();
            AddCamera();
            // Drops what was kept from the case before, whose backdrop may have been found to
            // cover the image.
            backend.WorldDrawer().Forget();
            // The second number sets how many items a frame needs before its planning is shared
            // out. With 1 even these two meshes go to the group.
            backend.WorldDrawer().PlanOn(*group, 1);
            MeshRenderer* backdrop = Quad("Backdrop", 1, "Custom/ConstantShaderNonMask", Color(0, 0, 1, 1));
            if (c.GapTop > 0.0f) {
                // Corners 0 to 3 are the upper half and 4 to 7 the lower. The halves share no
                // corner, so where they meet at 700.2 the drawer has to find the rows covered by
                // two separate pieces.
                backdrop->mesh->vertices = {at(-50, c.GapTop),    at(-50, c.Top),       at(770, c.Top),
                                            at(770, c.GapTop),    at(-50, c.Bottom),    at(-50, c.GapBottom),
                                            at(770, c.GapBottom), at(770, c.Bottom)};
                backdrop->mesh->triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
            } else {
                backdrop->mesh->vertices = {at(-50, c.Bottom), at(-50, c.Top), at(770, c.Top), at(770, c.Bottom)};
                backdrop->mesh->triangles = {0, 1, 2, 0, 2, 3};
            }
            backdrop->SetSortingOrder(-1);
            Quad("Quad", 1.5f, "Custom/ConstantShaderNonMask", Color(1, 0, 0, 1));
            for (int i = 1; i <= 4; ++i) {
                // Moves the backdrop by about a tenth of a pixel each frame. The scene is thus
                // never the same as before, while the 50 columns to spare on either side keep the
                // full width covered.
                backdrop->transform()->SetPosition(Vector3(0.001f * static_cast<float>(i), 0, 0));
                const auto& f = Frame();
                // Row 100 is far above the red quad, which reaches about 83 rows from the middle.
                EXPECT_TRUE(Near(At(f, 360, 100), 0, 0, 255)) << "the backdrop shows";
            }
            // Looked at after the fourth frame, by which time a world that can be kept is being
            // copied.
            EXPECT_EQ(backend.WorldDrawer().Copied(), c.Kept);
        }
}

// Whatever the window held before a frame, every pixel the world leaves bare
// shows black: cleared under what the world paints, or by the window when
// the world does not cover the output (the bars of a wider window).
TEST_F(SdlWorldDrawerTest, WhatTheWorldLeavesBareIsBlackWhateverWasThere) {
    // The output is as wide as OutputWidth while the picture stays 720 wide. At 1000 that leaves
    // 140 columns of bar on each side.
    struct Case {
        const char* What;
        std::function<void()> Add;
        int OutputWidth;  // the window's pixels across
        Rgb Middle;       // the picture's centre, bare but for what was added
        // The last frames are copies of the kept world (the first two are painted).
        bool Kept = true;
        int BareBlue = 0;  // what the camera's clear leaves in the corners and edges
    };
    // A white sprite one unit wide, with a sorting order that places it before or among the
    // meshes. The cases need both, because what is painted first decides what lies under the bare
    // pixels.
    auto sprite = [](const char* name, const Vector3& at, int order) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        auto texture = std::make_shared<Texture>("Sprite/white", 4, 4, Color::White());
        texture->SetPixels(4, 4, Pixels(Color::White()));
        r->sprite = std::make_shared<Sprite>("Sprite/white", texture, Vector2(100, 100));
        r->SetSortingOrder(order);
    };
    const std::vector<Case> cases = {
        {"only a quad aside", [] {}, 720, {0, 0, 0}},
        {"a see-through quad over the bare middle",
         [this] { Quad("Glass", 1.5f, "Custom/ConstantShaderWithAlphaNonMask", Color(1, 0, 0, 0.5f)); }, 720,
         {128, 0, 0}},
        {"a sprite painted before the meshes", [&] { sprite("First", Vector3(0, 2.5f, 0), -1); }, 720, {0, 0, 0}},
        {"a sprite between meshes over the middle",
         [&] {
             sprite("Between", Vector3(0, 0, 0), 0);
             // Stands nearer than the sprite and off in a corner. The meshes are thereby painted
             // partly before and partly after the sprite, without covering the probe in the
             // middle.
             Quad("Near", 1, "Custom/ConstantShaderNonMask", Color(0, 0, 1, 1))->transform()->SetPosition(
                 Vector3(-2.5f, 2.5f, -1));
         },
         720, {255, 255, 255}},
        {"a camera drawing into a texture first",
         [this] {
             // This camera draws green into a texture of its own before the main one draws. None
             // of the green may reach the window, and a world with such a camera is expected to be
             // painted anew in each frame.
             Camera* taken = GameObject::Create("Taken")->AddComponent<Camera>();
             taken->depth = -1;
             taken->backgroundColor = Color(0, 1, 0, 1);
             taken->targetTexture = std::make_shared<RenderTexture>(64, 64);
         },
         720, {0, 0, 0}, false},
        {"the camera clears to blue", [this] { camera->clearFlags = Camera::ClearFlags::SolidColor; }, 720,
         {0, 0, 255}, true, 255},
        {"a wider window", [] {}, 1000, {0, 0, 0}},
        {"a wider window, a see-through quad",
         [this] { Quad("Glass", 1.5f, "Custom/ConstantShaderWithAlphaNonMask", Color(1, 0, 0, 0.5f)); }, 1000,
         {128, 0, 0}},
    };
    SDL_Window* window = backend.Window().Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Headless::Reset();
        AddCamera();
        // With Nothing the camera does not use its blue background. Blue in a picture whose case
        // does not ask for it would mean that a clear was done after all.
        camera->clearFlags = Camera::ClearFlags::Nothing;
        camera->backgroundColor = Color(0, 0, 1, 1);
        // The quad covers x from 1.05 to 2.55 and so leaves the middle free for what the case
        // adds.
        Quad("Aside", 1.5f, "Custom/ConstantShaderNonMask", Color(1, 0, 0, 1))->transform()->SetPosition(
            Vector3(1.8f, 0, 0));
        c.Add();
        SDL_SetWindowSize(window, c.OutputWidth, 1280);
        const Vector3 aside = camera->WorldToScreenPoint(Vector3(1.8f, 0, 0));
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            // What an earlier picture left in the window's pixels.
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            ASSERT_NE(surface, nullptr);
            // White is the colour that the checks below would notice wherever an old pixel is left
            // standing.
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
            const auto& f = Frame();
            ASSERT_EQ(f.width, 720);
            // The corner is near the bottom left, which none of the added objects reaches.
            const Rgb middle = At(f, 360, 640), corner = At(f, 2, 1277);
            EXPECT_TRUE(Near(middle, c.Middle.r, c.Middle.g, c.Middle.b))
                << middle.r << "," << middle.g << "," << middle.b;
            EXPECT_TRUE(Near(corner, 0, 0, c.BareBlue)) << corner.r << "," << corner.g << "," << corner.b;
            EXPECT_TRUE(Near(At(f, static_cast<int>(aside.x), 640), 255, 0, 0)) << "the quad aside shows";
            surface = SDL_GetWindowSurface(window);
            // Reads the window itself and not the captured picture, at the first and last column.
            // In a wide window these lie in the bars, which the picture does not contain.
            for (int x : {0, surface->w - 1}) {
                Uint8 r = 0, g = 0, b = 0;
                // The pitch is the length of a row in bytes. Divided by 4 it counts pixels of 32
                // bits, so the index is that of row 640.
                SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[640 * surface->pitch / 4 + x], surface->format,
                           &r, &g, &b);
                // In the bars there is no camera to clear to blue, so they are black in any case.
                // Without bars the edge belongs to the picture and shows what the camera cleared
                // it to.
                const int edge = c.OutputWidth > 720 ? 0 : c.BareBlue;
                EXPECT_TRUE(r == 0 && g == 0 && b == edge) << "the output's edge " << x << ": " << int{r} << ","
                                                           << int{g} << "," << int{b};
            }
        }
        // Checked after the fourth frame, so the loop has looked at painted frames as well as,
        // where the world is kept, copied ones.
        EXPECT_EQ(backend.WorldDrawer().Copied(), c.Kept);
    }
    SDL_SetWindowSize(window, 720, 1280);
}

// The meshes of a frame may be planned over several threads: a walk through
// a field of meshes, with any of these changes on the way, paints the same
// frames and keeps the same ones as planning on the drawing thread alone.
TEST_F(SdlWorldDrawerTest, PlanningOverSeveralThreadsPaintsWhatOneThreadPaints) {
    // The objects the changes work on. The tiles are listed row by row from the bottom left, nine
    // to a row, so index 40 is the tile at x = 0, y = -2 of the grid.
    struct Scene {
        std::vector<MeshRenderer*> tiles;
        MeshRenderer* cube;
        MeshRenderer* sky;
        MeshRenderer* masked;
    };
    struct Case {
        const char* What;
        // Made before each of the frames after the standing ones.
        std::function<void(Scene&, int frame)> Change;
        // Whether the last frame differs from the standing one.
        bool Shows = true;
    };
    const std::vector<Case> cases = {
        {"the camera walks",
         [this](Scene&, int f) { camera->transform()->SetPosition(Vector3(0.05f * f, 0.1f * f, -10)); }},
        {"the camera turns",
         [this](Scene&, int f) {
             camera->transform()->SetRotation(Quaternion::AngleAxis(4.0f * f, Vector3(0.3f, 1, 0).Normalized()));
         }},
        {"the camera walks and the brightness changes",
         [this](Scene&, int f) {
             camera->transform()->SetPosition(Vector3(0, -0.1f * f, -10));
             // The component is already on the camera when the frames begin, so this changes a
             // value of the effect and does not add one.
             camera->gameObject()->GetComponent<PostProcess>()->brightness = 1.0f - 0.1f * f;
         }},
        {"tiles change colour, one at a time", [](Scene& s, int f) {
             // Takes tiles 7, 14 and 21 of the 117.
             s.tiles[static_cast<size_t>(f * 7)]->material()->SetColor(Color(0, 0, 1, 1));
         }},
        {"a tile's shader turns masked",
         [](Scene& s, int f) { s.tiles[static_cast<size_t>(f)]->material()->SetShaderName("Custom/ConstantShader"); }},
        {"meshes are given new lists",
         [](Scene& s, int f) {
             const std::shared_ptr<Mesh> cube = PrimitiveMesh::Create(PrimitiveMesh::Type::Cube);
             // Tiles 3, 6 and 9 get another mesh, while the combined mesh below keeps its object
             // and grows by a corner that no triangle uses. The first must change the picture, the
             // second changes lengths alone.
             s.tiles[static_cast<size_t>(f * 3)]->mesh = cube;
             s.cube->mesh->vertices.push_back(Vector3(0, 0, 0));
         }},
        {"a model goes missing", [](Scene& s, int f) {
             // Done in the first of the three frames and then left. The mesh has a name and no
             // triangles, and stands in for the tile near the middle.
             if (f == 1) s.tiles[40]->mesh = std::make_shared<Mesh>("Model/gone");
         }},
        {"tiles move and are switched off",
         [](Scene& s, int f) {
             s.tiles[10]->transform()->SetPosition(Vector3(0.1f * f, 0, -1));
             s.tiles[static_cast<size_t>(20 + f)]->gameObject()->SetActive(false);
         }},
        {"meshes are added", [](Scene& s, int f) {
             // The new object shares the mesh of the first tile, so two renderers with different
             // colours and places are planned from one mesh, perhaps on different threads.
             MeshRenderer* r = s.tiles.front();
             GameObject* o = GameObject::Create("Added");
             o->transform()->SetPosition(Vector3(-1 + 0.3f * f, 1, -2));
             o->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
             auto* added = o->AddComponent<MeshRenderer>();
             added->mesh = r->mesh;
             added->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
             added->material()->SetColor(Color(1, 1, 1, 1));
         }},
        {"the sky turns around the standing camera",
         [](Scene& s, int f) { s.sky->transform()->SetRotation(Quaternion::AngleAxis(2.0f * f, Vector3(0, 1, 0))); },
         false},
        {"the picture changes its size", [](Scene&, int f) {
             // In the second frame, so the run has one frame of the old size before the change and
             // one after it at the new size.
             if (f == 2) Screen::SetResolution(720, 720, false, 60);
         }},
        {"renderers lose their mesh and get one back",
         [](Scene& s, int f) {
             // Tiles 31, 32 and 33 lose their meshes one after another. In the last frame the
             // first of them gets one back, the mesh of another tile.
             s.tiles[static_cast<size_t>(30 + f)]->mesh = nullptr;
             if (f == 3) s.tiles[31]->mesh = s.tiles[0]->mesh;
         }},
        // The items a camera lists are kept while the renderers that show and their layers stand.
        {"tiles change layer, and the camera's layers change",
         [this](Scene& s, int f) {
             s.tiles[static_cast<size_t>(5 + f)]->gameObject()->SetLayer(3);
             // Tiles 6 and 7 are in layer 3 by now and vanish together. In the next frame tile 8
             // moves into the hidden layer, and the mask also drops layer 5, which holds nothing:
             // the mask differs but hides no more for it.
             if (f == 2) camera->cullingMask = ~(1u << 3);
             if (f == 3) camera->cullingMask = ~((1u << 3) | (1u << 5));
         }},
        {"the camera is switched off for a frame while tiles move",
         [this](Scene& s, int f) {
             // Tile 2 moves while no camera draws the world. The next frame, with the camera on
             // again, must show that move as well as its own.
             camera->SetEnabled(f != 2);
             s.tiles[static_cast<size_t>(f)]->transform()->SetPosition(Vector3(0.2f * f, 0.3f, -1));
         }},
        {"meshes are scaled into view and out of it",
         [](Scene& s, int f) {
             s.tiles[0]->transform()->SetLocalScale(Vector3(1.0f + 4.0f * f, 1, 1));
             // At x = 6.5 and beyond, the combined mesh is outside the view, whose side lies at
             // about 3.25, while the first tile grows to 5, 9 and 13 units across.
             s.cube->transform()->SetPosition(Vector3(0.5f + 6.0f * f, -0.5f, -2));
         }},
    };
    ForkJoin one(1), three(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // One thread; three sharing out even a frame of few items; three
        // with more threads than items to share, so the drawing thread plans them.
        constexpr int kRuns = 3;
        // One list of pictures and one of copy flags for each run, holding the standing frame
        // first and then the three changed ones.
        std::vector<std::vector<uint8_t>> pictures[kRuns];
        std::vector<bool> copied[kRuns];
        for (int run = 0; run < kRuns; ++run) {
            Headless::Reset();
            // The case that changes the size leaves the screen square, which would carry over into
            // the next run and the next case.
            Screen::SetResolution(720, 1280, false, 60);
            AddCamera();
            camera->gameObject()->AddComponent<PostProcess>();
            // Nothing kept from the run before may help or disturb this one, since the runs are to
            // be compared from the same start.
            backend.WorldDrawer().Forget();
            // The runs are one thread, three threads with a limit of 1 item, and three threads
            // with a limit that no frame here reaches.
            backend.WorldDrawer().PlanOn(run == 0 ? one : three, run == 2 ? 1000000 : 1);
            Scene scene{};
            // Tiles across the view, some of them two-coloured by their corners.
            for (int y = -6; y <= 6; ++y)
                for (int x = -4; x <= 4; ++x) {
                    const Color colour((x + 4) / 8.0f, (y + 6) / 12.0f, 0.5f, 1);
                    MeshRenderer* tile = Quad("Tile", 0.9f, "Custom/ConstantShaderNonMask", colour);
                    // Tiles are 0.9 wide at a spacing of 0.8, so neighbours overlap by a tenth.
                    // Their depths run from -0.2 to 0.2, as the remainder of a negative sum is
                    // negative, so the order of painting shows at the overlaps.
                    tile->transform()->SetPosition(Vector3(0.8f * x, 0.8f * y, 0.1f * ((x + y) % 3)));
                    if ((x + y) % 4 == 0) {
                        tile->mesh->colors.assign(tile->mesh->vertices.size(), Color(1, 1, 1, 1));
                        // One corner differs from the rest, so the tile has a colour that runs
                        // across it instead of a single one.
                        tile->mesh->colors.front() = Color(0.2f, 1, 1, 1);
                    }
                    scene.tiles.push_back(tile);
                }
            scene.cube = Quad("Cube", 1.2f, "Custom/ConstantShaderNonMask", Color(1, 0.5f, 0, 1));
            scene.cube->mesh = PrimitiveMesh::Combine({{PrimitiveMesh::Type::Cube, {}, {}, Vector3(1, 1, 1)},
                                                      {PrimitiveMesh::Type::Sphere, Vector3(0, 0.8f, 0), {}}});
            // The combined mesh has two sub-meshes and Quad gives one material, so the second is
            // added here at index 1.
            scene.cube->materials.push_back(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
            scene.cube->materials.back()->SetColor(Color(0, 1, 0.5f, 1));
            scene.cube->transform()->SetPosition(Vector3(0.5f, -0.5f, -2));
            scene.cube->transform()->SetRotation(Quaternion::AngleAxis(30, Vector3(1, 1, 0).Normalized()));
            scene.masked = Quad("Masked", 1.5f, "Custom/ConstantShader", Color(1, 1, 0, 1));
            scene.masked->transform()->SetPosition(Vector3(-1, 2, -1));
            // The mask covers x from -2.5 to -0.5 and the masked quad reaches -0.25, so a strip of
            // the quad has to be cut away.
            Mask(-1)->transform()->SetPosition(Vector3(-1.5f, 2, -1));
            scene.sky = Quad("Sky", 1, "Custom/ConstantShaderNonMask", Color(0.1f, 0.1f, 0.3f, 1));
            scene.sky->mesh = PrimitiveMesh::Create(PrimitiveMesh::Type::Sphere);
            scene.sky->transform()->SetLocalScale(Vector3(-60, 60, 60));
            scene.sky->transform()->SetPosition(Vector3(0, 0, -10));
            scene.sky->SetSortingOrder(-1);
            // Two frames are drawn before the first picture is recorded, so that the standing
            // field can already be kept at that point.
            Frame();
            Frame();
            pictures[run].push_back(Frame().rgba);
            copied[run].push_back(backend.WorldDrawer().Copied());
            for (int f = 1; f <= 3; ++f) {
                c.Change(scene, f);
                pictures[run].push_back(Frame().rgba);
                copied[run].push_back(backend.WorldDrawer().Copied());
            }
        }
        // Without a kept standing frame the runs would agree on painting everything and not test
        // the change from kept to painted.
        EXPECT_TRUE(copied[0].front()) << "the standing field is kept";
        // For the turning sky this asks for the opposite: the last picture must equal the standing
        // one.
        EXPECT_EQ(pictures[0].front() != pictures[0].back(), c.Shows) << "the change shows";
        for (int run = 1; run < kRuns; ++run) {
            // Equal pictures are not enough. The runs must also agree, frame by frame, on which
            // ones were copied.
            EXPECT_EQ(copied[run], copied[0]) << "run " << run;
            for (size_t f = 0; f < pictures[0].size(); ++f)
                EXPECT_TRUE(pictures[run][f] == pictures[0][f]) << "run " << run << ", frame " << f << " is the same";
        }
    }
}

// Masked meshes are cut to the masks as the frame is planned, and the
// pieces kept while neither the mesh nor the masks change: through each of
// these histories every frame paints what a drawer that starts afresh each
// frame paints, planned on one thread and shared out over three.
TEST_F(SdlWorldDrawerTest, MaskedMeshesPaintWhatAFreshDrawerPaintsAsTheMasksChange) {
    // The member made holds an object that one step creates and a later step of the same case
    // moves or destroys.
    struct Scene {
        GameObject* mask;
        GameObject* other;
        MeshRenderer* ball;  // many masked triangles
        MeshRenderer* quad;
        MeshRenderer* plain;
        GameObject* made;
    };
    // A case is a history and not a single change, because the pieces kept at one step may be
    // wrongly used at a later one, such as when a mask comes back to where it was.
    struct Case {
        const char* What;
        // One before each frame after the first two.
        std::vector<std::function<void(Scene&)>> Steps;
    };
    // A step that changes nothing. The frame after it can be drawn from pieces cut the frame
    // before.
    const auto still = [](Scene&) {};
    const std::vector<Case> cases = {
        {"a mask moves and comes back",
         {[](Scene& s) { s.mask->transform()->SetPosition(Vector3(-1.5f, 0.5f, 0)); }, still,
          [](Scene& s) { s.mask->transform()->SetPosition(Vector3(0, 0, 0)); }, still}},
        {"a mask is switched off and on again",
         {[](Scene& s) { s.other->SetActive(false); }, still, [](Scene& s) { s.other->SetActive(true); }}},
        {"a mask is made, then destroyed",
         {[this](Scene& s) { s.made = Mask(-2); }, still, [](Scene& s) { Object::Destroy(s.made); }, still}},
        {"the masked meshes move under standing masks",
         {[](Scene& s) { s.ball->transform()->SetPosition(Vector3(0.5f, -0.5f, 0.5f)); },
          [](Scene& s) { s.quad->transform()->SetPosition(Vector3(-1, 0.5f, 0)); }, still}},
        {"the brightness changes under standing masks",
         {[this](Scene&) { camera->gameObject()->AddComponent<PostProcess>()->brightness = 0.5f; }, still,
          [this](Scene&) { camera->gameObject()->GetComponent<PostProcess>()->brightness = 1.0f; }}},
        {"a plain mesh turns masked and plain again",
         {[](Scene& s) { s.plain->material()->SetShaderName("Custom/ConstantShader"); }, still,
          [](Scene& s) { s.plain->material()->SetShaderName("Custom/ConstantShaderNonMask"); }}},
        {"a second camera sees the masks from elsewhere, and moves",
         {[this](Scene& s) {
              s.made = GameObject::Create("Second");
              s.made->transform()->SetPosition(Vector3(1, 0.5f, -8));
              Camera* second = s.made->AddComponent<Camera>();
              // Takes over the main camera's settings but stands elsewhere, so the same masks cut
              // the same mesh along other lines on the screen. Pieces kept for one camera must not
              // be used for the other.
              second->CopyFrom(*camera);
              // Draws over the main camera's image instead of clearing it, so both cuts are in the
              // one picture that is compared.
              second->clearFlags = Camera::ClearFlags::Nothing;
              second->depth = 1;
          },
          still, [](Scene& s) { s.made->transform()->SetPosition(Vector3(-1, 0, -9)); }, still}},
        {"the camera walks",
         {[this](Scene&) { camera->transform()->SetPosition(Vector3(0.3f, 0.1f, -10)); },
          [this](Scene&) { camera->transform()->SetPosition(Vector3(0.6f, 0.2f, -9.5f)); },
          [this](Scene&) { camera->transform()->SetPosition(Vector3(0.9f, 0.3f, -9)); }}},
    };
    ForkJoin one(1), three(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Kept on one thread, kept on three, and afresh every frame.
        constexpr int kRuns = 3;
        // The third run is the measure for the other two. It plans on one thread and keeps nothing
        // from frame to frame.
        std::vector<std::vector<uint8_t>> pictures[kRuns];
        for (int run = 0; run < kRuns; ++run) {
            Headless::Reset();
            AddCamera();
            backend.WorldDrawer().Forget();
            backend.WorldDrawer().PlanOn(run == 1 ? three : one, 1);
            Scene scene{};
            scene.mask = Mask(0);
            // The masks overlap between x = 0.5 and 1, so that a triangle can lie under one, both
            // or neither, or across an edge.
            scene.other = Mask(1.5f);
            scene.ball = Quad("Ball", 3, "Custom/ConstantShader", Color(0, 1, 0, 1));
            scene.ball->mesh = PrimitiveMesh::Create(PrimitiveMesh::Type::Sphere);
            scene.ball->transform()->SetPosition(Vector3(0, 0, 0.5f));
            scene.quad = Quad("Quad", 1.5f, "Custom/ConstantShader", Color(1, 0, 0, 1));
            scene.quad->transform()->SetPosition(Vector3(1, 1, 0));
            scene.plain = Quad("Plain", 1, "Custom/ConstantShaderNonMask", Color(0, 0, 1, 1));
            scene.plain->transform()->SetPosition(Vector3(-0.5f, -1, -0.5f));
            // Enough plain balls behind for the batch to be copied together over the threads.
            for (int i = 0; i < 24; ++i) {
                // The balls stand in four rows of six at z = 2, behind the masked meshes. Their
                // columns go from -2.5 to 2.0 and their rows from -2 to 0.7.
                MeshRenderer* ball = Quad("Behind", 0.8f, "Custom/ConstantShaderNonMask",
                                          Color(0.1f * static_cast<float>(i % 10), 0.5f, 1, 1));
                ball->mesh = PrimitiveMesh::Create(PrimitiveMesh::Type::Sphere);
                ball->transform()->SetPosition(Vector3(-2.5f + 0.9f * static_cast<float>(i % 6),
                                                       -2 + 0.9f * static_cast<float>(i / 6), 2));
            }
            Frame();
            Frame();
            for (const auto& step : c.Steps) {
                step(scene);
                // Dropped after the step and before the frame, so this run has nothing of the
                // earlier frames to go by when it draws the change.
                if (run == 2) backend.WorldDrawer().Forget();
                pictures[run].push_back(Frame().rgba);
            }
        }
        // The first recorded picture is the one after the first step. If no later one differed
        // from it, a drawer that never updated its pieces could pass too.
        EXPECT_TRUE(std::any_of(pictures[2].begin(), pictures[2].end(),
                                [&](const std::vector<uint8_t>& p) { return p != pictures[2].front(); }))
            << "the history shows";
        for (int run = 0; run < 2; ++run)
            for (size_t f = 0; f < pictures[2].size(); ++f)
                EXPECT_TRUE(pictures[run][f] == pictures[2][f]) << "run " << run << ", frame " << f << " is the same";
    }
}

// The walk of the tree is kept from frame to frame while its shape stands:
// after any of these changes the next frames find the same renderers, in
// the same order, with the same values, and paint the same picture as a
// drawer that walks and paints everything afresh.
TEST_F(SdlWorldDrawerTest, AKeptWalkFindsWhatAFreshWalkFinds) {
    // Holder and Other are two roots with children, which lets a case change one and leave the
    // other to be taken from the kept walk.
    struct Scene {
        GameObject* holder;
        GameObject* other;
        MeshRenderer* red;
        MeshRenderer* green;
        SpriteRenderer* sprite;
        ParticleSystem* sparks;
        // Meshes of overlapping quads at three depths, with few triangles and with many.
        std::vector<MeshRenderer*> layers;
    };
    // Setup brings the scene into the state that Change leaves again, such as switching off what
    // is then switched on. It runs before the first frame, so the kept walk is made from that
    // state.
    struct Case {
        const char* What;
        std::function<void(Scene&)> Change;
        // Run before the first frame, when the change undoes it.
        std::function<void(Scene&)> Setup = nullptr;
    };
    const auto quad = ColouredQuad;
    auto plate = [](const Color& c) {
        auto texture = std::make_shared<Texture>("Sprite/plate", 4, 4, c);
        texture->SetPixels(4, 4, Pixels(c));
        return std::make_shared<Sprite>("Sprite/plate", texture, Vector2(100, 100));
    };
    // Red and green overlap at the same distance: the later one in the walk lies on top.
    const std::vector<Case> cases = {
        {"an object is made",
         [&](Scene& s) { quad("New", s.holder, Vector3(0, -1.5f, 0), Color(1, 1, 1, 1)); }},
        {"an object is destroyed", [](Scene& s) { Object::Destroy(s.green->gameObject()); }},
        {"an object moves to another parent",
         [](Scene& s) { s.green->gameObject()->SetParent(s.other, false); }},
        {"siblings change places", [](Scene& s) { s.green->gameObject()->SetAsFirstSibling(); }},
        {"a parent is switched off", [](Scene& s) { s.holder->SetActive(false); }},
        {"a parent is switched on", [](Scene& s) { s.holder->SetActive(true); },
         [](Scene& s) { s.holder->SetActive(false); }},
        {"a renderer is added",
         [&](Scene& s) {
             auto* r = s.other->AddComponent<SpriteRenderer>();
             r->sprite = plate(Color(1, 1, 0, 1));
         }},
        {"a renderer is removed", [](Scene& s) { s.green->gameObject()->RemoveComponent<MeshRenderer>(); }},
        {"a renderer is switched off", [](Scene& s) { s.green->SetEnabled(false); }},
        {"a renderer is switched on", [](Scene& s) { s.green->SetEnabled(true); },
         [](Scene& s) { s.green->SetEnabled(false); }},
        {"particles are switched off", [](Scene& s) { s.sparks->SetEnabled(false); }},
        {"an object's layer changes", [](Scene& s) { s.green->gameObject()->SetLayer(3); }},
        {"a sorting order changes", [](Scene& s) { s.red->SetSortingOrder(1); }},
        {"a sorting layer changes", [](Scene& s) { s.red->SetSortingLayerName("Item"); }},
        {"a transform is replaced",
         [](Scene& s) {
             // The object gets a transform of another type in place of the one it had. A walk that
             // held on to the old transform would miss the position written to the new one.
             s.red->gameObject()->UseTransform<RectTransform>()->SetLocalPosition(Vector3(-1, -1, -1));
         }},
        {"a parent moves", [](Scene& s) { s.holder->transform()->SetPosition(Vector3(-2, 1, 0)); }},
        {"a parent turns and grows",
         [](Scene& s) {
             s.holder->transform()->SetLocalRotation(Quaternion::AngleAxis(30, Vector3(0, 0, 1)));
             s.holder->transform()->SetLocalScale(Vector3(1.5f, 1, 1));
         }},
        {"a child moves", [](Scene& s) { s.green->transform()->SetLocalPosition(Vector3(1, 0, -2)); }},
        {"a sprite moves", [](Scene& s) { s.sprite->transform()->SetPosition(Vector3(0.5f, 0, -1)); }},
        {"an object outlives scene loads", [](Scene& s) { Object::DontDestroyOnLoad(s.holder); }},
        // A new walk takes what stands of the last one: these mix kept
        // subtrees with ones walked again.
        {"a parent moves and gains a child in the same frame",
         [&](Scene& s) {
             s.holder->transform()->SetPosition(Vector3(1, -1, 0));
             quad("New", s.holder, Vector3(0, 1.5f, 0), Color(1, 1, 1, 1));
         }},
        {"a HUD object is made and freed while a world object moves",
         [](Scene& s) {
             // This object comes and goes without ever being drawn, so the tree is changed but has
             // the same renderers. The move of Other is what must show.
             GameObject* hud = GameObject::Create("Hud");
             hud->UseTransform<RectTransform>();
             GameObject::Create("Label", hud);
             Object::Destroy(hud);
             s.other->transform()->SetPosition(Vector3(-1, -1, 0));
         }},
        {"an object is freed and another made in its place with another pose",
         [&](Scene& s) {
             Object::Destroy(s.green->gameObject());
             // Carries out the destruction now, ahead of the frame, so that the next object can be
             // made where the freed one was. An entry recognised by its place alone would then be
             // taken for the old object's.
             World::ProcessDestroys();
             quad("Again", s.holder, Vector3(1, 1, -1), Color(1, 0, 1, 1));
         }},
        {"an object moves under a parent that moves",
         [](Scene& s) {
             s.green->gameObject()->SetParent(s.other, false);
             s.other->transform()->SetPosition(Vector3(0, -2, 0));
         }},
        {"a root becomes a child and a child a root",
         [](Scene& s) {
             s.other->SetParent(s.holder, true);
             // The two objects swap roles, and the later move of Holder must reach Other, which is
             // now below it, but not the red quad, which no longer is.
             s.red->gameObject()->SetParent(nullptr, true);
             s.holder->transform()->SetPosition(Vector3(0.5f, 0.5f, 0));
         }},
        {"a child is added deep below one root while the other turns",
         [&](Scene& s) {
             quad("Deep", s.red->gameObject(), Vector3(0, 0.5f, -1), Color(1, 1, 1, 1));
             s.other->transform()->SetLocalRotation(Quaternion::AngleAxis(20, Vector3(0, 0, 1)));
         }},
        // A mesh's triangles are sorted from their order of the frame before.
        {"meshes turn round, so their triangles change order",
         [](Scene& s) {
             // Half a turn puts the farthest triangles nearest, so the order of the frame before
             // is about the worst start for the sort.
             for (MeshRenderer* r : s.layers)
                 r->transform()->SetLocalRotation(Quaternion::AngleAxis(180, Vector3(0, 1, 0)));
         }},
        {"meshes turn a little, so a few of their triangles change order",
         [](Scene& s) {
             // Goes on from the 40 degrees of the setup, so the kept order is nearly right and
             // just a few places are wrong.
             for (MeshRenderer* r : s.layers)
                 r->transform()->SetLocalRotation(Quaternion::AngleAxis(50, Vector3(0, 1, 0)));
         },
         [](Scene& s) {
             for (MeshRenderer* r : s.layers)
                 r->transform()->SetLocalRotation(Quaternion::AngleAxis(40, Vector3(0, 1, 0)));
         }},
        // A kept collection reads again only what the world noted as
        // changed since the last frame, whichever way it was written.
        {"a child turns in its own frame",
         [](Scene& s) { s.green->transform()->Rotate(Vector3(0, 0, 25), Space::Self); }},
        {"a child turns about the world's axes",
         [](Scene& s) { s.red->transform()->Rotate(Vector3(0, 0, -25), Space::World); }},
        {"a child turns around a point",
         [](Scene& s) { s.green->transform()->RotateAround(Vector3(0, 0, 0), Vector3(0, 0, 1), 30); }},
        {"a child looks at a point", [](Scene& s) { s.red->transform()->LookAt(Vector3(-3, 0, -4)); }},
        {"a child's angles are set", [](Scene& s) { s.green->transform()->SetLocalEulerAngles(Vector3(0, 0, 60)); }},
        {"a child's world rotation is set",
         [](Scene& s) { s.red->transform()->SetRotation(Quaternion::AngleAxis(45, Vector3(0, 0, 1))); }},
        {"a child steps in its own frame",
         [](Scene& s) { s.green->transform()->Translate(Vector3(0.5f, 0.5f, 0), Space::Self); }},
        {"a child's pose is reset under the same parent",
         [](Scene& s) { s.green->gameObject()->SetParent(s.holder, false); }},
        {"a transform is replaced and its parent moves",
         [](Scene& s) {
             s.green->gameObject()->UseTransform<RectTransform>();
             s.holder->transform()->SetPosition(Vector3(1, 1, 0));
         }},
        {"one child moves, a frame passes, then its sibling moves",
         [this](Scene& s) {
             s.red->transform()->SetLocalPosition(Vector3(-1, 1, 0));
             // A frame in the middle lets the drawer take in the first move. The second has to be
             // found as a new change, without the first being lost or read twice.
             Frame();
             s.green->transform()->SetLocalPosition(Vector3(1, -1, 0));
         }},
        {"a child moves and is put under another root in one frame",
         [](Scene& s) {
             s.green->transform()->SetLocalPosition(Vector3(0, 2, 0));
             // The move is noted while the quad is under Holder and then its parent changes, so
             // its place has to be worked out from the new parent.
             s.green->gameObject()->SetParent(s.other, false);
             s.green->transform()->SetLocalScale(Vector3(3, 3, 1));
         }},
        {"a parent and its child's child move",
         [](Scene& s) {
             s.holder->transform()->SetLocalPosition(Vector3(0, 1, 0));
             // The child was made in the setup. The red quad between the two was not written to,
             // yet its place and that of its child both depend on Holder.
             s.red->transform()->GetChild(0)->SetLocalPosition(Vector3(1, -1, -1));
         },
         [&](Scene& s) { quad("Deep", s.red->gameObject(), Vector3(0, 0.5f, -1), Color(1, 1, 1, 1)); }},
        {"a child moves while its parent is off, which is then switched on",
         [](Scene& s) {
             // Written while the parent is off and the quad does not show. When the parent comes
             // on in the same step, the old place must not be used.
             s.green->transform()->SetLocalPosition(Vector3(1, 1, -1));
             s.holder->SetActive(true);
         },
         [](Scene& s) { s.holder->SetActive(false); }},
        {"a moved child is freed",
         [](Scene& s) {
             s.green->transform()->SetLocalPosition(Vector3(1, 1, -1));
             Object::Destroy(s.green->gameObject());
         }},
        {"an object is freed and one made at once in its place keeps the pose it was made with",
         [&](Scene& s) {
             Object::Destroy(s.green->gameObject());
             World::ProcessDestroys();
             // Made with no pose written: the walk must not take the freed one's.
             GameObject* o = GameObject::Create("Plain", s.holder);
             // Index 1 is where the green quad stood, after the red one and before the particles,
             // so the new object takes its place in the walk as well.
             o->SetSiblingIndex(1);
             auto* r = o->AddComponent<MeshRenderer>();
             r->mesh = PrimitiveMesh::Create(PrimitiveMesh::Type::Quad);
             r->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
             r->material()->SetColor(Color(0, 1, 1, 1));
         }},
        {"a renderer is switched off while its sibling moves",
         [](Scene& s) {
             s.red->SetEnabled(false);
             s.green->transform()->SetLocalPosition(Vector3(0, 1, -1));
         }},
        {"a renderer is switched off and on again while its object moves",
         [](Scene& s) {
             s.red->SetEnabled(false);
             // By the time of the next frame the renderer is on as it was before, so the move
             // below is the only lasting change.
             s.red->SetEnabled(true);
             s.red->transform()->SetLocalPosition(Vector3(0, 1, -1));
         }},
        // A renderer that ceases to show keeps its entry, which must follow its object meanwhile.
        {"a renderer is switched off, moves while off and is switched on again",
         [this](Scene& s) {
             s.green->SetEnabled(false);
             // Each of the two frames in between is drawn with the renderer off, so the move
             // reaches the drawer in a frame in which the quad does not show.
             Frame();
             s.green->transform()->SetLocalPosition(Vector3(1, 1, -1));
             Frame();
             s.green->SetEnabled(true);
         }},
        {"particles die out, move while dead and come alive again",
         [this](Scene& s) {
             s.sparks->Stop();
             // Stopping ends the supply and clearing removes the particles alive, so the next
             // frames have none to draw. The system is moved while it is in that state.
             s.sparks->Clear();
             Frame();
             s.sparks->transform()->SetLocalPosition(Vector3(1, 1, -1));
             Frame();
             s.sparks->Play();
         }},
        {"particles are stopped and cleared",
         [](Scene& s) {
             s.sparks->Stop();
             s.sparks->Clear();
         }},
        {"particles begin to live", [](Scene& s) { s.sparks->Play(); },
         [](Scene& s) {
             s.sparks->Stop();
             s.sparks->Clear();
         }},
        {"the record of changes is let go behind the drawer while a child moves",
         [](Scene& s) {
             // The move is written first and so stands at the front of the record, ahead of the
             // 1100 others, in the part that is let go before the drawer has read it.
             s.green->transform()->SetLocalPosition(Vector3(1, 1, -1));
             // Another reader reads a long record to its end twice, which lets it go.
             for (int i = 0; i < 1100; ++i)
                 GameObject::Create("Many")->transform()->SetLocalPosition(Vector3(1, 0, 0));
             // The reader starts at 0, the beginning, and its mark is carried from the first call
             // to the second. The drawer must then notice that its own place in the record is gone
             // and still find the moved quad.
             uint64_t mark = 0;
             std::span<GameObject* const> changed;
             World::ChangesSince(mark, changed);
             World::ChangesSince(mark, changed);
         }},
        {"the camera moves aside, which keeps their triangles' order",
         [this](Scene&) { camera->transform()->SetPosition(Vector3(0.7f, 0.3f, -10)); }},
        // Roots that lead the walk and stood keep their place in it, with
        // their entries and the cameras' lists of them; what follows is
        // walked and listed again.
        {"a root is made after the others while an earlier one moves",
         [&](Scene& s) {
             quad("Last", nullptr, Vector3(0.5f, -0.5f, -1), Color(1, 1, 1, 1));
             s.holder->transform()->SetPosition(Vector3(0.5f, 0.5f, 0));
         }},
        {"the last root is freed", [](Scene& s) { Object::Destroy(s.sprite->gameObject()); }},
        {"a root ahead of others is freed", [](Scene& s) { Object::Destroy(s.holder); }},
        {"the root ahead of the others that draws nothing gains a child that draws nothing",
         [this](Scene& s) {
             GameObject::Create("Empty", camera->gameObject());
             // An empty child paints nothing, so switching the green quad off gives the step a
             // result that can be checked.
             s.green->SetEnabled(false);
         }},
        {"the root ahead of the others that draws nothing gains a child that draws",
         [&](Scene&) { quad("Held", camera->gameObject(), Vector3(0, 0, 10), Color(1, 1, 1, 1)); }},
        {"a renderer of the last root is switched off while a root is made",
         [](Scene& s) {
             s.sprite->SetEnabled(false);
             // The new root has no renderer. It changes the shape of the tree while the renderer
             // to be left out is in a root before it.
             GameObject::Create("Empty");
         }},
        {"a renderer of the first root is switched off while the last root gains a child",
         [&](Scene& s) {
             s.red->SetEnabled(false);
             quad("Child", s.sprite->gameObject(), Vector3(0, -1, 0), Color(0, 1, 1, 1));
         }},
        {"a renderer comes to show while the last root is freed and another made",
         [&](Scene& s) {
             s.green->SetEnabled(true);
             Object::Destroy(s.sprite->gameObject());
             quad("Last", nullptr, Vector3(-0.5f, 0.5f, -1), Color(1, 0, 1, 1));
         },
         [](Scene& s) { s.green->SetEnabled(false); }},
        // Those that follow leave the table of walked objects as others come.
        {"a crowd under the last root is thinned, then the rest of it and the roots before move",
         [this](Scene& s) {
             // Taken as a list of its own, because the children are destroyed in the lines below
             // and the rest are needed after the frame.
             const std::vector<GameObject*> crowd = s.sprite->gameObject()->Children();
             for (size_t i = 0; i < crowd.size(); i += 2) Object::Destroy(crowd[i]);
             // This frame frees the destroyed half. From here on the odd entries of the list alone
             // may be used.
             Frame();
             for (size_t i = 1; i < crowd.size(); i += 2) crowd[i]->transform()->SetLocalPosition(Vector3(0, -1, -1));
             // Moves the root before the crowd too, whose children were walked earlier and must
             // still be found in the table after so many left it.
             for (GameObject* o : s.other->Children())
                 o->transform()->SetLocalPosition(o->transform()->LocalPosition() + Vector3(0.25f, 0.25f, 0));
         },
         [&](Scene& s) {
             // Puts 48 small quads under each of the two roots, in six rows of eight. The division
             // by 8 is one of whole numbers and gives the row.
             for (GameObject* root : {s.other, s.sprite->gameObject()})
                 for (int i = 0; i < 48; ++i)
                     quad("Crowd", root, Vector3(0.1f * static_cast<float>(i % 8), 0.1f * (i / 8), 0),
                          Color(0, 0.5f, 1, 1))
                         ->transform()
                         ->SetLocalScale(Vector3(0.2f, 0.2f, 1));
         }},
        {"many earlier siblings are freed",
         [](Scene& s) {
             for (GameObject* child : s.other->Children())
                 if (child->Name() == "Small") Object::Destroy(child);
             // With twelve siblings gone, those that remain have moved up in the walk, and in the
             // same frame their places change with their parent.
             s.other->transform()->SetPosition(Vector3(1, 1, 0));
         },
         [&](Scene& s) {
             for (int i = 0; i < 12; ++i) {
                 GameObject* small =
                     quad("Small", s.other, Vector3(-3 + 0.5f * i, -3, 0), Color(1, 1, 0, 1))->gameObject();
                 // Each small quad goes to the front, ahead of the blue quad and the layered
                 // meshes, so freeing them shifts everything that follows under this root.
                 small->SetAsFirstSibling();
                 small->transform()->SetLocalScale(Vector3(0.3f, 0.3f, 1));
             }
         }},
    };
    // Planned as the painter's threads plan, then shared out over three
    // threads however few the items.
    ForkJoin three(3);
    // Goes through the table twice. The first pass plans as the backend is set up, and the second,
    // from the index cases.size() on, with the three threads given below.
    for (size_t at = 0; at < 2 * cases.size(); ++at) {
        const Case& c = cases[at % cases.size()];
        SCOPED_TRACE(c.What);
        SCOPED_TRACE(at < cases.size() ? "the painter's threads" : "three threads");
        if (at == cases.size()) backend.WorldDrawer().PlanOn(three, 1);
        Headless::Reset();
        AddCamera();
        // Layer 3 is left out, so the case that puts the green quad into it takes the quad out of
        // the picture.
        camera->cullingMask = ~(1u << 3);
        Scene scene{};
        scene.holder = GameObject::Create("Holder");
        scene.other = GameObject::Create("Other");
        scene.other->transform()->SetPosition(Vector3(2, 0, 0));
        scene.red = quad("Red", scene.holder, Vector3(-0.5f, 0, 0), Color(1, 0, 0, 1));
        // The red quad covers x from -1.5 to 0.5 and the green one from -0.5 to 1.5. In the unit
        // they share, the picture shows which came later in the walk.
        scene.green = quad("Green", scene.holder, Vector3(0.5f, 0, 0), Color(0, 1, 0, 1));
        quad("Blue", scene.other, Vector3(0, 1, 0), Color(0, 0, 1, 1));
        GameObject* s = GameObject::Create("Sprite");
        s->transform()->SetPosition(Vector3(-2, 2, 0));
        scene.sprite = s->AddComponent<SpriteRenderer>();
        scene.sprite->sprite = plate(Color::White());
        GameObject* sparks = GameObject::Create("Sparks", scene.holder);
        sparks->transform()->SetLocalPosition(Vector3(0, -2, -1));
        scene.sparks = sparks->AddComponent<ParticleSystem>();
        scene.sparks->emissionRate = 600;
        scene.sparks->startLifetime = 10;
        scene.sparks->startColor = ParticleSystem::StartColor::Fixed(Color(1, 1, 1, 1));
        // Makes two meshes that look alike, one with 10 triangles and one with 50, in case few and
        // many are sorted in different ways.
        for (int fillers : {0, 40}) {
            auto mesh = std::make_shared<Mesh>("Layers");
            // Nearest smallest, and two as far away at the same place.
            const struct {
                float x, z, half;
                Color color;
            } quads[] = {{0, -0.5f, 0.2f, Color(1, 0, 0, 1)},   {0, 0, 0.4f, Color(0, 1, 0, 1)},
                         {0, 0.5f, 0.6f, Color(0, 0, 1, 1)},    {0.3f, 0, 0.3f, Color(1, 1, 0, 1)},
                         {0.3f, 0, 0.3f, Color(0, 1, 1, 1)}};
            for (const auto& q : quads) {
                const int base = static_cast<int>(mesh->vertices.size());
                mesh->vertices.insert(mesh->vertices.end(),
                                      {Vector3(q.x - q.half, -q.half, q.z), Vector3(q.x - q.half, q.half, q.z),
                                       Vector3(q.x + q.half, q.half, q.z), Vector3(q.x + q.half, -q.half, q.z)});
                mesh->colors.insert(mesh->colors.end(), 4, q.color);
                mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            for (int i = 0; i < fillers; ++i) {
                const int base = static_cast<int>(mesh->vertices.size());
                // Three corners at one point, with depths from -0.3 to 0.3, which fall between the
                // quads at -0.5 and 0.5. They take part in the sort and paint nothing.
                const Vector3 p(0, 0.8f, static_cast<float>(i % 7) * 0.1f - 0.3f);
                mesh->vertices.insert(mesh->vertices.end(), {p, p, p});
                mesh->colors.insert(mesh->colors.end(), 3, Color(1, 1, 1, 1));
                mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2});
            }
            GameObject* o = GameObject::Create("Layers", scene.other);
            // Relative to the other root at x = 2, so the meshes stand at -1.5 and 0.5, below the
            // rest of the scene.
            o->transform()->SetLocalPosition(Vector3(fillers == 0 ? -3.5f : -1.5f, -2.5f, 0));
            auto* r = o->AddComponent<MeshRenderer>();
            r->mesh = mesh;
            r->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
            scene.layers.push_back(r);
        }
        if (c.Setup) c.Setup(scene);
        Frame();
        // Read after a first frame, once what the setup made or destroyed has been dealt with. If
        // the next frame raised the number, a standing scene would be walked again each time.
        const uint64_t shape = World::StructureVersion();
        const std::vector<uint8_t> before = Frame().rgba;
        // A copy of the list, which has to last until it is compared after the change.
        const auto found = backend.WorldDrawer().Collected();
        ASSERT_EQ(World::StructureVersion(), shape) << "a frame of the standing scene keeps the walk";

        c.Change(scene);
        // The first frame after the change takes it in. The second one, compared below, shows what
        // the drawer goes on with afterwards.
        Frame();
        const std::vector<uint8_t> kept = Frame().rgba;
        const auto keptFound = backend.WorldDrawer().Collected();
        // Either of the two may differ. A renderer can change its entry in the list without a
        // pixel changing.
        EXPECT_FALSE(kept == before && keptFound == found) << "the change shows";
        backend.WorldDrawer().Forget();
        // Time stands still between the kept picture and this one, so the particles are the same
        // in both.
        const std::optional<SdlPixels> fresh = backend.DrawStill();
        ASSERT_TRUE(fresh);
        // Shows that the measure itself was painted and not copied from something that outlasted
        // Forget.
        EXPECT_FALSE(backend.WorldDrawer().Copied());
        const auto freshFound = backend.WorldDrawer().Collected();
        // The lengths are compared on their own, so a failure tells how many renderers were missed
        // or found too often.
        EXPECT_EQ(keptFound.size(), freshFound.size());
        EXPECT_TRUE(keptFound == freshFound) << "the same renderers with the same values";
        EXPECT_TRUE(kept == fresh->rgba) << "the same picture";
    }
}

// While a cover hides the world, the drawer keeps its collection and, once
// the scene stands still, its plan up to date: the frame that shows the
// world again works out no mesh that stood still since, and shows what a
// fresh drawer paints whatever happened under the cover.
TEST_F(SdlWorldDrawerTest, AWorldShownAgainAfterHiddenFramesIsWhatAFreshDrawerPaints) {
    struct Scene {
        GameObject* holder;
        MeshRenderer* red;
        MeshRenderer* green;
    };
    // Steps are run while the cover hides the world. Planned says whether the last of them left
    // the scene still for long enough to have the whole plan ready before it is shown.
    struct Case {
        const char* What;
        // Each step is followed by a hidden frame; an empty one is a frame in
        // which nothing changes. A tree that stood still for a frame is
        // walked, and planned in the next while it and the views stand.
        std::vector<std::function<void(Scene&)>> Steps;
        // Whether the frame that shows the world again only paints.
        bool Planned;
    };
    const auto quad = ColouredQuad;
    const auto still = [](Scene&) {};
    const std::vector<Case> cases = {
        {"nothing changes", {still}, true},
        {"objects are made over several frames, then the camera moves and stops",
         {[&](Scene& s) { quad("White", s.holder, Vector3(0, -2, 0), Color(1, 1, 1, 1)); },
          [&](Scene& s) { quad("Blue", s.holder, Vector3(2, 2, -1), Color(0, 0, 1, 1)); },
          [this](Scene&) { camera->transform()->SetPosition(Vector3(1, 0, -10)); },
          [this](Scene&) { camera->transform()->SetPosition(Vector3(1.5f, 0.5f, -10)); }, still, still},
         true},
        {"an object is freed and another made in its place",
         {[](Scene& s) { Object::Destroy(s.green->gameObject()); },
          [&](Scene& s) { quad("Again", s.holder, Vector3(1, 1, -1), Color(1, 0, 1, 1)); }, still, still},
         true},
        {"the old objects go and new ones come while the camera moves up to the frame that shows them",
         {[](Scene& s) { Object::Destroy(s.holder); },
          [&](Scene&) { quad("New", nullptr, Vector3(0, 1, 0), Color(0, 1, 1, 1)); },
          [this](Scene&) { camera->transform()->SetPosition(Vector3(0, 1, -10)); },
          [this](Scene&) { camera->transform()->SetPosition(Vector3(0, 2, -9)); }},
         false},
        {"objects are made in every hidden frame up to the one that shows them",
         {[&](Scene& s) { quad("White", s.holder, Vector3(0, -2, 0), Color(1, 1, 1, 1)); },
          [&](Scene& s) { quad("Blue", s.holder, Vector3(2, 2, -1), Color(0, 0, 1, 1)); },
          [&](Scene&) { quad("Cyan", nullptr, Vector3(-2, -2, -1), Color(0, 1, 1, 1)); }},
         false},
        {"a mesh moves after the scene stood still",
         {[&](Scene& s) { quad("White", s.holder, Vector3(0, -2, 0), Color(1, 1, 1, 1)); }, still,
          [](Scene& s) { s.red->transform()->SetPosition(Vector3(-1, 2, 0)); }, still},
         false},
        {"a colour changes after the scene stood still",
         {[&](Scene& s) { quad("White", s.holder, Vector3(0, -2, 0), Color(1, 1, 1, 1)); }, still,
          [](Scene& s) { s.green->material()->SetColor(Color(1, 1, 0, 1)); }, still},
         false},
        {"a renderer is switched off and the brightness changes",
         {[](Scene& s) { s.red->SetEnabled(false); },
          [this](Scene&) { camera->gameObject()->AddComponent<PostProcess>()->brightness = 0.5f; }, still},
         false},
        // Last: the shape stays for the cases after it.
        {"the picture changes shape", {[](Scene&) { Screen::SetResolution(720, 720, false, 60); }, still, still}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Headless::Reset();
        AddCamera();
        Scene scene{};
        scene.holder = GameObject::Create("Holder");
        scene.red = quad("Red", scene.holder, Vector3(-0.5f, 0, 0), Color(1, 0, 0, 1));
        scene.green = quad("Green", scene.holder, Vector3(0.5f, 0, 0.5f), Color(0, 1, 0, 1));
        GameObject* cover = UILayout::CreateUIObject("Cover", nullptr);
        cover->AddComponent<Canvas>();
        cover->AddComponent<CanvasScaler>();
        GameObject* fill = UILayout::CreateUIObject("Fill", cover);
        dynamic_cast<RectTransform*>(fill->transform())->Stretch();
        // The colour has full alpha. If the fill let anything through, the world behind it would
        // have to be drawn and there would be no hidden frames.
        fill->AddComponent<Image>()->color = Color(0.2f, 0.1f, 0.3f, 1);
        cover->SetActive(false);
        // The case starts from a world that is already kept, with the cover off.
        for (int i = 0; i < 3; ++i) Frame();
        ASSERT_TRUE(backend.WorldDrawer().Copied());

        cover->SetActive(true);
        for (const auto& step : c.Steps) {
            step(scene);
            // Steps without a capture, since nothing of a covered frame is compared.
            ASSERT_TRUE(backend.Step(1.0f / 60.0f));
            // Checked after each step. If the world had been drawn under the cover, the work would
            // have been done by an ordinary frame.
            ASSERT_FALSE(backend.WorldDrawn()) << "the cover hides the world";
        }
        cover->SetActive(false);
        // Read after the last hidden frame, so that work done under the cover is not counted
        // against the frame that shows the world.
        const uint64_t built = backend.WorldDrawer().ImagesBuilt();
        const std::vector<uint8_t> shown = Frame().rgba;
        ASSERT_TRUE(backend.WorldDrawn());
        // Where the scene changed too late, the showing frame may have meshes left to work out, so
        // nothing is asked of the count there. Its picture is still compared below.
        if (c.Planned) {
            EXPECT_EQ(backend.WorldDrawer().ImagesBuilt(), built) << "the showing frame only paints";
        }
        // Copied before Forget, which drops what the drawer had collected. The list used for
        // comparison comes from the fresh drawing.
        const auto keptFound = backend.WorldDrawer().Collected();
        backend.WorldDrawer().Forget();
        const std::optional<SdlPixels> fresh = backend.DrawStill();
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(keptFound == backend.WorldDrawer().Collected()) << "the same renderers with the same values";
        EXPECT_TRUE(shown == fresh->rgba) << "the same picture";
    }
}

}  // namespace
}  // namespace platform

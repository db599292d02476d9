// The whole desktop frame, offscreen with the software renderer: layout
// templates and world objects go through the engine's frame loop and the
// back end's draw hook, and the finished picture is checked pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include <cmath>
#include <filesystem>

#include "platform/asset/AudioClip.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlEngineMixer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "support/TestPaths.h"

namespace platform {
namespace {

// A pixel's colour in levels from 0 to 255. Alpha is left out, as the checks are on the finished
// picture.
struct Rgb {
    int r, g, b;
};

// Opens an offscreen back end over the desktop fixtures for each test. A test builds its objects,
// runs a frame through Frame or Step, and then looks at pixels or at the state of Input.
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        Headless::Reset();
        Resources::SetRoot(testsupport::FixtureDirectory() / "desktop");
        SdlWindowOptions options;
        options.offscreen = true;
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on an
        // open back end.
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
    }
    // World, screen and input are static state shared by the tests; without the resets a
    // resolution or a held key would reach the next one. The back end is a member and so is still
    // alive here.
    void TearDown() override {
        Headless::Reset();
        Screen::Reset();
        Input::Reset();
    }

    // Builds a fixture template at the top of the world. The tests check the result for null
    // before they draw.
    GameObject* Build(std::string_view path) {
        return UILayout::Build(Resources::Load<Template>(path), nullptr);
    }
    // Asks for the capture before the step, because the picture is taken while that step draws.
    // The reference is into what the back end holds, so finish with one picture before asking for
    // the next. The check is EXPECT since a fatal assertion needs a function returning void.
    const SdlPixels& Frame() {
        backend.CaptureNextFrame();
        EXPECT_TRUE(backend.Step(1.0f / 60.0f));
        return *backend.CapturedFrame();
    }
    // Rows run from the top, four bytes a pixel. In a picture 720 wide, (10, 600) starts at byte
    // (600 * 720 + 10) * 4 = 1728040. x and y must lie inside the picture.
    static Rgb At(const SdlPixels& f, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * f.width + x) * 4;
        return {f.rgba[i], f.rgba[i + 1], f.rgba[i + 2]};
    }
    // Counts the pixels that satisfy pred from (x0, y0) up to but not including (x1, y1), so 60,
    // 590, 660, 690 covers 600 x 100 pixels.
    template <class Pred>
    static int Count(const SdlPixels& f, int x0, int y0, int x1, int y1, Pred pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(f, x, y)) ? 1 : 0;
        return n;
    }
    // Two levels of slack per channel take up the rounding of float colours: 0.5 is 127.5 of 255
    // and may end up as 127 or 128.
    static bool Near(Rgb p, int r, int g, int b) {
        return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
    }

    SdlBackend backend;
};

TEST_F(SdlBackendTest, TheWindowPlaysAPortraitPhoneScreen) {
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    const auto& f = Frame();
    EXPECT_EQ(f.width, 720);
    EXPECT_EQ(f.height, 1280);
    // The game's resolution request becomes the size it draws at.
    Screen::SetResolution(600, 1000, true, 60);
    // Read the render size after a frame has run with the new resolution. The picture's own width
    // is left open here, since the window may scale it.
    const auto& g = Frame();
    EXPECT_EQ(backend.Window().RenderWidth(), 600);
    EXPECT_EQ(backend.Window().RenderHeight(), 1000);
    EXPECT_GT(g.width, 0);
}

TEST_F(SdlBackendTest, AResizedWindowShowsThePictureScaledWithItsAspectKept) {
    ASSERT_NE(Build("Prefab/UI/DesktopTestUI"), nullptr);
    // Twice as wide as the picture scaled to the height: bars left and right.
    SDL_SetWindowSize(backend.Window().Window(), 720, 640);
    // The scale is the smaller of 720 / 720 and 640 / 1280, so 0.5. The captured picture is 360 x
    // 640 without the bars, which are (720 - 360) / 2 = 180 wide on either side.
    const auto& f = Frame();
    EXPECT_EQ(f.width, 360);
    EXPECT_EQ(f.height, 640);
    EXPECT_TRUE(Near(At(f, 180, 25), 204, 51, 51)) << "the top bar at half size";
    float rx = 0, ry = 0;
    // Window x 270 less the bar of 180 is 90, and 90 / 0.5 = 180 in the render; y has no bar, so
    // 320 / 0.5 = 640.
    backend.Window().WindowToRender(180 + 90, 320, rx, ry);
    EXPECT_FLOAT_EQ(rx, 180.0f);
    EXPECT_FLOAT_EQ(ry, 640.0f);
    // The game's screen keeps the size the metrics were computed from.
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
}

// The coordinates and colours below belong to the two fixture templates, so a change to either
// template has to be matched here.
TEST_F(SdlBackendTest, LayoutTemplateDrawsFramesTextsPlaceholdersAndMasks) {
    ASSERT_NE(Build("Prefab/UI/DesktopTestFront"), nullptr);
    ASSERT_NE(Build("Prefab/UI/DesktopTestUI"), nullptr);
    const auto& f = Frame();
    ASSERT_EQ(f.width, 720);

    // This grey is what shows where nothing else is drawn; the checks further down use it to prove
    // that something is absent.
    EXPECT_TRUE(Near(At(f, 10, 600), 26, 26, 26)) << "background";
    EXPECT_TRUE(Near(At(f, 360, 50), 204, 51, 51)) << "top bar";
    // The front canvas sorts above, although it was built first.
    EXPECT_TRUE(Near(At(f, 710, 10), 0, 0, 255)) << "front canvas corner";

    // Missing art: the logo is a plate in its colour with its name on it.
    EXPECT_TRUE(Near(At(f, 200, 270), 51, 102, 204)) << "logo placeholder";
    // Light pixels on the blue plate can only come from the name written on it; 30 of the 16000 in
    // this box are enough to show that there is text.
    EXPECT_GT(Count(f, 160, 320, 560, 360, [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 30);
    EXPECT_EQ(backend.PlaceholdersDrawn(), (std::vector<std::string>{"Sprite/UI/title_logo"}));

    // The title: white and yellow glyphs with a black outline, inside its box only.
    const auto white = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    const auto yellow = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b < 60; };
    const auto black = [](Rgb p) { return p.r < 8 && p.g < 8 && p.b < 8; };
    EXPECT_GT(Count(f, 60, 590, 660, 690, white), 200);
    EXPECT_GT(Count(f, 60, 590, 660, 690, yellow), 200);
    EXPECT_GT(Count(f, 60, 590, 660, 690, black), 100);
    // The strip just above the title's box has to be pure background over the full width, which
    // catches glyphs or outlines that spill upwards.
    EXPECT_EQ(Count(f, 0, 540, 720, 585, [](Rgb p) { return !Near(p, 26, 26, 26); }), 0);

    // The mask clips its wide child to 100 x 100 and hides its own graphic.
    EXPECT_TRUE(Near(At(f, 360, 940), 0, 255, 0));
    // 55 pixels left of the probe above is more than half the mask's width of 100, so the wide
    // child is cut off here.
    EXPECT_TRUE(Near(At(f, 305, 940), 26, 26, 26));
    EXPECT_TRUE(Near(At(f, 360, 900), 26, 26, 26));
    // A canvas group at alpha 0 hides its subtree.
    EXPECT_TRUE(Near(At(f, 360, 1140), 26, 26, 26));
}

TEST_F(SdlBackendTest, InactiveAndDisabledElementsAreNotDrawn) {
    GameObject* root = Build("Prefab/UI/DesktopTestUI");
    ASSERT_NE(root, nullptr);
    // Two ways to hide: switching off the object takes it out with its children, while disabling
    // the component stops just the text.
    root->Find("TopBar")->SetActive(false);
    root->Find("Title")->GetComponent<Text>()->SetEnabled(false);
    const auto& f = Frame();
    EXPECT_TRUE(Near(At(f, 360, 50), 26, 26, 26));
    // White and yellow glyphs both have a high red, so one count covers the whole title.
    EXPECT_EQ(Count(f, 60, 590, 660, 690, [](Rgb p) { return p.r > 200; }), 0);
}

// The same render texture is painted twice. The second frame has to show the new colour, so a copy
// kept from the first drawing must be refreshed when the texture is redrawn.
TEST_F(SdlBackendTest, ARawImageShowsARenderTextureAndEachRedraw) {
    GameObject* canvasObject = UILayout::CreateUIObject("Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    GameObject* shown = UILayout::CreateUIObject("Shown", canvasObject);
    // Stretched over the canvas, the 4 x 4 texture covers the centre pixel that is checked.
    dynamic_cast<RectTransform*>(shown->transform())->Stretch();
    auto* raw = shown->AddComponent<RawImage>();
    auto rt = std::make_shared<RenderTexture>(4, 4);
    raw->texture = rt;
    Material paint("Unlit");
    paint.SetColor(Color(1, 0, 0, 1));
    // With no source picture, the colour of the material is what fills the texture.
    Graphics::Blit(nullptr, *rt, paint);
    EXPECT_TRUE(Near(At(Frame(), 360, 640), 255, 0, 0));
    paint.SetColor(Color(0, 1, 0, 1));
    Graphics::Blit(nullptr, *rt, paint);
    EXPECT_TRUE(Near(At(Frame(), 360, 640), 0, 255, 0));
}

TEST_F(SdlBackendTest, WorldObjectsAreProjectedAndDrawnBackToFront) {
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->backgroundColor = Color(0, 0, 0.5f, 0);
    // The camera looks along +z from -10, so the triangle at z 0 is 10 units away and the plate at
    // z 5 is 15 away.
    cam->transform()->SetPosition(Vector3(0, 0, -10));

    // A red triangle mesh in front, a green plate (missing sprite art) behind it.
    GameObject* tri = GameObject::Create("Triangle");
    auto* meshRenderer = tri->AddComponent<MeshRenderer>();
    meshRenderer->mesh = std::make_shared<Mesh>("Model/tri");
    // A mesh with vertices of its own is drawn as it is and does not appear among the placeholders
    // below.
    meshRenderer->mesh->vertices = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    meshRenderer->mesh->triangles = {0, 1, 2};
    meshRenderer->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
    meshRenderer->material()->SetColor(Color(1, 0, 0, 1));

    GameObject* plate = GameObject::Create("Plate");
    plate->transform()->SetPosition(Vector3(0, 0, 5));
    auto* sprite = plate->AddComponent<SpriteRenderer>();
    // The texture has a size and a colour but no pixels, so the sprite counts as missing art and
    // is drawn as a plate in that green.
    sprite->sprite = std::make_shared<Sprite>(
        "Sprite/plate", std::make_shared<Texture>("Sprite/plate", 600, 600, Color(0, 1, 0, 1)),
        Vector2(600, 600));

    const auto& f = Frame();
    // The plate was created after the triangle, so drawing in order of creation would put green
    // here; distance has to decide.
    EXPECT_TRUE(Near(At(f, 360, 640), 255, 0, 0)) << "the nearer triangle covers the centre";
    // The plate (6 units wide at 15 units) shows around the triangle.
    const Vector3 edge = camera->WorldToScreenPoint(Vector3(2.5f, 0, 5));
    // 2.5 is inside the plate's half width of 3. Seen from the camera it lies at 2.5 / 15 = 0.17,
    // while on this row the triangle reaches only 0.5 / 10 = 0.05, so green must show.
    EXPECT_TRUE(Near(At(f, static_cast<int>(edge.x), 640), 0, 255, 0)) << "the plate behind";
    EXPECT_TRUE(Near(At(f, 5, 5), 0, 0, 128)) << "camera background";
    EXPECT_EQ(backend.PlaceholdersDrawn(), (std::vector<std::string>{"Sprite/plate"}));

    // Move the plate in front: it now hides the triangle.
    plate->transform()->SetPosition(Vector3(0, 0, -2));
    // At z -2 the plate is 8 units from the camera and the triangle still 10, so the order turns
    // round.
    const auto& g = Frame();
    EXPECT_TRUE(Near(At(g, 360, 640), 0, 255, 0));
}

TEST_F(SdlBackendTest, AMissingModelIsAShadedBoxWithItsName) {
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->isMainCamera = true;
    cam->transform()->SetPosition(Vector3(0, 0, -3));
    GameObject* box = GameObject::Create("Box");
    // Turned on two axes, the box shows more than one face to the camera.
    box->transform()->SetEulerAngles(Vector3(20, 30, 0));
    auto* renderer = box->AddComponent<MeshRenderer>();
    // A name without vertices makes the model a missing one, drawn as a box.
    renderer->mesh = std::make_shared<Mesh>("Model/Chara/hero");
    renderer->SetMaterial(std::make_shared<Material>("Custom/ConstantShaderNonMask"));
    renderer->material()->SetColor(Color(0.9f, 0.6f, 0.1f, 1));
    const auto& f = Frame();
    // Shaded faces of the box colour around the centre, and the label's ink.
    const auto orange = [](Rgb p) { return p.r > 100 && p.r > p.g && p.g > p.b && p.b < 60; };
    // A quarter of the 200 x 200 square has to be box, which a thin outline would not reach.
    EXPECT_GT(Count(f, 260, 540, 460, 740, orange), 10000);
    EXPECT_GT(Count(f, 300, 620, 420, 660, [](Rgb p) { return p.r < 40 && p.g < 40 && p.b < 40; }), 20);
    EXPECT_EQ(backend.PlaceholdersDrawn(), (std::vector<std::string>{"Model/Chara/hero"}));
}

TEST_F(SdlBackendTest, ArtWithPixelsIsNoPlaceholderAndEachFrameCountsAfresh) {
    auto texture = std::make_shared<Texture>("Sprite/dot", 0, 0, Color(0, 1, 0, 1));
    // 2 x 2 pixels of four bytes are 16 bytes, here opaque white. The texture was made 0 x 0 and
    // gets its size with the pixels.
    ASSERT_TRUE(texture->SetPixels(2, 2, std::vector<uint8_t>(16, 255)));
    auto painted = std::make_shared<Sprite>("Sprite/dot", texture, Vector2(2, 2));
    // This one has a size but was given no pixels, which is what makes it missing art.
    auto missing = std::make_shared<Sprite>("Sprite/gone", std::make_shared<Texture>("Sprite/gone", 2, 2, Color::White()),
                                            Vector2(2, 2));
    GameObject* canvasObject = UILayout::CreateUIObject("Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    GameObject* shown = UILayout::CreateUIObject("Shown", canvasObject);
    dynamic_cast<RectTransform*>(shown->transform())->SetSizeDelta(Vector2(100, 100));
    auto* image = shown->AddComponent<Image>();
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->isMainCamera = true;
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    auto* renderer = GameObject::Create("Plate")->AddComponent<SpriteRenderer>();

    // What the canvas image and the world sprite show in a frame, and the placeholders that frame
    // has to report.
    const struct {
        std::shared_ptr<Sprite> ui, world;
        std::vector<std::string> placeholders;
    } cases[] = {
        {painted, painted, {}},
        {missing, painted, {"Sprite/gone"}},
        {nullptr, missing, {"Sprite/gone"}},  // an image without a sprite is a plain shape by intent
        {painted, painted, {}},
    };
    // The scene stays and just the sprites change. The last case follows two with a placeholder
    // and expects none, so the list must be emptied for each frame.
    for (const auto& c : cases) {
        image->sprite = c.ui;
        renderer->sprite = c.world;
        Frame();
        EXPECT_EQ(backend.PlaceholdersDrawn(), c.placeholders);
    }
}

TEST_F(SdlBackendTest, TheMouseIsThePrimaryPointerInScreenPixelsFromTheLowerLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    // SDL copies the event into its queue, and the next Step reads it. That is why e can be
    // altered and pushed again below.
    SDL_PushEvent(&e);
    backend.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 100.0f);
    // SDL counts y from the top and Input from the bottom: 1280 - 200 = 1080.
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 1080.0f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    backend.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and is gone in the next.
    backend.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlBackendTest, FingersAreTouchesAndTheFirstIsThePointer) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window from the upper left: 0.5 * 720 = 360,
    // and (1 - 0.25) * 1280 = 960 from the bottom.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    SDL_Event second = e;
    second.tfinger.fingerId = 9;
    second.tfinger.x = 0.25f;
    SDL_PushEvent(&second);
    backend.Step(1.0f / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 360.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 360.0f);

    // Just the first finger moves, so the second has to be reported as resting in the same frame.
    e.type = SDL_FINGERMOTION;
    e.tfinger.x = 0.75f;
    SDL_PushEvent(&e);
    backend.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    backend.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // With the first finger gone the second moves up to index 0, at 0.25 * 720 = 180. An index is
    // thus no lasting identity of a finger.
    backend.Step(1.0f / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 180.0f);
}

// Press and release wait in the queue together, yet they are reported in two successive frames.
// Taken in one frame, the release would cancel the press before the game could see it.
TEST_F(SdlBackendTest, AClickShorterThanAFrameStillPressesAndReleases) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    backend.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    backend.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Up is -1 and down is +1 on the vertical axis. Two keys for one direction still give 1, and
// opposite keys cancel, also across the letters, the arrows and the numeric pad.
TEST_F(SdlBackendTest, KeysGiveTheAxesWithoutSmoothing) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_D}, 1, 0},
        {{SDL_SCANCODE_LEFT}, -1, 0},
        {{SDL_SCANCODE_W, SDL_SCANCODE_RIGHT}, 1, -1},
        {{SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, 0, 1},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
        // The numeric pad steers as a stick, diagonals included.
        {{SDL_SCANCODE_KP_8}, 0, -1},
        {{SDL_SCANCODE_KP_7}, -1, -1},
        {{SDL_SCANCODE_KP_3}, 1, 1},
        {{SDL_SCANCODE_KP_6, SDL_SCANCODE_LEFT}, 0, 0},
        {{SDL_SCANCODE_KP_5}, 0, 0},
    };
    for (const auto& c : cases) {
        for (auto code : c.held) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
        }
        // The keys of a case go down in the same frame, and the axis has its full value at once.
        backend.Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Letting go again brings the axis back to 0 in one frame and leaves nothing held for the
        // next case.
        for (auto code : c.held) {
            SDL_Event e{};
            e.type = SDL_KEYUP;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
        }
        backend.Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&e);
    backend.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

// Made without the fixture, because the back end has to be destroyed in the middle of the test
// while the world lives on.
TEST(SdlBackendAudioTest, AudioSourcesPlayThroughTheDesktopMixerAndOutliveIt) {
    Headless::Reset();
    auto backend = std::make_unique<SdlBackend>();
    SdlWindowOptions options;
    options.offscreen = true;
    ASSERT_TRUE(backend->Open(options));
    // Opening the back end is what puts its mixer in place as the current one.
    EXPECT_NE(dynamic_cast<SdlEngineMixer*>(&AudioMixer::Current()), nullptr);
    GameObject* music = GameObject::Create("Music");
    auto* source = music->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("Sound/bgm/none", 10.0f));
    source->SetLoop(true);
    source->Play();
    for (int i = 0; i < 30; ++i) backend->Step(1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying());
    // 30 frames of 1/60 s are 0.5 s; the slack of 0.02 is a little more than one frame.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    // A persistent source outlives the back end at exit: it goes on silently.
    backend.reset();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // There is no TearDown here, so the test clears the shared world itself.
    Headless::Reset();
}

TEST_F(SdlBackendTest, TypedTextAndEditingKeysReachTheInput) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text is UTF-8 in a fixed array inside the event, so the copy is bounded by that array's
    // size.
    SDL_strlcpy(e.text.text, "あa", sizeof(e.text.text));
    SDL_PushEvent(&e);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    // Editing keys are set by key symbol here, while the axis keys above are set by scancode.
    back.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&back);
    back.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&back);
    backend.Step(1.0f / 60.0f);
    // Text and editing keys arrive in one string in the order of the events, with backspace as \b
    // and return as \n. A frame without typing leaves it empty.
    EXPECT_EQ(Input::TypedText(), "あa\b\n");
    backend.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(SdlBackendTest, TheWheelPinchesWithTwoTouchesAroundThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The pointer is put at the middle of the screen first; the two touches have to lie evenly
    // about its x.
    e.motion.x = 360;
    e.motion.y = 640;
    SDL_PushEvent(&e);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    backend.Step(1.0f / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The first turn sets the touches down, and their distance is kept to compare with the one
    // after the second turn.
    const float first = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
    EXPECT_FLOAT_EQ((Input::GetTouch(0).position.x + Input::GetTouch(1).position.x) / 2, 360.0f);
    SDL_PushEvent(&wheel);
    backend.Step(1.0f / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_GT(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, first)
        << "wheel up spreads the fingers";
    // Half a second without the wheel is ample for both touches to end and be removed.
    for (int i = 0; i < 30; ++i) backend.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::TouchCount(), 0) << "the pinch ends a moment after the wheel stops";
}

TEST_F(SdlBackendTest, ACapturedFrameIsWrittenAsPng) {
    ASSERT_NE(Build("Prefab/UI/DesktopTestUI"), nullptr);
    // Saving writes the picture captured last, so a frame has to be captured first.
    Frame();
    TemporaryDirectory folder;
    const auto path = folder.File("shot.png");
    ASSERT_TRUE(backend.SaveCapturedFrame(path));
    // The size shows that a picture was written, not just an empty file; the content is not
    // decoded.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace platform

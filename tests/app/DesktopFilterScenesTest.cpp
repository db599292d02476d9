// The layer filter scenes in the window offscreen: the cameras draw off
// screen, their images are read back and filtered on the CPU, and the result
// is shown. Each is photographed and checked where its objects lie.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <algorithm>
#include <string_view>

#include "game/core/SequenceManager.h"
#include "game/devtools/photo/TestLayerFilters.h"
#include "platform/device/Screen.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"

namespace {

struct Rgba {
    int r, g, b, a;
};

class DesktopFilterScenes : public DesktopScreensFixture {
protected:
    // Opened by name; frames undrawn until the fade is done (each drawn frame
    // filters the whole picture), then a few drawn.
    bool Open(std::string_view scene) {
        if (!platform::SceneManager::LoadScene(scene)) return false;
        backend.SetDrawFrames(false);
        bool ready = false;
        for (int i = 0; i < 1200 && !ready; ++i) {
            backend.Step(1.0f / 60.0f);
            ready = platform::SceneManager::ActiveSceneName() == scene && SequenceManager::Exists() &&
                    !SequenceManager::Instance()->IsFade();
        }
        backend.SetDrawFrames(true);
        for (int i = 0; i < 2; ++i) backend.Step(1.0f / 60.0f);
        return ready;
    }
    // Where an object's centre (or a point beside it) lies on the screen, origin lower left.
    static platform::Vector3 OnScreen(std::string_view object, const platform::Vector3& offset = {}) {
        platform::GameObject* o = nullptr;
        for (platform::GameObject* root : platform::World::Roots())
            if (root->Name() == object) o = root;
        if (o == nullptr) return {};
        return platform::Camera::Main()->WorldToScreenPoint(o->transform()->Position() + offset);
    }
    // A pixel of the shot, from a screen point.
    static Rgba ShotAt(const platform::SdlPixels& f, const platform::Vector3& p) {
        const int x = static_cast<int>(p.x * static_cast<float>(f.width) / static_cast<float>(platform::Screen::Width()));
        const int y = f.height - 1 -
                      static_cast<int>(p.y * static_cast<float>(f.height) / static_cast<float>(platform::Screen::Height()));
        const uint8_t* px = &f.rgba[(static_cast<size_t>(std::clamp(y, 0, f.height - 1)) * f.width +
                                     static_cast<size_t>(std::clamp(x, 0, f.width - 1))) * 4];
        return {px[0], px[1], px[2], px[3]};
    }
    // A pixel of a read-back target (rows from the bottom) at a screen point scaled to it.
    static Rgba TargetAt(const platform::RenderTexture& t, const platform::Vector3& p) {
        const int x = static_cast<int>(p.x * static_cast<float>(t.Width()) / static_cast<float>(platform::Screen::Width()));
        const int y = static_cast<int>(p.y * static_cast<float>(t.Height()) / static_cast<float>(platform::Screen::Height()));
        const uint8_t* px = &t.Pixels()[(static_cast<size_t>(std::clamp(y, 0, t.Height() - 1)) * t.Width() +
                                         static_cast<size_t>(std::clamp(x, 0, t.Width() - 1))) * 4];
        return {px[0], px[1], px[2], px[3]};
    }
    // Pixels of a target's row whose alpha lies strictly inside (lo, hi).
    static int PartlyCovered(const platform::RenderTexture& t, int row, int lo, int hi) {
        int n = 0;
        for (int x = 0; x < t.Width(); ++x) {
            const int a = t.Pixels()[(static_cast<size_t>(row) * t.Width() + x) * 4 + 3];
            n += a > lo && a < hi;
        }
        return n;
    }
};

TEST_F(DesktopFilterScenes, TheLayerFilterTestGlowsOnlyTheBloomLayerOverTheRest) {
    ASSERT_TRUE(Open("LayerFilterTest"));
    auto* filter = platform::FindObjectOfType<TestLayerFilter>();
    ASSERT_NE(filter, nullptr);
    const platform::SdlPixels& shot = Shot("layer_filter_test.png");

    // The main camera's own picture was read back into its target.
    const platform::Vector3 plain = OnScreen("PlainCube");
    const Rgba mainCube = TargetAt(*filter->MainTarget(), plain);
    EXPECT_GT(mainCube.b, mainCube.r + 60) << "the blue cube in the main target";
    EXPECT_EQ(TargetAt(*filter->SubTarget(), plain).a, 0) << "the bloom layer's target holds only its layer";
    const Rgba shownCube = ShotAt(shot, plain);
    EXPECT_NEAR(shownCube.b, mainCube.b, 3) << "the combine shows the main picture";

    // Beside the glowing sphere the dark sky is lit; far from it, it is not.
    const platform::Vector3 centre = OnScreen("GlowSphere");
    const float radius = OnScreen("GlowSphere", {0.5f, 0, 0}).x - centre.x;
    const Rgba glow = ShotAt(shot, {centre.x + radius * 1.25f, centre.y + radius * 0.5f, 0});
    const Rgba sky = ShotAt(shot, {radius, static_cast<float>(platform::Screen::Height()) * 0.85f, 0});
    EXPECT_GT(glow.r, sky.r + 25) << "the glow spreads past the sphere's outline";
    EXPECT_GT(ShotAt(shot, centre).r, 240);
    const Rgba besidePlain = ShotAt(shot, OnScreen("PlainCube", {-0.9f, 0.9f, 0}));
    EXPECT_LT(besidePlain.b, sky.b + 12) << "objects of other layers do not glow";
}

TEST_F(DesktopFilterScenes, TheBlurFilterTestBlursOnlyTheBlurLayer) {
    ASSERT_TRUE(Open("BlurFilterTest"));
    auto* filter = platform::FindObjectOfType<TestBlurFilter>();
    ASSERT_NE(filter, nullptr);
    const platform::SdlPixels& shot = Shot("blur_filter_test.png");

    // The deferred camera drew the Blur layer alone into its target.
    const platform::Vector3 blurred = OnScreen("BlurCube"), sharp = OnScreen("SharpCube");
    EXPECT_EQ(TargetAt(*filter->BlurTarget(), blurred).a, 255);
    EXPECT_EQ(TargetAt(*filter->BlurTarget(), sharp).a, 0);
    // Its edges are hard there and soft after the blur.
    const auto& blur = *filter->BlurTarget();
    const auto& gauss = *filter->GaussTarget();
    const int row = static_cast<int>(blurred.y * static_cast<float>(blur.Height()) / static_cast<float>(platform::Screen::Height()));
    EXPECT_LE(PartlyCovered(blur, row, 20, 235), 2);
    EXPECT_GE(PartlyCovered(gauss, row / 2, 20, 235), 4);
    // And the screen shows it: green in the middle of the cube.
    const Rgba green = ShotAt(shot, blurred);
    EXPECT_GT(green.g, green.r + 100);
}

}  // namespace

// The game started as the desktop program starts it, offscreen: the first
// scene boots, the sequencer fades to the logo screen, and the picture shows
// the logo with its Japanese line.
#include <gtest/gtest.h>

#include "game/core/BootTestSupport.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/object/SceneManager.h"

namespace {

class DesktopLogoTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        platform::SdlWindowOptions options;
        options.offscreen = true;
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
    }
    platform::SdlBackend backend;
};

int Count(const platform::SdlPixels& f, int x0, int y0, int x1, int y1, int maxLevel) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * f.width + x) * 4;
            if (f.rgba[i] <= maxLevel && f.rgba[i + 1] <= maxLevel && f.rgba[i + 2] <= maxLevel) ++n;
        }
    return n;
}

TEST_F(DesktopLogoTest, TheLogoScreenIsDrawnWithItsJapaneseLine) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("00_Init"));
    int frames = 0;
    while (platform::SceneManager::ActiveSceneName() != "10_Logo" && frames < 600) {
        ASSERT_TRUE(backend.Step(1.0f / 60.0f));
        ++frames;
    }
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "10_Logo");
    // Past the fade-in, then one frame kept as drawn.
    for (int i = 0; i < 45; ++i) backend.Step(1.0f / 60.0f);
    backend.CaptureNextFrame();
    backend.Step(1.0f / 60.0f);
    const auto& f = *backend.CapturedFrame();
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 1280);
    // A light background, no fade left over it.
    EXPECT_EQ(Count(f, 0, 0, 720, 400, 200), 0);
    // Dark ink: the studio name around the centre, its katakana line below it.
    EXPECT_GT(Count(f, 60, 590, 660, 690, 120), 1000);
    EXPECT_GT(Count(f, 60, 695, 660, 750, 160), 300);
}

}  // namespace

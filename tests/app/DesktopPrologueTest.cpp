// The prologue drawn offscreen: the title background under its white cover
// and the first story lines fading in, dark on light.
// Set QM_SCREENSHOT_DIR to keep the picture for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/core/BootTestSupport.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/scenario/SeqPrologue.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/object/SceneManager.h"
#include "support/TemporaryDirectory.h"

namespace {

class DesktopPrologueTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        platform::Device::SetLanguage(platform::SystemLanguage::Japanese);
        platform::SdlWindowOptions options;
        options.offscreen = true;
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
    }
    platform::SdlBackend backend;
};

TEST_F(DesktopPrologueTest, TheFirstLinesFadeInOverTheCoveredBackground) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Prologue));
    SeqPrologue* seq = nullptr;
    for (int i = 0; i < 2000 && (seq == nullptr || seq->TextCount() < 3); ++i) {
        ASSERT_TRUE(backend.Step(1.0f / 60.0f));
        if (platform::SceneManager::ActiveSceneName() == SceneDef::Prologue && SequenceManager::Exists())
            seq = platform::FindObjectOfType<SeqPrologue>();
    }
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->TextCount(), 3);
    // The third line half faded in.
    for (int i = 0; i < 60; ++i) backend.Step(1.0f / 60.0f);
    backend.CaptureNextFrame();
    backend.Step(1.0f / 60.0f);
    const auto& f = *backend.CapturedFrame();
    const char* keep = std::getenv("QM_SCREENSHOT_DIR");
    TemporaryDirectory temporary;
    ASSERT_TRUE(backend.SaveCapturedFrame((keep ? std::string(keep) : temporary.Path()) + "/prologue.png"));

    auto dark = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 20; x < 700; ++x) {
                const size_t i = (static_cast<size_t>(y) * f.width + x) * 4;
                if (f.rgba[i] < 150 && f.rgba[i + 1] < 150 && f.rgba[i + 2] < 150) ++n;
            }
        return n;
    };
    // Lines at 440, 330 and 220 above the centre; nothing written below them yet.
    EXPECT_GT(dark(170, 240), 300);
    EXPECT_GT(dark(280, 350), 300);
    EXPECT_EQ(dark(700, 1280), 0);
}

}  // namespace

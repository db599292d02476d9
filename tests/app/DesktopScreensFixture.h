/*
 * Runs a test against the real desktop backend without a visible window and lets it measure what
 * was drawn. SetUp resets the launch state, removes saved files and account keys, and only then
 * opens the backend, so nothing kept by an earlier test reaches the new one. Tests advance the
 * game by stepping the shared backend; Shot steps it once more, writes the picture and hands back
 * the frame, whose pixels Count then measures.
 */
#pragma once
// The desktop window offscreen in Japanese, a clean launch and a clean save,
// with screenshots kept in QM_SCREENSHOT_DIR or a scratch folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/Boot.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "support/LaunchReset.h"
#include "support/TemporaryDirectory.h"

class DesktopScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Device::SetLanguage(platform::SystemLanguage::Japanese);
        // A file that does not exist is no error here: remove then just returns false.
        std::filesystem::remove(Norvik::FileUtil::PersistentDataPath() + "/LocalData.json");
        std::filesystem::remove(Norvik::FileUtil::PersistentDataPath() + "/masterEnc.json");
        // Nor the account an earlier launch in this process kept in the preferences.
        for (const char* key : {LocalSaveSystem::_loginIdTag, LocalSaveSystem::_loginPasswordTag,
                                LocalSaveSystem::_nameTag, LocalSaveSystem::_firstTag, LocalSaveSystem::_firstClearTag})
            platform::Preferences::DeleteKey(key);
        platform::SdlWindowOptions options;
        options.offscreen = true;
        ASSERT_TRUE(backend.Open(options)) << backend.Error();
        const char* dir = std::getenv("QM_SCREENSHOT_DIR");
        shots = dir != nullptr ? std::string(dir) : scratch.Path();
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        Clean();
        platform::Device::SetLanguage(std::nullopt);
    }
    static void Clean() { testsupport::ResetLaunch(); }
    // The capture is requested before the step because that step draws the frame, so every shot
    // also moves the game on by a sixtieth of a second.
    const platform::SdlPixels& Shot(const std::string& name) {
        backend.CaptureNextFrame();
        backend.Step(1.0f / 60.0f);
        const std::string path = shots + "/" + name;
        EXPECT_TRUE(backend.SaveCapturedFrame(path)) << path;
        std::printf("screenshot: %s\n", path.c_str());
        return *backend.CapturedFrame();
    }
    // Pixels of the area whose channels all lie within [lo, hi].
    static int Count(const platform::SdlPixels& f, int x0, int y0, int x1, int y1, int lo, int hi) {
        // The right and bottom edges are excluded, lo and hi are included, and the area must lie
        // inside the frame.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Four bytes per pixel, row after row: at width 720, pixel (100, 820) starts at
                // (820 * 720 + 100) * 4 = 2362000. Alpha is not compared.
                const size_t i = (static_cast<size_t>(y) * f.width + x) * 4;
                bool in = true;
                for (int ch = 0; ch < 3; ++ch) in = in && f.rgba[i + ch] >= lo && f.rgba[i + ch] <= hi;
                if (in) ++n;
            }
        return n;
    }

    platform::SdlBackend backend;
    TemporaryDirectory scratch;
    std::string shots;
};

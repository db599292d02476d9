// The screens of the login, drawn offscreen in Japanese against the loopback
// service: the name setting while the account is created (the overlay's
// connecting indicator over the cover of the logo's fade-out) and the login's
// retry dialog. Kept as pictures (in QM_SCREENSHOT_DIR when set, else in a
// temporary folder).
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "game/core/Boot.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "platform/object/SceneManager.h"
#include "support/TemporaryDirectory.h"
#include "tools/webservice/LoopbackService.h"

namespace {

class LoginScreensTest : public DesktopScreensFixture {
protected:
    void SetUp() override {
        DesktopScreensFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        DesktopScreensFixture::TearDown();
    }
    // Frames at real pace, so the service's replies arrive in time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.Step(1.0f / 60.0f));
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }


    loopback::LoopbackService service;
};

TEST_F(LoginScreensTest, TheScreenWhileTheAccountIsCreated) {
    ASSERT_TRUE(service.Start());
    ServerAddress::svAddr = service.BaseAddress();
    service.Edit([](loopback::ServiceState& state) { state.BundleVer = 1; });
    loopback::Fault slow;
    slow.DelayMilliseconds = 4000;
    service.SetFault("IsAvailableLoginId", slow);

    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 900 && platform::SceneManager::ActiveSceneName() != SceneDef::NameSetting; ++i) Frames(1);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "13_NameSetting");
    Frames(40);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "13_NameSetting") << "still creating the account";

    backend.CaptureNextFrame();
    ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    const std::string path = shots + "/name_setting_jp.png";
    EXPECT_TRUE(backend.SaveCapturedFrame(path)) << path;
    std::printf("screenshot: %s\n", path.c_str());
    const platform::SdlPixels& f = *backend.CapturedFrame();
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 1280);
    // Opened without a fade-in, the scene stays under the light cover the
    // logo's fade-out left...
    EXPECT_EQ(Count(f, 0, 0, 720, 1100, 0, 199), 0);
    // ...with the overlay's grey connecting band in the lower right corner.
    EXPECT_GT(Count(f, 330, 1185, 690, 1255, 80, 125), 15000);
}

// The service does not answer: the login's retry dialog over the same cover.
TEST_F(LoginScreensTest, TheLoginRetryDialogWhenTheServiceIsDown) {
    ASSERT_TRUE(service.Start());
    ServerAddress::svAddr = service.BaseAddress();
    loopback::Fault down;
    down.Status = 503;
    service.SetFault("AppInit", down);

    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 900 && platform::SceneManager::ActiveSceneName() != SceneDef::Login; ++i) Frames(1);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "15_Login");
    Frames(60);

    backend.CaptureNextFrame();
    ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    const std::string path = shots + "/login_retry_jp.png";
    EXPECT_TRUE(backend.SaveCapturedFrame(path)) << path;
    std::printf("screenshot: %s\n", path.c_str());
    const platform::SdlPixels& f = *backend.CapturedFrame();
    ASSERT_EQ(f.width, 720);
    // The dialog's dark frame in the middle of the screen.
    EXPECT_GT(Count(f, 100, 460, 620, 820, 0, 60), 50000);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "15_Login");
}

}  // namespace

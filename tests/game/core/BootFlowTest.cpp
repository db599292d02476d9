#include <gtest/gtest.h>

#include <string>

#include "BootTestSupport.h"
#include "game/core/Boot.h"
#include "game/core/SceneDef.h"
#include "game/core/SceneSystem.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "platform/object/SceneManager.h"
#include "support/KernelTest.h"

namespace {

bool LoginRequested() {
    return SequenceManager::Instance()->Request().SceneName == SceneDef::Login;
}

class BootFlowTest : public LaunchFixture {
protected:
    // Runs from "00_Init" until the logo scene has faded in; answers the
    // number of frames that took.
    int BootToLogo() {
        EXPECT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        Frame();  // the initial scene is built at the end of this frame
        EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "00_Init");
        EXPECT_TRUE(Norvik::Boot::Initialized());
        int frames = 0;
        while (platform::SceneManager::ActiveSceneName() != SceneDef::Logo && frames < 300) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "10_Logo");
        while (SequenceManager::Instance()->IsFade() && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(BootFlowTest, BootsThroughTheLogoAndAsksForLoginAfterThePause) {
    testsupport::LogCapture log;
    const int frames = BootToLogo();
    // Master data and texts loaded, the save started, the title music asked for.
    EXPECT_TRUE(MasterData::Instance()->IsInitialized());
    EXPECT_NE(MessageTextSystem::FindScenarioText("Prologue_0"), "{NONE}");
    EXPECT_EQ(LocalSaveSystem::Instance()->Notice(), LocalSaveSystem::LoadNotice::FirstStart);
    EXPECT_EQ(MessageTextSystem::Language(), LanguageJsonData::Language::En);
    // Two fades of 0.5 s and the waits between them.
    EXPECT_GT(frames, 60);
    EXPECT_FALSE(InfomationUIBridge::ViewLock());
    EXPECT_FALSE(InfomationUIBridge::Current()->NowloadingBar().IsVisible());
    EXPECT_EQ(SceneSystem::Instance()->Fade()->Range(), 0.0f);
    EXPECT_FALSE(SceneSystem::Instance()->Fade()->enabled());

    // The first frame after the fade counts; the request comes on the first
    // frame whose sum of frame times is above 0.6 s.
    int expected = 0;
    for (float sum = 0.0f; !(sum > 0.6f); ++expected) sum += 1.0f / 60.0f;
    int frame = 0;
    while (!LoginRequested() && frame < 120) {
        ASSERT_FALSE(SequenceManager::Instance()->IsFade());
        Frame();
        ++frame;
    }
    EXPECT_EQ(frame, expected - 1);
    // Accepted without the loading indicator; the login scene follows the fade-out.
    EXPECT_EQ(SequenceManager::Instance()->CurrentState(), SequenceManager::State::FadeOut);
    EXPECT_EQ(SequenceManager::Instance()->Request().Priority, SequenceManager::Priority::Normal);
    EXPECT_FALSE(SequenceManager::Instance()->Request().ViewLoading);
    for (int i = 0; i < 120 && platform::SceneManager::ActiveSceneName() == SceneDef::Logo; ++i) Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "15_Login");
}

TEST_F(BootFlowTest, ATapMovesOnOnlyOnceTheFadeIsOver) {
    testsupport::LogCapture log;
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    Frame();
    while (platform::SceneManager::ActiveSceneName() != SceneDef::Logo) Frame();
    // Tapping all through the fade-in does nothing.
    bool held = false;
    while (SequenceManager::Instance()->IsFade()) {
        held = !held;
        Frame(held);
    }
    EXPECT_FALSE(LoginRequested());
    Frame(false);
    Frame(true);
    EXPECT_TRUE(LoginRequested());
}

TEST_F(BootFlowTest, ALaunchElsewhereGoesThroughTheInitialSceneAndBack) {
    AddScene("11_Home",
             R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]},{"name":"HomeMarker"}]})");
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Home));
    Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "11_Home");
    EXPECT_FALSE(Norvik::Boot::Initialized());
    Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "00_Init");
    EXPECT_TRUE(Norvik::Boot::Initialized());
    Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "11_Home");
    // The resident objects of the initial scene came along; the boot does nothing more.
    EXPECT_NE(SequenceManager::Instance(), nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "11_Home");
    EXPECT_FALSE(SequenceManager::Instance()->IsFade());
}

}  // namespace

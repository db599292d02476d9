// The whole start of the game, headless in local-server mode from a clean
// user folder: logo, login (which creates the account through the name
// setting scene), title, name entry, prologue, first dungeon (a stand-in run
// scene); then a restart goes home.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/scenario/SeqPrologue.h"
#include "game/screens/NameInputUIBridge.h"
#include "game/screens/SeqHome.h"
#include "game/screens/SeqStart.h"
#include "game/screens/StartUIBridge.h"

namespace {

class TitleFlowTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        AddStandIns();
    }
    static void AddStandIns() {
        AddScene(std::string(SceneDef::Game), R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})");
    }
    // Frames until the scene is active and idle; the scene names seen on the way.
    static void RunTo(std::string_view scene, std::vector<std::string>& seen, int limit = 4000) {
        for (int i = 0; i < limit && !(InScene(scene) && ScreensFixture::Idle()); ++i) {
            Step();
            const std::string now = platform::SceneManager::ActiveSceneName();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
        ASSERT_TRUE(InScene(scene)) << "still in " << platform::SceneManager::ActiveSceneName();
    }
    template <class Seq>
    static Seq* IdleIn(typename Seq::State state) {
        Seq* seq = nullptr;
        RunUntil([&] {
            seq = platform::FindObjectOfType<Seq>();
            return seq && seq->CurrentState() == state && ScreensFixture::Idle();
        });
        return seq;
    }
};

TEST_F(TitleFlowTest, AFirstStartEndsInTheFirstDungeonAndTheNextStartGoesHome) {
    std::vector<std::string> seen;
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    RunTo(SceneDef::Start, seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login", "10_Start"}));
    SeqStart* title = IdleIn<SeqStart>(SeqStart::State::MainUpdate);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->StartUI()->IDText->text(), "ID:LocalServer");
    EXPECT_TRUE(LocalSaveSystem::Instance()->First);
    Steps(10);
    Tap({540, 1100});

    NameInputUIBridge* name = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (name = platform::FindObjectOfType<NameInputUIBridge>()) != nullptr; }, 10));
    EXPECT_EQ(name->Input()->text(), "Dizi");
    Press(name->UI(), "SafeArea/NameInputUI/TrueButton");
    RunTo(SceneDef::Prologue, seen);
    // The story lines take half a minute; then a press leads on.
    Steps(60 * 40);
    Tap({540, 960});
    RunTo(SceneDef::Game, seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login", "10_Start",
                                              "16_Prologue", "21_Game"}));
    EXPECT_EQ(HomeUIBridge::CurrentMode(), HomeUIBridge::Mode::Dungeon);

    // A new launch in the same user folder: no name entry, no prologue.
    Prepare();
    AddStandIns();
    seen.clear();
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    RunTo(SceneDef::Start, seen);
    EXPECT_FALSE(LocalSaveSystem::Instance()->First);
    EXPECT_EQ(LocalSaveSystem::Instance()->Name, "Dizi");
    ASSERT_NE(IdleIn<SeqStart>(SeqStart::State::MainUpdate), nullptr);
    Steps(10);
    Tap({540, 1100});
    RunTo(SceneDef::Home, seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"00_Init", "10_Logo", "15_Login", "10_Start", "11_Home"}));
    EXPECT_EQ(platform::FindObjectOfType<NameInputUIBridge>(), nullptr);
    SeqHome* home = IdleIn<SeqHome>(SeqHome::State::MainUpdate);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->HomeUI()->Name->text(), "Dizi");
}

}  // namespace


// The prologue and the epilogue played headless from the real scenes: their
// timing, and where a press at the end leads.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "../core/BootTestSupport.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/online/NetworkSystem.h"
#include "game/scenario/PrologueTextBridge.h"
#include "game/scenario/SeqEpilogue.h"
#include "game/scenario/SeqPrologue.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/MainBGBridge.h"
#include "game/screens/SeqHome.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/Text.h"

namespace {

class StoryScenesTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        const std::string master =
            R"({"Version":5,"VersionDate":1,"Dungeons":[{"Id":1,"SystemName":"First","TerevanRank":1},)"
            R"({"Id":2,"SystemName":"Second","TerevanRank":2}]})";
        platform::Resources::Add("DeliveryResource/Param/master",
                                 std::make_shared<platform::TextAsset>(
                                     "DeliveryResource/Param/master", std::vector<uint8_t>(master.begin(), master.end())));
        // Stand-ins for the scenes these two lead to.
        AddScene(std::string(SceneDef::Game), R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})");
        AddScene(std::string(SceneDef::Home), R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})");
        SeqHome::_extraOpen = false;
        HomeUIBridge::Reset();
    }
    // The epilogue opens the extra dungeons for the next home screen; later
    // tests in this process start without that.
    void TearDown() override {
        SeqHome::_extraOpen = false;
        LaunchFixture::TearDown();
    }
    // Starts the scene the way a first scene starts: through the start-up scene.
    template <class Seq>
    Seq* Start(std::string_view scene) {
        EXPECT_TRUE(platform::SceneManager::LoadScene(scene));
        Seq* seq = nullptr;
        for (int i = 0; i < 120 && seq == nullptr; ++i) {
            Frame();
            if (Norvik::Boot::Initialized() && SequenceManager::Exists() && InScene(scene))
                seq = platform::FindObjectOfType<Seq>();
        }
        EXPECT_NE(seq, nullptr);
        return seq;
    }
    // Frames until the scene's line count reaches n (at most `limit`).
    template <class Seq>
    int FramesUntilLines(Seq* seq, int n, int limit) {
        int frames = 0;
        while (seq->TextCount() < n && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    void Press() {
        Frame(true);
        Frame(false);
    }
    // Until the title background wears its white cover: the set-up is done.
    void WaitForCover() {
        for (int i = 0; i < 300; ++i) {
            MainBGBridge* bg = platform::FindObjectOfType<MainBGBridge>();
            if (bg != nullptr && bg->BackgroundImage && !SequenceManager::Instance()->IsFade()) return;
            Frame();
        }
        ADD_FAILURE() << "no cover";
    }
    bool InScene(std::string_view name) const { return platform::SceneManager::ActiveSceneName() == name; }
};

TEST_F(StoryScenesTest, ThePrologueLeadsIntoTheFirstDungeon) {
    SeqPrologue* seq = Start<SeqPrologue>(SceneDef::Prologue);
    ASSERT_NE(seq, nullptr);
    WaitForCover();
    // The cover clears for 1 s, then a line every 3.5 s.
    const int first = FramesUntilLines(seq, 1, 200);
    EXPECT_NEAR(first, 60, 3);
    std::vector<int> gaps;
    for (int n = 2; n <= 9; ++n) gaps.push_back(FramesUntilLines(seq, n, 300));
    for (int gap : gaps) EXPECT_NEAR(gap, 210, 2);
    platform::Text* line = platform::FindObjectOfType<PrologueTextBridge>()->GetComponent<platform::Text>();
    EXPECT_EQ(line->lineSpacing, 1.25f);
    // Presses during the lines and before the last 4 s are over do nothing.
    for (int i = 0; i < 225; ++i) Frame(i % 40 == 0);
    Frame();
    EXPECT_TRUE(InScene(SceneDef::Prologue));
    EXPECT_EQ(SequenceManager::Instance()->Request().Priority, SequenceManager::Priority::None);
    for (int i = 0; i < 30; ++i) Frame();
    Press();
    Press();  // a second press asks for nothing more
    for (int i = 0; i < 120 && !InScene(SceneDef::Game); ++i) Frame();
    ASSERT_TRUE(InScene(SceneDef::Game));
    const auto* setting = std::any_cast<GameEngine::SettingData>(&SequenceManager::Instance()->GetParameter());
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->DungeonData, nullptr);
    EXPECT_EQ(setting->DungeonData->SystemName, "First");
    EXPECT_FALSE(setting->DevelopTest);
    EXPECT_EQ(HomeUIBridge::CurrentMode(), HomeUIBridge::Mode::Dungeon);
}

TEST_F(StoryScenesTest, TheEpilogueRecordsTheFirstClearAndGoesHome) {
    SeqEpilogue* seq = Start<SeqEpilogue>(SceneDef::Epilogue);
    ASSERT_NE(seq, nullptr);
    NetworkSystem::Instance()->SetLocalServer();
    ASSERT_TRUE(LocalSaveSystem::Instance()->FirstClear);
    WaitForCover();
    EXPECT_NEAR(FramesUntilLines(seq, 1, 200), 60, 3);
    FramesUntilLines(seq, 10, 3000);  // nine story lines and the thanks
    FramesUntilLines(seq, 11, 1200);  // the background shows, then "Fin"
    ASSERT_EQ(seq->TextCount(), 11);
    for (int i = 0; i < 170; ++i) Frame();
    EXPECT_TRUE(LocalSaveSystem::Instance()->FirstClear) << "only the final press records the clear";
    for (int i = 0; i < 20; ++i) Frame();
    Press();
    for (int i = 0; i < 120 && !InScene(SceneDef::Home); ++i) Frame();
    EXPECT_TRUE(InScene(SceneDef::Home));
    EXPECT_FALSE(LocalSaveSystem::Instance()->FirstClear);
    EXPECT_TRUE(SeqHome::_extraOpen);
}

}  // namespace

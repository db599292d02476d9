// The first story dungeon played offscreen in Japanese in local-server mode
// until the player gives up through the in-run menu: the run's reports go to
// the local server and the result screen drops in over the dungeon. The
// screen is kept as a picture (in QM_SCREENSHOT_DIR when set, else in a
// temporary folder) and checked for its panel; its confirm asks for the
// stage selection.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <string>

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/hud/BattleMenuUIBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/dungeon/engine/run/SeqGame.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"

namespace {

class RunResultScreenTest : public DesktopScreensFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    }
    static SeqGame* Run() {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* found = root->GetComponent<SeqGame>(); found && !root->IsDestroyPending()) return found;
        return nullptr;
    }
};

TEST_F(RunResultScreenTest, GivingUpThroughTheMenuEndsOnTheResultScreen) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i) Frames(1);
    Frames(45);
    MasterData* master = MasterData::Instance();
    ASSERT_TRUE(master->IsInitialized());
    NetworkSystem* network = NetworkSystem::Instance();
    ASSERT_TRUE(network->IsLocalServer());
    network->AccountData().SetLocalLoginData();  // what the login scene does
    network->AccountData().SetName("ディジ");
    // The floor's story would hold the input; this shot is of the run's end.
    LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
    ASSERT_FALSE(master->DungeonDatabase().Dungeons().empty());
    GameEngine::SettingData setting;
    setting.DungeonData = master->DungeonDatabase().Dungeons().front();
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting));

    GameEngine* engine = nullptr;
    for (int i = 0; i < 1200; ++i) {
        Frames(1);
        SeqGame* run = Run();
        engine = run ? run->Engine() : nullptr;
        if (engine && engine->CurrentState() == GameEngine::State::GameMain) break;
    }
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->CurrentState(), GameEngine::State::GameMain);
    BattleMainUIBridge* hud = engine->BattleMainUI();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(engine->MenuUI(), nullptr);
    hud->GetMenuButton()->onClick.Invoke();
    Frames(10);
    engine->MenuUI()->Retire->onClick.Invoke();

    ResultUIBridge* screen = nullptr;
    for (int i = 0; i < 1200 && screen == nullptr; ++i) {
        Frames(1);
        if (SeqGame* run = Run()) screen = run->ResultUI();
    }
    ASSERT_NE(screen, nullptr) << "the reports went to the local server and the result followed";
    Frames(60);
    const platform::SdlPixels& shot = Shot("run_result_jp.png");
    ASSERT_EQ(shot.width, 720);
    // The panel has dropped into place over the darkened dungeon.
    EXPECT_GT(Count(shot, 60, 300, 660, 900, 0, 90), 50000);

    // Where the confirm leads is the headless run tests' part; here it only asks once.
    screen->DecideBtn()->onClick.Invoke();
    EXPECT_EQ(SequenceManager::Instance()->Request().SceneName, SceneDef::StageSelect);
}

}  // namespace

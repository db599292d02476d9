// A run with its resource loader: the engine builds the HUD and the scenario
// layer the way the scenario layer expects, and hands each floor's script to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/DialogManager.h"
#include "game/core/ResourceSystem.h"
#include "game/dungeon/engine/BattleMainUIBridge.h"
#include "game/dungeon/engine/GameEngine.h"
#include "game/dungeon/engine/InputController.h"
#include "game/scenario/AdventureSystem.h"
#include "game/scenario/MessageWindow.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/object/GameObject.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Runs a GameEngine on a one-floor dungeon and watches how a floor script delays play. A test
// registers its script text, calls Start with the script's name, then steps frames until the
// engine reaches a state. Each frame advances the world before the engine. While a script plays,
// the engine stays in AdventureStart with input locked; GameMain unlocks it. The dungeon built
// here carries the script name on its only floor.
std::shared_ptr<DungeonJsonData> OneFloorDungeon(std::string script) {
    auto floor = std::make_shared<FloorJsonData>();
    floor->FloorScript = std::move(script);
    maptest::Arrange a;
    a.Width = a.Height = 16;
    floor->Arranges.push_back(maptest::MakeArrange(a));
    auto dungeon = std::make_shared<DungeonJsonData>();
    dungeon->Id = 4;
    dungeon->InitPlayerHp = 30;
    dungeon->InitPlayerColor = {10, 20, 30};
    dungeon->Floors.push_back(floor);
    return dungeon;
}

void AddScript(const std::string& name, const std::string& text) {
    const std::string path = std::string(AdventureSystem::ScriptPath) + name;
    // The resource is stored under the full script path, while the floor refers to it by the bare
    // name, so callers pass the same short name here and to Start.
    platform::Resources::Add(path,
                             std::make_shared<platform::TextAsset>(path, std::vector<uint8_t>(text.begin(), text.end())));
}

class GameEngineScenario : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The game lock is static and outlives a test, so it is cleared on both sides to keep one
        // test's dialog state out of the next.
        DialogManager::SetGameLock(false);
        platform::GameObject* services = platform::GameObject::Create("Services");
        services->AddComponent<ResourceSystem>();
        input = services->AddComponent<InputController>();
    }
    void TearDown() override {
        // The engine is not a scene object and has to go before the base fixture takes down the
        // world it points into.
        engine.reset();
        DialogManager::SetGameLock(false);
        UiFixture::TearDown();
    }
    void Frame() {
        // The engine is no component, so stepping the world does not update it; it is driven by
        // hand after each step of a sixtieth of a second.
        platform::Headless::Step(1.0f / 60.0f);
        engine->Update();
    }
    // Runs until the state is reached; false when it never came.
    bool RunUntil(GameEngine::State state, int frames = 600) {
        // The state is tested before each frame, so a state already reached returns at once
        // without stepping. The default of 600 frames is ten seconds of game time.
        for (int i = 0; i < frames && engine->CurrentState() != state; ++i) Frame();
        return engine->CurrentState() == state;
    }
    void Start(const std::string& script) {
        engine = std::make_unique<GameEngine>();
        engine->Init({OneFloorDungeon(script), false, false});
    }

    // A fixed seed keeps the random choices of a run the same each time.
    testsupport::ScopedRandom random{5u};
    InputController* input = nullptr;
    std::unique_ptr<GameEngine> engine;
};

}  // namespace

TEST_F(GameEngineScenario, TheSetUpBuildsTheHudAndTheScenarioLayerOnItsMessageWindow) {
    Start("");
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain));
    ASSERT_NE(engine->BattleMainUI(), nullptr);
    ASSERT_NE(engine->AdventureSystem(), nullptr);
    EXPECT_TRUE(engine->AdventureSystem()->IsSetup());
    EXPECT_FALSE(input->InputLock());
    // The log goes to the HUD's message window under the run's turn count.
    MessageWindow* window = engine->BattleMainUI()->_window.get();
    ASSERT_NE(window, nullptr);
    engine->TurnSystem().UseTurnCount = 3;
    // The arguments fill the numbered places in order: {0} becomes "Mina" and {1} becomes "a key".
    engine->AdventureSystem()->AddGameMessage(false, &engine->TurnSystem(), "{0} found {1}", {"Mina", "a key"});
    ASSERT_FALSE(window->GetBacklog().Logs().empty());
    EXPECT_EQ(window->GetBacklog().Logs().back(), "Mina found a key");
}

TEST_F(GameEngineScenario, AMissingOrEmptyFloorScriptPlaysAsNone) {
    AddScript("Engine_Empty", "");
    for (const std::string name : {"no_such_script", "Engine_Empty"}) {
        Start(name);
        ASSERT_TRUE(RunUntil(GameEngine::State::AdventureStart)) << name;
        // The short limit is the point: with nothing to play, the engine must leave AdventureStart
        // within 30 frames, half a second, not the usual 600.
        ASSERT_TRUE(RunUntil(GameEngine::State::GameMain, 30)) << name;
        EXPECT_FALSE(input->InputLock()) << name;
        EXPECT_EQ(engine->AdventureSystem()->PartType(), AdventureSystem::AdvPartType::None) << name;
        // Start would build the new engine before releasing the old one. Dropping it here and
        // stepping the world once keeps the two passes apart.
        engine.reset();
        platform::Headless::Step();
    }
}

TEST_F(GameEngineScenario, AFloorScriptHoldsThePlayUntilItEnds) {
    AddScript("Engine_Tilt", "Tilt\n");
    Start("Engine_Tilt");
    ASSERT_TRUE(RunUntil(GameEngine::State::AdventureStart));
    // RunUntil stops on the first frame of the state, so five more frames show that the script
    // really holds the engine there.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(engine->CurrentState(), GameEngine::State::AdventureStart);
    EXPECT_EQ(engine->AdventureSystem()->PartType(), AdventureSystem::AdvPartType::Adventure);
    EXPECT_TRUE(input->InputLock());
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain, 300));
    // A script that was played ends in Game, whereas a floor with nothing to play stays at None.
    EXPECT_EQ(engine->AdventureSystem()->PartType(), AdventureSystem::AdvPartType::Game);
    EXPECT_FALSE(input->InputLock());
}

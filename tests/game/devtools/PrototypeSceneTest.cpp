// The prototype scene: a whole run in development mode, back to the
// developer scene at its end; its run parameter and its wait for the data.
#include <gtest/gtest.h>

#include <any>

#include "game/data/MasterData.h"
#include "game/devtools/prototype/ProtoTypeMain.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "support/ScriptedPlayer.h"
#include "support/ScriptedRandom.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

class Prototype : public DevSceneFixture {};

class PrototypeWays : public Prototype, public ::testing::WithParamInterface<bool> {};

// Opened straight by name (the start-up scene first, the master data not yet
// there), or from the developer scene's list.
TEST_P(PrototypeWays, OpenedWithoutAParameterItPlaysTheFirstDungeonToItsEndAndReturnsToTheDeveloperScene) {
    testsupport::ScopedRandom random{20261228u};
    if (GetParam()) {
        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::ProtoType));
    } else {
        ASSERT_TRUE(OpenDirectly(SceneDef::DevelopTest));
        // As the list's button asks for it: no parameter.
        ASSERT_TRUE(
            SequenceManager::Instance()->NextScene(SceneDef::ProtoType, true, SequenceManager::Priority::Normal));
    }
    ProtoTypeMain* proto = nullptr;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            proto = platform::World::ActiveSceneName() == SceneDef::ProtoType && !platform::World::SceneLoadPending()
                        ? platform::FindObjectOfType<ProtoTypeMain>()
                        : nullptr;
            return proto != nullptr;
        },
        600));
    // Started before the master data is there, it waits in Init.
    if (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) {
        EXPECT_EQ(proto->CurrentState(), ProtoTypeMain::State::Init);
        EXPECT_EQ(proto->Engine(), nullptr);
    }
    ASSERT_TRUE(driver.RunUntil([&] { return proto->CurrentState() == ProtoTypeMain::State::GameUpdate; }, 3000));
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    EXPECT_EQ(proto->Setting().DungeonData, dungeons.front());
    EXPECT_TRUE(proto->Setting().DevelopTest);

    testsupport::ScriptedPlayer player;
    player.Frame();
    bool back = false;
    for (int i = 0; i < 40000 && !back; ++i) {
        player.Frame();
        back = platform::World::ActiveSceneName() == SceneDef::DevelopTest;
    }
    std::string tail;
    const auto& events = player.Events();
    for (size_t i = events.size() > 20 ? events.size() - 20 : 0; i < events.size(); ++i) tail += events[i] + "\n";
    ASSERT_TRUE(back) << player.FinalState() << "\n" << tail;
    EXPECT_GE(player.FloorsEntered(), 1);
    // The developer scene's list is there again.
    ASSERT_TRUE(UntilDrawn("60_TakeOver"));
}

INSTANTIATE_TEST_SUITE_P(Both, PrototypeWays, ::testing::Values(true, false));

TEST_F(Prototype, TakesTheRequestedRunsSettingButNoOtherParameter) {
    ASSERT_TRUE(OpenDirectly(SceneDef::DevelopTest));
    ASSERT_TRUE(driver.RunUntil([] { return MasterData::Exists() && MasterData::Instance()->IsInitialized(); }, 600));
    const auto dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    ASSERT_GE(dungeons.size(), 2u);
    struct Given {
        std::any parameter;
        std::shared_ptr<DungeonJsonData> plays;
        bool developTest;
    };
    GameEngine::SettingData second;
    second.DungeonData = dungeons[1];
    const std::vector<Given> cases = {
        {second, dungeons[1], false},
        // Anything else falls back to the first dungeon in development mode.
        {std::any(42), dungeons[0], true},
    };
    for (const Given& c : cases) {
        SequenceManager* sequencer = SequenceManager::Instance();
        ASSERT_NE(sequencer, nullptr);
        ASSERT_TRUE(driver.RunUntil([&] { return !sequencer->IsFade(); }, 600));
        ASSERT_TRUE(sequencer->NextScene(SceneDef::ProtoType, true, SequenceManager::Priority::Normal, c.parameter));
        ASSERT_TRUE(driver.RunTo(SceneDef::ProtoType));
        auto* proto = platform::FindObjectOfType<ProtoTypeMain>();
        ASSERT_NE(proto, nullptr);
        ASSERT_TRUE(driver.RunUntil([&] { return proto->CurrentState() == ProtoTypeMain::State::GameUpdate; }, 3000));
        EXPECT_EQ(proto->Setting().DungeonData, c.plays);
        EXPECT_EQ(proto->Setting().DevelopTest, c.developTest);
        ASSERT_TRUE(Request(SceneDef::DevelopTest));
    }
}

}  // namespace
}  // namespace devtools_test

/*
 * Drives a GameEngine frame by frame through set-up, play and a change of floor, and checks what
 * stands in the world at each stage. Floor and Dungeon build small records, and the fixture's
 * Frame and RunTo advance the engine until a wanted state or a frame limit is reached. Objects are
 * destroyed at the end of a frame, so the tests look for leftovers only after stepping. One test
 * skips generation and gives the engine a painted map, to try enemy creation on chosen cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/FloorSystem.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "tests/game/dungeon/engine/EnemyTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using State = GameEngine::State;

// One arrangement of 16 by 16 is enough for the generator to succeed. The test for failed
// generation uses a record without any.
std::shared_ptr<FloorJsonData> Floor(int floorNo, bool nonCreateGoal = false) {
    auto floor = std::make_shared<FloorJsonData>();
    floor->FloorNo = floorNo;
    floor->Color = {200, 100, 50};
    floor->NonCreateGoal = nonCreateGoal;
    maptest::Arrange a;
    a.Width = a.Height = 16;
    floor->Arranges.push_back(maptest::MakeArrange(a));
    return floor;
}

std::shared_ptr<DungeonJsonData> Dungeon(std::vector<std::shared_ptr<FloorJsonData>> floors) {
    auto dungeon = std::make_shared<DungeonJsonData>();
    dungeon->Id = 4;
    dungeon->InitPlayerHp = 30;
    dungeon->InitPlayerColor = {10, 20, 30};
    dungeon->Floors = std::move(floors);
    return dungeon;
}

class EngineFloor : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The engine runs need an InputController in the world; the floor change test reads its
        // lock through a static function, with no pointer to the object.
        platform::GameObject::Create("InputController")->AddComponent<InputController>();
    }
    // One frame: the engine's update, then the end of the frame (destroys take effect).
    void Frame(GameEngine& engine) {
        platform::Time::Advance(1.0f / 60.0f);
        engine.Update();
        platform::Headless::Step();
    }
    // Steps until the state is reached; the states passed on the way are returned.
    std::vector<State> RunTo(GameEngine& engine, State target, int frames = 800) {
        // The state at the call is not recorded, and frames spent in the same state collapse into
        // one entry. The limit stops a run that never arrives, so callers still have to check the
        // state.
        std::vector<State> seen;
        for (int i = 0; i < frames && engine.CurrentState() != target; ++i) {
            Frame(engine);
            if (seen.empty() || seen.back() != engine.CurrentState()) seen.push_back(engine.CurrentState());
        }
        return seen;
    }
    // The fixed seed makes the generated floors the same on each run.
    testsupport::ScopedRandom random{9u};
};

}  // namespace

TEST_F(EngineFloor, FloorChangeLeavesNothingOfTheOldFloor) {
    GameEngine engine;
    engine.Init({Dungeon({Floor(0), Floor(1)}), false, false});
    RunTo(engine, State::GameMain);
    ASSERT_EQ(engine.CurrentState(), State::GameMain);
    ASSERT_NE(engine.MapObject(), nullptr);
    ASSERT_NE(engine.GetGoalObject(), nullptr);

    // The old floor's objects, watched through handles that read none once destroyed.
    platform::Ref<MapObject> oldMap(engine.MapObject());
    platform::Ref<BasicObject> oldGoal(engine.GetGoalObject());
    std::vector<platform::Ref<CharacterObject>> oldEnemies;
    for (int i = 0; i < 2; ++i) {
        auto* enemy = enginetest::MakeCharacter<EnemyObject>(engine.Player()->X + 2 + i, engine.Player()->Y,
                                                             std::make_shared<EnemyParam>());
        engine.CharacterManager().Add(enemy);
        oldEnemies.emplace_back(enemy);
    }
    // The turn count belongs to the whole run and has to survive the change of floor. Any value
    // that a fresh count would not have will show this.
    engine.TurnSystem().UseTurnCount = 7;
    // Objects under the old floor stand in for its tiles and walls.
    constexpr int kOldObjects = 2000;
    std::vector<platform::Ref<platform::GameObject>> oldObjects;
    // As children of the old map they must go with it. Their number makes a teardown in a single
    // frame stand out from one spread over several.
    for (int i = 0; i < kOldObjects; ++i) oldObjects.emplace_back(platform::GameObject::Create("Tile", oldMap->gameObject()));

    // The first floor has already been taken from the floor system, so this Pop hands over the
    // second.
    engine.FloorChange(engine.FloorSystem()->Pop());
    EXPECT_TRUE(engine.IsGoal);  // characters frozen
    EXPECT_TRUE(InputController::CurrentInputLock());
    // From the teardown on the old floor is out of sight; its objects go over
    // several frames, not all in one.
    std::vector<State> states;
    int mostInOneFrame = 0;
    for (int i = 0; i < 800 && engine.CurrentState() != State::GameMain; ++i) {
        // A handle turns false once its object is destroyed, so the difference between the counts
        // before and after a frame is the number destroyed in it.
        const auto alive = [&] { return std::count_if(oldObjects.begin(), oldObjects.end(), [](const auto& o) { return bool(o); }); };
        const auto before = alive();
        Frame(engine);
        mostInOneFrame = std::max(mostInOneFrame, static_cast<int>(before - alive()));
        if (states.empty() || states.back() != engine.CurrentState()) states.push_back(engine.CurrentState());
        // This covers the frames in which the engine has let go of the old map but parts of it
        // still exist. It must be inactive then, or two floors would be seen at once.
        if (oldMap && engine.MapObject() != oldMap.get()) {
            EXPECT_FALSE(oldMap->gameObject()->ActiveSelf()) << "frame " << i;
        }
    }
    EXPECT_GT(mostInOneFrame, 0);
    EXPECT_LT(mostInOneFrame, kOldObjects);
    for (const auto& o : oldObjects) EXPECT_FALSE(o);
    ASSERT_EQ(engine.CurrentState(), State::GameMain);
    // An empty list would mean that FloorChange left the engine in GameMain and the loop never
    // ran; front() on it would also be undefined.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), State::FadeOut);

    EXPECT_FALSE(oldMap);
    EXPECT_FALSE(oldGoal);
    for (const auto& e : oldEnemies) EXPECT_FALSE(e);
    EXPECT_TRUE(engine.CharacterManager().Characters().empty());
    EXPECT_TRUE(engine.CharacterManager().IsActionEmpty());
    // Exactly one floor object and one goal stand: the new ones.
    ASSERT_NE(engine.MapObject(), nullptr);
    int maps = 0;
    // A root already marked for destruction can still be listed, so it is left out of the count.
    for (platform::GameObject* root : platform::World::Roots())
        if (root->GetComponent<MapObject>() && !root->IsDestroyPending()) ++maps;
    EXPECT_EQ(maps, 1);
    ASSERT_NE(engine.GetGoalObject(), nullptr);
    // The second floor was built with number 1 and reports 2.
    EXPECT_EQ(engine.ActiveFloorData()->FloorNo(), 2);
    EXPECT_FALSE(engine.IsGoal);
    EXPECT_EQ(engine.TurnSystem().UseTurnCount, 7);
    EXPECT_EQ(engine.Player()->Direction, InputController::StickDirection::Bottom);
}

TEST_F(EngineFloor, AFloorThatNeverGeneratesEndsTheSetUpAfterThreeHundredAttempts) {
    auto broken = std::make_shared<FloorJsonData>();  // no arrangement: every attempt fails
    GameEngine engine;
    engine.Init({Dungeon({broken}), false, false});
    // The capture starts after Init, so the single error expected below comes from the frames
    // themselves: one report at the end, not one for each attempt.
    testsupport::LogCapture log;
    int frames = 0;
    for (; frames < 1000 && !engine.IsInitializeFailed; ++frames) Frame(engine);
    EXPECT_TRUE(engine.IsInitializeFailed);
    EXPECT_TRUE(engine.IsFloorFailed());
    EXPECT_FALSE(engine.IsInitialized);
    // One attempt a frame.
    EXPECT_NEAR(frames, GameEngine::MapAttemptMax, 2);
    EXPECT_EQ(engine.MapObject(), nullptr);
    // The engine's own pointer being null is not enough: a failed attempt could leave its map
    // behind in the world, so the world is searched as well.
    EXPECT_EQ(platform::FindObjectOfType<MapObject>(), nullptr);
    EXPECT_EQ(engine.Player(), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("300 attempts"), std::string::npos);
    EXPECT_NE(engine.MainState, GameEngine::GameState::Start);
}

TEST_F(EngineFloor, AFloorWithoutGoalGetsItOnceNoEnemyIsLeft) {
    // Both kinds of floor must end alike. These records hold no enemies, so the condition for the
    // late goal is met as soon as play begins.
    for (const bool nonCreateGoal : {false, true}) {
        GameEngine engine;
        engine.Init({Dungeon({Floor(0, nonCreateGoal)}), false, false});
        RunTo(engine, State::AdventureStart);
        // Arranged with a goal, or without one until play starts.
        EXPECT_EQ(engine.GetGoalObject() != nullptr, !nonCreateGoal);
        RunTo(engine, State::GameMain);
        Frame(engine);
        ASSERT_NE(engine.GetGoalObject(), nullptr) << nonCreateGoal;
        // The late goal has to stand on the same end cell that the map chose for an ordinary one,
        // and be found there by a lookup by position.
        const MapChip* end = engine.MapObject()->MapPlace()->EndChip;
        EXPECT_EQ(engine.GetGoalObject()->X, end->X);
        EXPECT_EQ(engine.GetGoalObject()->Y, end->Y);
        EXPECT_EQ(engine.FindObject(end->X, end->Y), engine.GetGoalObject());
        // Never a second goal.
        BasicObject* goal = engine.GetGoalObject();
        // The callback fails the test if it runs, so a refused call must neither replace the goal
        // nor report a new one.
        engine.CreateGoal(true, true, [] { ADD_FAILURE() << "a second goal"; });
        Frame(engine);
        EXPECT_EQ(engine.GetGoalObject(), goal);
    }
}

TEST_F(EngineFloor, EnemiesAreCreatedOnRoomCellsOnlyWithTheFloorsLevel) {
    maptest::PaintedFloor painted({
        "#######",
        "#...+##",
        "#######",
    });
    // The record is copied so that the new level stays out of the one held by the painted floor.
    auto floorJson = std::make_shared<FloorJsonData>(*painted.Floor().FloorJsonData());
    floorJson->FloorLevel = 4;
    auto floor = std::make_shared<FloorData>(floorJson);
    // The engine gets only a raw pointer to this map. Declaring the owner before the engine makes
    // the map outlive it, since locals are destroyed in reverse order.
    std::unique_ptr<MapObject> map = painted.Release();
    GameEngine engine;
    engine.Init({Dungeon({}), false, false});
    engine.SetMapObject(map.get());
    auto record = enemytest::Record(3, 10);
    struct Case {
        int x, y;
        bool created;
    };
    // In the painted rows x = 2 is a '.', x = 4 the '+' and x = 0 a '#'. Only the first accepts an
    // enemy, and a refusal must leave the character list as it was.
    for (const Case& c : {Case{2, 1, true}, Case{4, 1, false}, Case{0, 1, false}}) {
        const size_t before = engine.CharacterManager().Characters().size();
        EXPECT_EQ(engine.CreateEnemy(record, enemytest::PlainDungeon(), floor, map->MapData().GetMapChip(c.x, c.y)),
                  c.created);
        EXPECT_EQ(engine.CharacterManager().Characters().size(), before + (c.created ? 1 : 0));
    }
    // The cell at (1, 1) is a valid '.', so the missing record alone is the reason for the
    // refusal.
    EXPECT_FALSE(engine.CreateEnemy(nullptr, enemytest::PlainDungeon(), floor, map->MapData().GetMapChip(1, 1)));
    ASSERT_EQ(engine.CharacterManager().Characters().size(), 1u);
    const CharacterObject* enemy = engine.CharacterManager().Characters()[0];
    EXPECT_EQ(enemy->X, 2);
    EXPECT_EQ(enemy->Param->LifeMax, 20);  // floor level 4: twice the record's life
    // One creation out of four calls leaves the static counter at 1, so refused calls use up no
    // id.
    EXPECT_EQ(GameEngine::EnemyUniqueId, 1);
}

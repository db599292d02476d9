/*
 * Runs a GameEngine on a small one-floor dungeon by calling Init once and then Update frame by
 * frame, with time moved forward by hand. The engine is looked at only between frames, through its
 * state, its player and the input lock. What happens inside one update is seen through spy
 * objects, which are added to the engine's managers and write into lists owned by the test. The
 * loops that wait for a state are capped, so a run that gets stuck ends in a failed expectation
 * and not in a hang.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"
#include "tests/support/ScriptedRandom.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the frames in which the engine's common update reached it.
class SpyObject : public BasicObject {
public:
    // Owned by the test and used without a null check, so it has to be set before the first update
    // that can reach the spy.
    std::vector<long>* Frames = nullptr;
    // The frame number is kept, not just a flag, so the test can compare it with the frame in
    // which a state began.
    void Execute(GameEngine*) override { Frames->push_back(platform::Time::FrameCount()); }
};

// Records, at its per-frame step, whether the occupancy had been rebuilt first.
class SpyCharacter : public CharacterObject {
public:
    std::vector<std::string>* Log = nullptr;
    void Execute(GameEngine* e) override {
        // The character asks about its own cell, which reads as Object only once the occupancy has
        // been written into the map layer.
        const bool marked = e->MapObject()->MapLayer().GetMapChip(X, Y).Type == MapChip::ChipType::Object;
        Log->push_back(marked ? "characters after occupancy" : "characters before occupancy");
    }
};
// Shares one log with SpyCharacter, so the order in which the engine runs its two managers becomes
// the order of the strings.
class SpyLast : public BasicObject {
public:
    std::vector<std::string>* Log = nullptr;
    void Execute(GameEngine*) override { Log->push_back("objects"); }
};

// The id 7 and the 30 life points are read back by the run start test, so they change together
// with its expectations.
std::shared_ptr<DungeonJsonData> OneFloorDungeon(std::string script = "") {
    auto floor = std::make_shared<FloorJsonData>();
    floor->FloorScript = std::move(script);
    floor->Color = {255, 128, 0};
    maptest::Arrange a;
    a.Width = a.Height = 16;
    floor->Arranges.push_back(maptest::MakeArrange(a));
    auto dungeon = std::make_shared<DungeonJsonData>();
    dungeon->Id = 7;
    dungeon->InitPlayerHp = 30;
    dungeon->InitPlayerColor = {10, 20, 30};
    dungeon->Floors.push_back(floor);
    return dungeon;
}

class GameEngineRun : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::GameObject::Create("InputController")->AddComponent<InputController>();
    }
    // One frame at the fixed frame time, then the engine's update.
    void Frame(GameEngine& engine) {
        // Time moves first, so the frame number a spy records during the update is the one the
        // test reads after it.
        platform::Time::Advance(kFrame);
        engine.Update();
    }
    // As a member it is seeded before SetUp and lasts through TearDown, so each test draws the
    // same sequence from its start.
    testsupport::ScopedRandom random{5u};
};

}  // namespace

TEST_F(GameEngineRun, RunStartWalksSetUpFadeInScriptAndPlayOnFrameTime) {
    GameEngine engine;
    engine.Init({OneFloorDungeon(), false, false});
    std::vector<long> commonFrames;
    SpyObject* spy = platform::GameObject::Create("Spy")->AddComponent<SpyObject>();
    spy->Frames = &commonFrames;
    // Added before the first frame, so a common update during the set-up would be recorded too.
    engine.BasicObjectManager().Add(spy);

    // Consecutive frames in one state share an entry. A state entered a second time would add
    // another entry and break the count of four.
    std::vector<std::pair<GameEngine::State, int>> runs;  // state and its number of frames
    // -1 means not seen yet, so a spy that was never reached fails the check for a positive frame.
    long firstCommonFrame = -1, firstFadeInFrame = -1;
    for (int i = 0; i < 400 && engine.CurrentState() != GameEngine::State::GameMain; ++i) {
        Frame(engine);
        // Read after the update, so a frame counts for the state it ended in.
        const GameEngine::State s = engine.CurrentState();
        if (runs.empty() || runs.back().first != s) runs.push_back({s, 0});
        ++runs.back().second;
        if (s == GameEngine::State::FadeIn && firstFadeInFrame < 0) firstFadeInFrame = platform::Time::FrameCount();
    }
    if (!commonFrames.empty()) firstCommonFrame = commonFrames.front();

    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, GameEngine::State::Initialize);
    EXPECT_EQ(runs[1].first, GameEngine::State::FadeIn);
    EXPECT_EQ(runs[2].first, GameEngine::State::AdventureStart);
    EXPECT_EQ(runs[3].first, GameEngine::State::GameMain);
    // The opening card holds 1.7 s, the fade-in 1.0 s, at 60 frames a second.
    EXPECT_NEAR(runs[0].second, 103, 2);
    // 1.0 s at 60 frames a second is 60 updates; the tolerance covers rounding in the summed time
    // and the frame of the change itself.
    EXPECT_NEAR(runs[1].second, 60, 2);
    EXPECT_EQ(runs[2].second, 1);
    // No common update while setting up; it starts with the fade-in.
    EXPECT_GT(firstCommonFrame, 0);
    // The state is read after the update, so the first common update may fall in the frame of the
    // change or in a later one.
    EXPECT_GE(firstCommonFrame, firstFadeInFrame);

    EXPECT_TRUE(engine.IsInitialized);
    EXPECT_EQ(engine.MainState, GameEngine::GameState::Start);
    EXPECT_EQ(engine.DungeonId, 7);
    ASSERT_NE(engine.Player(), nullptr);
    EXPECT_EQ(engine.Player()->Param->Life, 30);
    // A floor without a script releases the input.
    EXPECT_FALSE(InputController::Instance()->InputLock());
    // Nothing equipped: the scenario input carries grey for both.
    EXPECT_FLOAT_EQ(engine.GetAdventureParam().Weapon.r, 0.2f);
    EXPECT_FLOAT_EQ(engine.GetAdventureParam().Armor.b, 0.2f);
}

TEST_F(GameEngineRun, MissingScriptPlaysAsNoScriptOnceTheScenarioIsSetUp) {
    GameEngine engine;
    engine.Init({OneFloorDungeon("no_such_script"), false, false});
    for (int i = 0; i < 400 && engine.CurrentState() != GameEngine::State::AdventureStart; ++i) Frame(engine);
    ASSERT_EQ(engine.CurrentState(), GameEngine::State::AdventureStart);
    // The scenario layer has no overlay yet: the floor waits with its input locked.
    for (int i = 0; i < 30; ++i) Frame(engine);
    // Half a second has passed here, while a floor without a script leaves this state after a
    // single frame.
    EXPECT_EQ(engine.CurrentState(), GameEngine::State::AdventureStart);
    EXPECT_TRUE(InputController::Instance()->InputLock());
}

TEST_F(GameEngineRun, CommonUpdateRebuildsOccupancyThenCharactersThenObjects) {
    GameEngine engine;
    engine.Init({OneFloorDungeon(), false, false});
    for (int i = 0; i < 400 && engine.CurrentState() != GameEngine::State::GameMain; ++i) Frame(engine);
    ASSERT_EQ(engine.CurrentState(), GameEngine::State::GameMain);

    std::vector<std::string> log;
    SpyCharacter* c = platform::GameObject::Create("Spy")->AddComponent<SpyCharacter>();
    c->Param = std::make_shared<EnemyParam>();
    c->Log = &log;
    // The player's cell lies on the floor, which gives the spy valid coordinates for its chip
    // lookup.
    c->SetPosition(engine.Player()->X, engine.Player()->Y);
    engine.CharacterManager().Add(c);
    SpyLast* last = platform::GameObject::Create("Last")->AddComponent<SpyLast>();
    last->Log = &log;
    engine.BasicObjectManager().Add(last);
    Frame(engine);
    // Comparing the whole log checks the count as well as the order: one frame gives one entry per
    // spy.
    EXPECT_EQ(log, (std::vector<std::string>{"characters after occupancy", "objects"}));

    // Without a floor every step that reads it waits; the objects still run.
    log.clear();
    // SpyCharacter uses the map without a null check, so the engine must not reach it while there
    // is no floor.
    engine.SetMapObject(nullptr);
    Frame(engine);
    EXPECT_EQ(log, (std::vector<std::string>{"objects"}));
}

TEST_F(GameEngineRun, RetireOnlyWhilePlaying) {
    GameEngine engine;
    engine.Init({OneFloorDungeon(), false, false});
    // One frame is far short of the opening card's 1.7 s, so the first Retire arrives during the
    // set-up.
    Frame(engine);
    engine.Retire();
    EXPECT_FALSE(engine.Player()->IsDeath());
    for (int i = 0; i < 400 && engine.CurrentState() != GameEngine::State::GameMain; ++i) Frame(engine);
    engine.Retire();
    EXPECT_TRUE(engine.Player()->IsDeath());
    // No frame runs between Retire and this check, so the life is gone at once and not at the end
    // of the death act.
    EXPECT_EQ(engine.Player()->Param->Life, 0);
    // The death act plays 1.4 s, then the run ends lost.
    for (int i = 0; i < 120 && engine.MainState != GameEngine::GameState::GameOver; ++i) Frame(engine);
    // 1.4 s is about 84 frames, which leaves the cap of 120 some room.
    EXPECT_EQ(engine.MainState, GameEngine::GameState::GameOver);
    EXPECT_TRUE(engine.IsDeath);
}

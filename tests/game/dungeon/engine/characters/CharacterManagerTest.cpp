#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/CharacterManager.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"

namespace {

using Stick = InputController::StickDirection;

std::vector<std::string>* gLog = nullptr;

// A player whose input step commits a step to the right when asked to.
class ScriptedPlayer : public PlayerObject {
public:
    bool Act = false;
    bool InputUpdate(GameEngine* e) override {
        if (!Act) return false;
        Act = false;
        gLog->push_back("player");
        e->TurnSystem().UseTurn();
        SetRight(e, true);
        return true;
    }
};

// An enemy that logs its choice and, when told, holds the order with a hit reaction.
class ScriptedEnemy : public CharacterObject {
public:
    std::string Name;
    bool Hold = false;
    ScriptedEnemy() { Type = CharacterType::Enemy; }
    bool InputUpdate(GameEngine* e) override {
        gLog->push_back(Name);
        if (Hold) StartHitReaction(e, true, Stick::Left, false, false);
        return false;
    }
};

class TurnProcessing : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        gLog = &log;
        platform::GameObject::Create("InputController")->AddComponent<InputController>();
        maptest::PaintedFloor painted({
            "#########",
            "#.......#",
            "#.......#",
            "#.......#",
            "#########",
        });
        floor = painted.Release();
        engine.SetMapObject(floor.get());
        player = enginetest::MakeCharacter<ScriptedPlayer>(2, 2, std::make_shared<PlayerParam>());
        engine.CharacterManager().SetPlayer(player);
    }
    void TearDown() override {
        gLog = nullptr;
        WorldTest::TearDown();
    }
    ScriptedEnemy* Enemy(const std::string& name, int x, int y) {
        ScriptedEnemy* e = enginetest::MakeCharacter<ScriptedEnemy>(x, y, std::make_shared<EnemyParam>());
        e->Name = name;
        engine.CharacterManager().Add(e);
        return e;
    }
    void Frame() {
        platform::Time::Advance(1.0f / 60.0f);
        engine.CharacterManager().ResetMapLayer(*engine.MapObject());
        engine.CharacterManager().Update(&engine);
        platform::Headless::Step();
    }

    // The painted floor; the engine only refers to it.
    std::unique_ptr<MapObject> floor;
    GameEngine engine;
    ScriptedPlayer* player = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(TurnProcessing, AStepLetsTheOthersChooseNearestFirstInTheSameFrame) {
    Enemy("far", 7, 3);
    Enemy("near", 4, 2);
    player->Act = true;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"player", "near", "far"}));
    EXPECT_TRUE(engine.CharacterManager().IsActionEmpty());
    // An empty order ends the turn at once.
    EXPECT_TRUE(engine.TurnSystem().IsPermissionTurn());
    EXPECT_EQ(engine.TurnSystem().UseTurnCount, 1);
    EXPECT_EQ(player->TargetX, 3);
}

TEST_F(TurnProcessing, AHitReactionHoldsTheOrderUntilItEnds) {
    ScriptedEnemy* near = Enemy("near", 4, 2);
    Enemy("far", 7, 3);
    near->Hold = true;
    player->Act = true;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"player", "near"}));
    EXPECT_FALSE(engine.CharacterManager().IsActionEmpty());
    EXPECT_FALSE(engine.TurnSystem().IsPermissionTurn());
    // The reaction lasts 0.45 s; then the far one chooses and the turn ends.
    int frames = 1;
    while (log.size() < 3 && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(log.back(), "far");
    EXPECT_NEAR(frames, 28, 2);
    EXPECT_TRUE(engine.TurnSystem().IsPermissionTurn());
}

TEST_F(TurnProcessing, WhileThePlayerIsHitNobodyChooses) {
    Enemy("near", 4, 2);
    player->Act = true;
    Frame();
    log.clear();
    // A debuff hit on the player: its reaction holds everyone.
    auto item = enginetest::MakeBattleItem(std::make_shared<DebuffJsonData>(), {}, 1.0f, 1);
    auto debuff = enginetest::MakeTimed<DebuffParam>(1, 3, item);
    player->Debuff(*engine.CharacterManager().Characters()[0], debuff, &engine, Stick::Left);
    EXPECT_TRUE(player->IsDamage());
    EXPECT_FALSE(player->IsNextProcess);
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(TurnProcessing, TheDeadLeaveTheListAndTheOrderInTheSameFrame) {
    ScriptedEnemy* a = Enemy("a", 4, 2);
    const platform::Ref<ScriptedEnemy> handle(a);
    Enemy("b", 6, 2);
    a->Dead(&engine);
    Frame();
    ASSERT_EQ(engine.CharacterManager().Characters().size(), 1u);
    EXPECT_EQ(engine.CharacterManager().Find(4, 2), nullptr);
    EXPECT_FALSE(handle);  // its scene object is gone
    player->Act = true;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"player", "b"}));
}

TEST_F(TurnProcessing, OccupancyMarksThePlayersTargetAndTheOthersCells) {
    Enemy("a", 5, 1);
    player->Act = true;
    Frame();  // the player now moves to (3, 2)
    engine.CharacterManager().ResetMapLayer(*engine.MapObject());
    const MapData& layer = engine.MapObject()->MapLayer();
    EXPECT_EQ(layer.GetMapChip(3, 2).Type, MapChip::ChipType::Object);
    EXPECT_EQ(layer.GetMapChip(2, 2).Type, MapChip::ChipType::None);
    EXPECT_EQ(layer.GetMapChip(5, 1).Type, MapChip::ChipType::Object);
}

TEST_F(TurnProcessing, StepsTurnWithoutMovingIntoWallsAndWaitForTheCurrentAct) {
    // Facing a wall only turns; the player's order then waits at it.
    player->SetPosition(1, 1);
    EXPECT_FALSE(player->SetLeft(&engine, true));
    EXPECT_EQ(player->Direction, Stick::Left);
    EXPECT_FALSE(player->IsNextProcess);
    EXPECT_EQ(player->TargetX, 1);
    // move false only turns too.
    player->IsNextProcess = true;
    EXPECT_FALSE(player->SetUp(&engine, false));
    EXPECT_EQ(player->Direction, Stick::Top);
    // A real step; while it plays, a new step changes nothing, not even the facing.
    EXPECT_TRUE(player->SetRight(&engine, true));
    EXPECT_TRUE(player->IsMove());
    EXPECT_FALSE(player->SetTopRight(&engine, true));
    EXPECT_EQ(player->Direction, Stick::Right);
    // The step takes 0.2 s; then the cell is the target cell.
    for (int i = 0; i < 13; ++i) {
        platform::Time::Advance(1.0f / 60.0f);
        player->AnimationUpdate(&engine);
    }
    EXPECT_TRUE(player->IsNewtral());
    EXPECT_EQ(player->X, 2);
    EXPECT_NEAR(player->GetPosition().x, 2.0f, 1e-5f);
}

TEST_F(TurnProcessing, FastCharactersTakeTheirExtraTurnWithoutThePlayersInput) {
    ScriptedEnemy* fast = Enemy("fast", 4, 2);
    Enemy("slow", 5, 2);
    fast->BiSpeed = true;
    player->Act = true;  // never read while an extra turn is owed
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"fast"}));
    EXPECT_TRUE(player->Act);
    EXPECT_EQ(engine.TurnSystem().UseTurnCount, 0);
}

TEST_F(TurnProcessing, NearestEnemyPosition) {
    const platform::Vector3 from = BasicObject::CalcPosition(2, 2);
    // None: the position itself.
    EXPECT_FLOAT_EQ(engine.CharacterManager().GetNearEnemyPos(from).x, 2.0f);
    Enemy("a", 6, 2);
    Enemy("b", 2, 3);
    Enemy("c", 1, 2);  // as near as b: the first listed wins
    const platform::Vector3 near = engine.CharacterManager().GetNearEnemyPos(from);
    EXPECT_FLOAT_EQ(near.x, 2.0f);
    EXPECT_FLOAT_EQ(near.z, 3.0f);
}

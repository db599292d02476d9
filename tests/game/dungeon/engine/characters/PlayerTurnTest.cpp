/*
 * Feeds single presses and skill requests to the player's turn input on a small walled floor, then
 * checks what each pass costs in turns and which act it starts. The fixture joins an input
 * controller, a painted floor and a player through one engine. A test first queues a press or a
 * request, then InputUpdate turns it into an act or a lost turn, and the clock is advanced where
 * the act has to play out. Speed, slowness and stun are set on the player's parameters beforehand,
 * because InputUpdate reads them when it decides the cost.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/characters/CharacterAttackAct.h"
#include "game/dungeon/engine/characters/CharacterSkillAct.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/MapObject.h"
#include "game/items/model/UseItem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"

namespace {

using Stick = InputController::StickDirection;
constexpr float kFrame = 1.0f / 60.0f;

// The floor stays owned by the fixture while the engine gets a plain pointer to it. Members are
// destroyed in reverse order, so with floor declared before engine the engine goes first.
class PlayerTurn : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // This is a static shared by all tests in the program, so it is put back to normal speed
        // here instead of relying on what ran before.
        CharacterMoveAct::BiSpeed = 1.0f;
        input = platform::GameObject::Create("InputController")->AddComponent<InputController>();
        // Open cells are x 1 to 7 and y 1 to 3. From its start at (2, 2) the player has five free
        // cells to the right.
        maptest::PaintedFloor painted({
            "#########",
            "#.......#",
            "#.......#",
            "#.......#",
            "#########",
        });
        floor = painted.Release();
        engine.SetMapObject(floor.get());
        auto param = std::make_shared<PlayerParam>();
        param->Life = param->LifeMax = 50;
        param->Status() = ColorRGB(100.0f, 100.0f, 100.0f);
        player = enginetest::MakeCharacter<PlayerObject>(2, 2, param);
        engine.SetPlayer(player);
        engine.CharacterManager().SetPlayer(player);
    }
    // One pass of the turn input with the given press, then the act plays out.
    bool Pass(char press) {
        // The stick is reset first so that a direction from an earlier pass cannot leak into this
        // one; a '.' after a 'W' must read as no input.
        input->SetStickDirection(Stick::Newtral, 0.0f);
        if (press == 'A' || press == 'B') player->ClickAttack();
        // The second argument is how long the stick has been held. 0.2 s counts as a walk and the
        // 0.05 s below as a mere turn, so the limit lies between the two.
        if (press == 'W' || press == 'B') input->SetStickDirection(Stick::Right, 0.2f);
        if (press == 'T') input->SetStickDirection(Stick::Right, 0.05f);
        const bool handled = player->InputUpdate(&engine);
        // The cap of 600 frames is ten seconds of game time: an act that never ends makes the test
        // go on to its checks instead of hanging. A pass that starts no act skips the loop.
        for (int i = 0; i < 600 && !player->IsActEnd(); ++i) {
            platform::Time::Advance(kFrame);
            player->AnimationUpdate(&engine);
        }
        // Tells whether the input was handled, which is not the same as a turn being spent: a
        // short press is handled and costs nothing.
        return handled;
    }
    // Zero leaves that side out. The slow amount is given as a positive number, so the table's -2
    // is Speed(0, 2).
    void Speed(int fast, int slow) {
        if (fast) {
            auto p = std::make_shared<SpeedParam>();
            p->Speed = fast;
            p->EffectTime = 50;
            player->Param->AddFastParam(p);
        }
        if (slow) {
            auto p = std::make_shared<SpeedParam>();
            p->Speed = slow;
            p->EffectTime = 50;
            player->Param->AddSlowParam(p);
        }
    }

    InputController* input = nullptr;
    std::unique_ptr<MapObject> floor;
    GameEngine engine;
    PlayerObject* player = nullptr;
};

// Each rate is the percentage of the cost that remains, not the part taken off: 100 leaves the
// cost as it is and 10 leaves a tenth. The same weapon record serves for the armour slot too.
std::shared_ptr<EquipParam> CostDown(int r, int g, int b) {
    auto passiv = std::make_shared<SkillCostDownPassivJsonData>();
    passiv->CostDownRateR = r;
    passiv->CostDownRateG = g;
    passiv->CostDownRateB = b;
    auto record = std::make_shared<WeaponJsonData>();
    record->Ref_PassivJsonData = passiv;
    auto e = std::make_shared<EquipParam>();
    e->JsonData = record;
    return e;
}

}  // namespace

// Presses: A attack, W walk right (held long enough), T a short press right,
// B attack while walking right is held, . nothing. After each pass the
// player's act plays out; the turns spent so far are read. A new character's
// speed buffer starts at 1, so at +1 its very first action already spends.
TEST_F(PlayerTurn, PassTable) {
    struct Case {
        const char* Name;
        int Fast, Slow, Stun;
        std::string Presses;
        // One running total per press, not the cost of that press: {1, 1, 2} means the second
        // press was free.
        std::vector<int> Turns;
    };
    // At +3 the third press spends the first turn because of the buffer's head start, then every
    // fourth one does, here the seventh. At -1 each 'A' is followed by a '.' that pays the lost
    // turn, so both raise the total.
    const Case cases[] = {
        {"speed 0: every action spends", 0, 0, 0, "AAW", {1, 2, 3}},
        {"+1: two actions a turn", 1, 0, 0, "AAAAA", {1, 1, 2, 2, 3}},
        {"+3 (the maximum): four actions a turn", 3, 0, 0, "AAAAAAA", {0, 0, 1, 1, 1, 1, 2}},
        {"+5 is clamped to +3", 5, 0, 0, "AAAAAAA", {0, 0, 1, 1, 1, 1, 2}},
        {"-1: a lost turn after each action", 0, 1, 0, "A.A.", {1, 2, 3, 4}},
        {"-2: two lost turns", 0, 2, 0, "A..A", {1, 2, 3, 4}},
        {"a short press only turns", 0, 0, 0, "TT", {0, 0}},
        {"stun: any input spends one turn and one count", 0, 0, 2, ".AWA", {0, 1, 2, 3}},
        {"an attack while a direction is held spends the turn", 0, 0, 0, "BB", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Called by hand so that each case gets a new player, whose speed buffer and stun owe
        // nothing to the case before.
        SetUp();
        Speed(c.Fast, c.Slow);
        player->Param->StunCount = c.Stun;
        // The engine is one object for the whole table and its count may carry over between cases,
        // so each case measures from its own start.
        const int before = engine.TurnSystem().UseTurnCount;
        std::vector<int> turns;
        for (char press : c.Presses) {
            Pass(press);
            turns.push_back(engine.TurnSystem().UseTurnCount - before);
        }
        EXPECT_EQ(turns, c.Turns);
        TearDown();
    }
}

TEST_F(PlayerTurn, SpeedFlagsTellTheOrderWhoActsNext) {
    Speed(1, 0);
    Pass('A');
    // This flag belongs to the player and marks an extra action; it is separate from the static
    // animation speed of the same name on CharacterMoveAct.
    EXPECT_FALSE(player->BiSpeed);
    Pass('A');
    EXPECT_TRUE(player->BiSpeed);  // an extra action: the enemies wait
    Pass('A');
    EXPECT_FALSE(player->BiSpeed);
    SetUp();
    Speed(0, 1);
    Pass('A');
    // The acting pass itself is not marked slow. The flag comes up on the following pass, the one
    // that pays the lost turn.
    EXPECT_FALSE(player->SlowSpeed);
    EXPECT_TRUE(Pass('.'));  // the lost turn needs no input
    EXPECT_TRUE(player->SlowSpeed);
    // Back at zero, the debt is paid and the next pass can act again.
    EXPECT_EQ(player->Param->SpeedBuffer, 0);
}

TEST_F(PlayerTurn, TurningHoldsTheOrderAndAWalkMovesOn) {
    EXPECT_TRUE(Pass('T'));
    EXPECT_EQ(player->Direction, Stick::Right);
    // A turn on the spot leaves the order with the player, who may still act in the same turn.
    EXPECT_FALSE(player->IsNextProcess);
    EXPECT_EQ(player->X, 2);
    EXPECT_TRUE(Pass('W'));
    EXPECT_EQ(player->X, 3);
    // Nothing pressed: nothing handled.
    EXPECT_FALSE(Pass('.'));
}

// InputUpdate is called directly instead of through Pass, so the checks see the state right after
// the input, before any animation.
TEST_F(PlayerTurn, AStunnedPassEatsTheInputAndWritesNoAttack) {
    player->Param->StunCount = 1;
    player->ClickAttack();
    input->SetStickDirection(Stick::Newtral, 0.0f);
    player->InputUpdate(&engine);
    EXPECT_TRUE(player->IsNewtral());
    EXPECT_TRUE(player->IsNextProcess);
    EXPECT_EQ(player->Param->StunCount, 0);
    EXPECT_FALSE(player->Stun);
}

TEST_F(PlayerTurn, RequestsCostWithCostDownAndAreConsumedEvenWhenStunned) {
    auto buff = std::make_shared<BuffJsonData>();
    buff->BufferType = BuffJsonData::BuffType::Attack;
    auto item = enginetest::MakeBattleItem(buff, ColorRGB(10.0f, 10.0f, 10.0f), 1.0f, 5);
    item->SetSkillCost(ColorRGB(10.0f, 20.0f, 30.0f));
    player->Param->WeaponParam = CostDown(50, 50, 50);
    player->Param->ArmorParam = CostDown(50, 100, 10);
    // UseSkill just records the request; the act is made by the next InputUpdate.
    player->UseSkill(nullptr, item);
    ASSERT_TRUE(player->PendingTask().Use);
    input->SetStickDirection(Stick::Newtral, 0.0f);
    EXPECT_TRUE(player->InputUpdate(&engine));
    const auto* skill = dynamic_cast<const CharacterSkillAct*>(&player->ActiveAct());
    ASSERT_NE(skill, nullptr);
    // Weapon and armour rates multiply: R is 10 x 0.5 x 0.5 = 2.5, G is 20 x 0.5 x 1.0 = 10, B is
    // 30 x 0.5 x 0.1 = 1.5.
    EXPECT_FLOAT_EQ(skill->Skill().UseSkillCost.R, 2.5f);
    EXPECT_FLOAT_EQ(skill->Skill().UseSkillCost.G, 10.0f);
    EXPECT_FLOAT_EQ(skill->Skill().UseSkillCost.B, 1.5f);
    EXPECT_EQ(skill->Skill().EffectType, CharacterSkillAct::EffectType::Buff);
    // The turn is already counted, yet the order does not move on while the act is still playing.
    EXPECT_FALSE(player->IsNextProcess);
    EXPECT_EQ(engine.TurnSystem().UseTurnCount, 1);
    // The skill and its cost take effect when the act ends.
    for (int i = 0; i < 70; ++i) {
        // Seventy frames are about 1.17 s, enough for this act to run to its end.
        platform::Time::Advance(kFrame);
        player->AnimationUpdate(&engine);
    }
    EXPECT_EQ(player->Param->AttackBuffParams.size(), 1u);
    EXPECT_FLOAT_EQ(player->Param->Status().R, 97.5f);
    // Stunned: the request is dropped, the turn and a count are spent.
    player->Param->StunCount = 1;
    player->UseSkill(nullptr, item);
    EXPECT_TRUE(player->InputUpdate(&engine));
    EXPECT_FALSE(player->PendingTask().Use);
    EXPECT_TRUE(player->IsNewtral());
    EXPECT_EQ(engine.TurnSystem().UseTurnCount, 2);
}

TEST_F(PlayerTurn, ReviveAndMemoryItemsCannotBeUsedFromTheBag) {
    // Both records are cast to the base pointer type because a braced list in a range-for needs
    // elements of one type.
    for (auto record : {std::shared_ptr<SkillTypeJsonData>(std::make_shared<DavevaDropJsonData>()),
                        std::shared_ptr<SkillTypeJsonData>(std::make_shared<MemoryPrisnJsonData>())}) {
        auto use = std::make_shared<UseJsonData>();
        use->Ref_SkillJsonData = record;
        auto item = std::make_shared<UseItem>();
        item->Initialize(use, 0, ColorRGB{}, true, -1, false);
        player->UseItem(nullptr, item);
        EXPECT_FALSE(player->PendingTask().Use);
    }
}

TEST_F(PlayerTurn, AttackSkillsTargetTheirAreaAndEndInvisibility) {
    auto record = std::make_shared<AttackJsonData>();
    record->Width = 1;
    record->Height = 3;
    record->PenetrationAttack = true;
    auto item = enginetest::MakeBattleItem(record, ColorRGB(30.0f, 0.0f, 0.0f), 2.0f, 9);
    player->Param->Invisible = true;
    player->Param->InvisibleEffectTime = 3;
    player->Direction = Stick::Right;
    player->UseSkill(nullptr, item);
    input->SetStickDirection(Stick::Newtral, 0.0f);
    player->InputUpdate(&engine);
    const auto* attack = dynamic_cast<const CharacterAttackAct*>(&player->ActiveAct());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Motion(), CharacterAttackAct::AttackType::Skill);
    // Three cells to the right; the wall at x 8 is not reached.
    EXPECT_EQ(attack->Targets().size(), 3u);
    EXPECT_FLOAT_EQ(attack->Info()->SkillParam.Factor, 2.0f);
    // Three turns of invisibility were left, so it is the attack that ends it, even with nobody in
    // the area.
    EXPECT_FALSE(player->Param->Invisible);
}

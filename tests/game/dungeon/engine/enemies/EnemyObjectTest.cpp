/*
 * Checks an enemy as a whole: its values at creation, its drop, the damage it takes, its turns
 * under stun and speed effects, and how it plans and starts actions. Values are mostly set
 * straight on the parameters after spawning, so each test controls life, colours and equipment
 * itself. InputUpdate decides a turn, and the act it starts runs on over later frames, which the
 * fixture advances by hand. Draws are scripted where a critical hit or a choice would blur the
 * result.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/rules/DamageCalc.h"
#include "game/dungeon/map/FloorData.h"
#include "game/items/model/BattleItem.h"
#include "platform/object/Time.h"
#include "tests/game/dungeon/engine/EnemyTestSupport.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using Stick = InputController::StickDirection;

// An open room without pillars, with free cells from x 1 to 8 and y 1 to 4, so that walls don't
// get between the player and the enemy.
const std::vector<std::string> kRoom = {
    "##########",
    "#........#",
    "#........#",
    "#........#",
    "#........#",
    "##########",
};

// Builds a floor from just the level and colour, the two floor values that the creation test
// varies.
std::shared_ptr<FloorData> Floor(int level, ColorRGB color) {
    auto f = std::make_shared<FloorJsonData>();
    f->FloorLevel = level;
    f->Color = color;
    return std::make_shared<FloorData>(f);
}

// Wraps a passive effect in a piece of equipment. The record is an armour record even when a test
// puts it in the weapon slot; these tests depend on the passive it refers to.
template <class P>
std::shared_ptr<EquipParam> Equip(std::shared_ptr<P> passiv) {
    auto record = std::make_shared<ArmorJsonData>();
    record->Ref_PassivJsonData = std::move(passiv);
    auto equip = std::make_shared<EquipParam>();
    equip->JsonData = record;
    return equip;
}

// An action for the given effect with upper limits wide enough for these tests, no use limit and
// repeats allowed. Its skill id 5 returns in the expected item ids.
std::shared_ptr<EnemyActionJsonData> Action(std::shared_ptr<SkillTypeJsonData> effect) {
    auto skill = std::make_shared<SkillJsonData>();
    skill->Id = 5;
    skill->Ref_SkillJsonData = std::move(effect);
    auto a = std::make_shared<EnemyActionJsonData>();
    a->HpLimitUpRate = 100;
    a->UseCountLimit = -1;
    a->RangeLimitUp = 10;
    a->FloorLevelLimitUp = 99;
    a->ContinuousFlg = true;
    a->Ref_ItemData = skill;
    return a;
}

// Fixture with the room painted and a way to move a character's acts forward one frame at a time.
class Enemy : public enemytest::EnemyFloor {
protected:
    void SetUp() override {
        EnemyFloor::SetUp();
        Paint(kRoom);
    }
    // Advances every act one frame, as the turn processing does.
    void Frame(CharacterObject& c) {
        // The clock moves before the update, so the act works with the time of this frame.
        platform::Time::Advance(1.0f / 60.0f);
        c.AnimationUpdate(&engine);
    }
};

}  // namespace

// Life grows by a quarter of its base per floor level and is then cut to a whole number: level 3
// with 7 life gives 1.75 x 7 = 12.25, so 12. The dungeon's factor scales the colour but not the
// life, as the level 8 case shows with 30.
TEST(EnemyParamTest, LifeGrowsWithTheFloorLevelAndColourWithTheFloorsColour) {
    struct Case {
        int level;
        int life;
        float factor;
        ColorRGB floorColor;
        int expectedLife;
        ColorRGB expectedStatus;
    };
    const Case cases[] = {
        {0, 10, 1.0f, {100, 50, 20}, 10, {100, 50, 20}},
        {2, 10, 1.0f, {100, 50, 20}, 15, {100, 50, 20}},   // trunc(1.5 x 10)
        {3, 7, 1.0f, {100, 50, 20}, 12, {100, 50, 20}},    // trunc(1.75 x 7)
        {8, 10, 1.2f, {100, 50, 20}, 30, {120, 60, 24}},   // triple life
        {0, 10, 2.0f, {200, 100, 0}, 10, {255, 200, 0}},   // clamped to 255
    };
    for (const Case& c : cases) {
        auto record = enemytest::Record(5, c.life);
        auto param = EnemyObject::CreateParam(*record, *enemytest::PlainDungeon(c.factor), *Floor(c.level, c.floorColor));
        EXPECT_EQ(param->Life, c.expectedLife) << "level " << c.level;
        EXPECT_EQ(param->LifeMax, c.expectedLife);
        EXPECT_FLOAT_EQ(param->Status().R, c.expectedStatus.R) << "level " << c.level;
        EXPECT_FLOAT_EQ(param->Status().G, c.expectedStatus.G);
        EXPECT_FLOAT_EQ(param->Status().B, c.expectedStatus.B);
        // The drop colour is a tenth of the finished status, taken after clamping: in the last
        // case 255 gives 25.5, not 40.
        EXPECT_FLOAT_EQ(param->DropColor.R, c.expectedStatus.R / 10.0f);
        EXPECT_EQ(param->Name, "Slime");
    }
}

// The rates work as weights in a single draw over their sum, so they don't have to add up to 100.
TEST(EnemyDrop, WeightsDecideTheDropAndZeroRatesDropNothing) {
    EnemyJsonData record;
    record.DropItem1 = {"Red", 3};
    record.DropItem2 = {"Blue", 1};
    record.DropItem3 = {"Never", 0};
    {
        // Weights 3, 1, 0: draws 0 to 2 are the first item, 3 the second.
        auto script = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{0, 2, 3});
        testsupport::ScopedRandom random(script);
        EXPECT_EQ(EnemyObject::DrawDropItem(record), "Red");
        EXPECT_EQ(EnemyObject::DrawDropItem(record), "Red");
        EXPECT_EQ(EnemyObject::DrawDropItem(record), "Blue");
        // The draw runs from 0 up to but not including 4, the sum of the weights 3, 1 and 0.
        EXPECT_EQ(script->IntDraws[0], std::make_pair(0, 4));
    }
    {
        testsupport::ScopedRandom random(std::make_shared<platform::SeededRandom>(3u));
        std::map<std::string, int> counts;
        for (int i = 0; i < 4000; ++i) ++counts[EnemyObject::DrawDropItem(record)];
        // Looks the name up without the index operator, which would itself create the entry.
        EXPECT_EQ(counts.count("Never"), 0u);
        const float ratio = static_cast<float>(counts["Red"]) / static_cast<float>(counts["Blue"]);
        EXPECT_GT(ratio, 2.7f);
        EXPECT_LT(ratio, 3.3f);
    }
    EnemyJsonData none;
    auto script = std::make_shared<testsupport::ScriptedRandom>();
    testsupport::ScopedRandom random(script);
    EXPECT_EQ(EnemyObject::DrawDropItem(none), "");
    // With all rates at zero the sum is 0, and the function has to return before drawing from an
    // empty range.
    EXPECT_TRUE(script->IntDraws.empty());
}

// First computes the damage of a blow, then sets the enemy's life relative to it, so the cases
// stay valid if the damage formula changes. After that it checks that a blow between two enemies
// does nothing.
TEST_F(Enemy, OnlyThePlayersBlowsHurtAndEnduranceNeverSavesFromAnExactKill) {
    // No draw is critical.
    auto script = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>(64, 99));
    testsupport::ScopedRandom random(script);
    player->Param->Status() = ColorRGB{60, 60, 60};
    player->Param->LifeMax = 100;
    player->Param->Life = 50;
    auto endurance = std::make_shared<HalfHpDefenseStrongPassivJsonData>();
    // Endurance depends on the share of life left; the overkill cases below are set to exactly
    // this 50 %.
    endurance->Threshold = 50;
    SkillParam blow;
    blow.SetRate({100, 100, 100});
    blow.Factor = 100;

    struct Case {
        const char* label;
        int lifeOverDamage;  // life before the blow minus the damage
        bool endurance;
        int expectedLife;
        bool dies;
    };
    const Case cases[] = {
        {"survives a smaller blow", 3, false, 3, false},
        {"an exact kill", 0, true, 0, true},
        {"an overkill without endurance", -5, false, 0, true},
        {"an overkill with endurance keeps one", -5, true, 1, false},
    };
    for (const Case& c : cases) {
        EnemyObject* enemy = Spawn(3, 2, enemytest::Record(5, 1000));
        enemy->Param->Status() = ColorRGB{30, 30, 30};
        if (c.endurance) enemy->Param->ArmorParam = Equip(endurance);
        DamageCalc::CriticalStatus crit;
        // Calculating uses up scripted numbers, so the script is refilled before both the trial
        // and the real blow. Both then see the same draws and must agree on the damage.
        script->Ints.assign(64, 99);
        const int damage = DamageCalc{}.Calc(*player->Param, blow, *enemy->Param, crit);
        // The overkill cases start with life at damage minus 5, which has to be above zero.
        ASSERT_GT(damage, 5);
        enemy->Param->Life = enemy->Param->LifeMax = damage + c.lifeOverDamage;
        // With a damage of 40, for example, life is 35 and the maximum becomes 70: exactly half,
        // enough for endurance to act.
        if (c.lifeOverDamage < 0) enemy->Param->LifeMax = 2 * enemy->Param->Life;  // endurance needs half life
        script->Ints.assign(64, 99);
        // Starts out true so that the check below proves the call writes the flag, rather than
        // leaving it alone.
        bool critical = true;
        // The return value is the full damage of the blow, even when the enemy had less life left
        // or endurance kept it at 1.
        EXPECT_EQ(enemy->Damage(true, *player, nullptr, blow, &engine, Stick::Right, critical), damage) << c.label;
        EXPECT_FALSE(critical);
        EXPECT_EQ(enemy->Param->Life, c.expectedLife) << c.label;
        EXPECT_TRUE(enemy->IsDamage());
        // The outcome is checked once the damage act has finished. The limit of 120 frames, two
        // seconds, keeps a stuck act from looping forever.
        for (int i = 0; i < 120 && enemy->IsDamage(); ++i) Frame(*enemy);
        EXPECT_EQ(enemy->IsDead(), c.dies) << c.label;
    }

    // Enemies never hurt each other.
    EnemyObject* a = Spawn(1, 1, enemytest::Record(5, 50));
    EnemyObject* b = Spawn(2, 1, enemytest::Record(5, 50));
    // A strong attacker, so that the 0 below comes from the rule between enemies and not from a
    // weak blow.
    a->Param->Status() = ColorRGB{200, 200, 200};
    bool critical = false;
    EXPECT_EQ(b->Damage(true, *a, nullptr, blow, &engine, Stick::Right, critical), 0);
    EXPECT_EQ(b->Param->Life, 50);
    EXPECT_FALSE(b->IsDamage());
}

// One killing blow sets off three effects on the player: life drained from the damage, life for
// the kill, and the enemy's drop colour added to the status.
TEST_F(Enemy, AKillGivesExperienceAndTheDrainPassivesHeal) {
    auto script = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>(64, 99));
    testsupport::ScopedRandom random(script);
    player->Param->Status() = ColorRGB{60, 60, 60};
    player->Param->LifeMax = 100;
    player->Param->Life = 10;
    auto drain = std::make_shared<DamageDrainPassivJsonData>();
    drain->DrainRate = 50;
    auto recover = std::make_shared<DefeatLifeRecoverJsonData>();
    recover->RecoverRate = 20;
    player->Param->WeaponParam = Equip(drain);
    player->Param->ArmorParam = Equip(recover);
    SkillParam blow;
    blow.SetRate({100, 100, 100});
    blow.Factor = 100;

    // With 1 life any damage kills, so the reward for the kill is certain.
    EnemyObject* enemy = Spawn(3, 2, enemytest::Record(5, 1));
    // Replaces the drop colour set at creation with three different numbers, so swapped channels
    // would show.
    enemy->Params().DropColor = ColorRGB{4, 5, 6};
    enemy->Param->Status() = ColorRGB{30, 30, 30};
    bool critical = false;
    const int damage = enemy->Damage(true, *player, nullptr, blow, &engine, Stick::Right, critical);
    // Damage above the enemy's single point of life makes the next check meaningful: the drain is
    // counted from the blow, not from the life lost.
    ASSERT_GT(damage, 1);
    // Half the damage drained, then a fifth of the maximum life for the kill.
    EXPECT_EQ(player->Param->Life, std::min(100, 10 + damage / 2 + 20));
    EXPECT_FLOAT_EQ(player->Param->Status().R, 64.0f);
    EXPECT_FLOAT_EQ(player->Param->Status().G, 65.0f);
    EXPECT_FLOAT_EQ(player->Param->Status().B, 66.0f);
}

// Each turn takes one off the stun count, and the enemy stands still as long as the count was
// above zero before that.
TEST_F(Enemy, AStunnedEnemyLosesOneTurnPerPointAndItsCountGoesOnFalling) {
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
    EnemyObject* enemy = Spawn(2, 2, enemytest::Record(2));
    // Six cells away, beyond the enemy's range of 2, so once free it roams instead of chasing.
    PlacePlayer(8, 4);
    enemy->Param->StunCount = 2;
    const std::vector<std::pair<int, int>> expectedCells = {{2, 2}, {2, 2}};
    for (const auto& cell : expectedCells) {
        enemy->InputUpdate(&engine);
        EXPECT_TRUE(enemy->IsNewtral());
        EXPECT_EQ(std::make_pair(enemy->TargetX, enemy->TargetY), cell);
    }
    // Two stunned turns took the count from 2 to 0, and the next turn is the first free one.
    EXPECT_EQ(enemy->Param->StunCount, 0);
    enemy->InputUpdate(&engine);
    EXPECT_TRUE(enemy->IsMove());  // free again: it roams
    // The count goes on below zero, so a stun check has to ask for more than 0; asking for not
    // equal to 0 would hold the enemy forever.
    EXPECT_EQ(enemy->Param->StunCount, -1);
}

// A speed of 1 gives one extra action. The flag says after each input whether another action still
// belongs to the same turn.
TEST_F(Enemy, AFastEnemyTakesExtraActionsBeforeItsTurnIsSpent) {
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
    EnemyObject* enemy = Spawn(2, 2, enemytest::Record(2));
    PlacePlayer(8, 4);
    auto fast = std::make_shared<SpeedParam>();
    fast->Speed = 1;
    fast->EffectTime = 5;
    fast->UniqueId = 1;
    enemy->Param->AddFastParam(fast);
    enemy->Param->SpeedBuffer = 0;
    enemy->InputUpdate(&engine);
    EXPECT_TRUE(enemy->BiSpeed);  // one more action this turn
    // The extra action doesn't shorten the effect; its time is still the full 5.
    EXPECT_EQ(fast->EffectTime, 5);
    // The first act has to end before the next input is given, again with a bound on the frames.
    for (int i = 0; i < 60 && !enemy->IsActEnd(); ++i) Frame(*enemy);
    enemy->InputUpdate(&engine);
    EXPECT_FALSE(enemy->BiSpeed);
    // The second action ends the turn, and the buffer for extra actions is empty again.
    EXPECT_EQ(enemy->Param->SpeedBuffer, 0);
}

// Maps each kind of skill effect to the act that plays it and the attack type it carries. Planning
// is checked on its own, without starting the act. Self skills and steps have no attack type of
// their own and keep the normal one.
TEST_F(Enemy, ActionsArePlannedByTheirSkillRecord) {
    using A = EnemyObject::ActionAct;
    using K = CharacterAttackAct::AttackInfo::Attack;
    auto stepAttack = std::make_shared<MoveJsonData>();
    // This flag alone separates the two move cases: set, the step comes with an attack; left at
    // its default, it is a plain step.
    stepAttack->AttackCheck = true;
    struct Case {
        const char* label;
        std::shared_ptr<SkillTypeJsonData> record;
        A act;
        K kind;
    };
    const Case cases[] = {
        {"attack", std::make_shared<AttackJsonData>(), A::Attack, K::Normal},
        {"debuff", std::make_shared<DebuffJsonData>(), A::Attack, K::Debuff},
        {"basilla", std::make_shared<BasillaJsonData>(), A::Attack, K::Basilla},
        {"stop", std::make_shared<StopJsonData>(), A::Attack, K::Stop},
        {"slow", std::make_shared<SlowJsonData>(), A::Attack, K::Slow},
        {"rate attack", std::make_shared<RateAttackJsonData>(), A::Attack, K::RateAttack},
        {"drain", std::make_shared<AttackDrainJsonData>(), A::Attack, K::NormalDrain},
        {"attack debuff", std::make_shared<AttackDebuffJsonData>(), A::Attack, K::NormalDebuff},
        {"push", std::make_shared<AttackPushJsonData>(), A::Attack, K::NormalPush},
        {"step with attack", stepAttack, A::StepAttack, K::Normal},
        {"step only", std::make_shared<MoveJsonData>(), A::Step, K::Normal},
        {"critical occurrence debuff", std::make_shared<CriticalOccuDebuffJsonData>(), A::Attack,
         K::CriticalOccuDebuff},
        {"critical power debuff", std::make_shared<CriticalPowerDebuffJsonData>(), A::Attack,
         K::CriticalPowerDebuff},
        {"buff", std::make_shared<BuffJsonData>(), A::SelfSkill, K::Normal},
        {"heal", std::make_shared<RecoverJsonData>(), A::SelfSkill, K::Normal},
    };
    EnemyObject* enemy = Spawn(3, 2, enemytest::Record(5));
    for (const Case& c : cases) {
        EnemyAction action(Action(c.record), 1);
        const EnemyObject::ActionPlan plan = enemy->PlanAction(&engine, action);
        EXPECT_EQ(plan.Act, c.act) << c.label;
        EXPECT_EQ(plan.Info->AttackType, c.kind) << c.label;
        // The skill's id 5 plus 10000 times the action's number 1, so 10005.
        EXPECT_EQ(plan.Info->ItemUniqueId, 5 + 10000) << c.label;
    }
}

// Choosing an action and reaching the player are separate checks. The chosen attack may still
// miss, in which case SetAttack refuses it and starts nothing.
TEST_F(Enemy, AnAttackOutOfReachIsGivenUpButCountsAsUsedAndASelfSkillAlwaysGoesAhead) {
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
    auto melee = std::make_shared<AttackJsonData>();
    melee->Width = 1;
    melee->Height = 1;
    auto record = enemytest::Record(5);
    record->EnemyAI.Actions = {Action(melee)};
    EnemyObject* enemy = Spawn(3, 2, record);
    PlacePlayer(5, 2);  // two cells to the right: the one-cell blow misses
    // The action's range limit of 10 accepts a player two cells away although the blow covers one
    // cell, so it is chosen here and refused below.
    std::shared_ptr<EnemyAction> chosen = enemy->IsActionRange(&engine, *player);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(enemy->Direction, Stick::Right);  // turned toward the player
    EXPECT_FALSE(enemy->SetAttack(&engine, *chosen));
    // The use is counted when the action is chosen, and giving it up doesn't take that back.
    EXPECT_EQ(chosen->UseCount(), 1);
    PlacePlayer(4, 2);
    // With the player on the next cell and the enemy still facing right, the same action now
    // reaches.
    EXPECT_TRUE(enemy->PlanAction(&engine, *chosen).Reach);
    EXPECT_TRUE(enemy->SetAttack(&engine, *chosen));

    EnemyAction buff(Action(std::make_shared<BuffJsonData>()), 1);
    PlacePlayer(8, 4);
    // A buff works on the enemy itself, so it starts even with the player far outside the reach of
    // a blow.
    EXPECT_TRUE(enemy->SetAttack(&engine, buff));
}

// An invisible player stops the choice before anything changes: no turn toward the player, no
// action and no use counted.
TEST_F(Enemy, AnInvisiblePlayerIsNeitherFacedNorAttacked) {
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
    auto record = enemytest::Record(5);
    record->EnemyAI.Actions = {Action(std::make_shared<AttackJsonData>())};
    EnemyObject* enemy = Spawn(3, 2, record);
    // Faces away from the player's side beforehand, so a turn to the right would be noticed.
    enemy->DownAnim();
    PlacePlayer(4, 2);
    player->Param->Invisible = true;
    EXPECT_EQ(enemy->IsActionRange(&engine, *player), nullptr);
    EXPECT_EQ(enemy->Direction, Stick::Bottom);
    // The selector was never asked for a choice that counts, so the action's use limit is
    // untouched.
    EXPECT_EQ(enemy->EnemyAI()->GetEnemyActions()[0]->UseCount(), 0);
}

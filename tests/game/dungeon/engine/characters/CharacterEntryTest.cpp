/*
 * Calls a character's own entry points directly and reads the outcome from its Param, with no turn
 * loop running. Damage, timed effects and self skills all end up in that shared Param, so each
 * test first sets life, status or equipment there, makes the call, then compares the numbers.
 * Passives reach the character through the equipment slots, and chance goes through a scripted
 * random source, so the draws can be checked as well as the result.
 */
#include <gtest/gtest.h>

#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/support/KernelTest.h"
#include "tests/support/ScriptedRandom.h"

namespace {
using Stick = InputController::StickDirection;

// Builds on the shared world fixture because the characters made here are scene objects; the
// direction test below needs no world and is a plain TEST.
class CharacterEntry : public testsupport::WorldTest {};

// Puts a passive inside an equipment record and that record inside an equip parameter. The record
// is an armour record even when a test assigns the result to the weapon slot.
std::shared_ptr<EquipParam> WithPassiv(std::shared_ptr<EquipPassivJsonData> passiv) {
    auto record = std::make_shared<ArmorJsonData>();
    record->Ref_PassivJsonData = std::move(passiv);
    auto e = std::make_shared<EquipParam>();
    e->JsonData = record;
    return e;
}
}  // namespace

// Positive y is Top. The offset may be any length, since only its shape picks the direction.
TEST(CharacterObjectDirection, CalcAndReverse) {
    struct Case {
        int Dx, Dy;
        Stick Dir;
    };
    // Unequal offsets go to the longer axis, so (2, 1) is Right and (1, 2) is Top. Only equal
    // lengths on both axes give a diagonal, as with (2, 2) or (-4, -4).
    const Case cases[] = {{0, 0, Stick::Newtral}, {2, 1, Stick::Right},  {-3, 1, Stick::Left},
                          {1, 2, Stick::Top},     {0, -1, Stick::Bottom}, {2, 2, Stick::TopRight},
                          {1, -1, Stick::BottomRight}, {-1, 1, Stick::TopLeft}, {-4, -4, Stick::BottomLeft}};
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterObject::CalcDirection(5, 5, 5 + c.Dx, 5 + c.Dy), c.Dir) << c.Dx << "," << c.Dy;
        // A zero offset mirrors onto itself, so the opposite-direction check is left out for it.
        if (c.Dir != Stick::Newtral) {
            // Looking at the mirrored cell must give the reverse of the first direction, which
            // ties the two functions together for all eight directions.
            EXPECT_EQ(CharacterObject::CalcDirection(5, 5, 5 - c.Dx, 5 - c.Dy), CharacterObject::ReverseDirection(c.Dir));
        }
    }
    // Fail has no opposite and comes back unchanged.
    EXPECT_EQ(CharacterObject::ReverseDirection(Stick::Fail), Stick::Fail);
}

// The third argument decides whether a rise in life is recorded as a heal to show. What is
// recorded is the life really gained after the cap, not the amount asked for.
TEST_F(CharacterEntry, HealsOfOneFrameAddUpAndFullLifeShowsNothing) {
    CharacterObject* c = enginetest::MakeCharacter(1, 1);
    c->Param->LifeMax = 20;
    c->Param->Life = 10;
    c->SetLife(nullptr, 13, true);
    // The first call gains 13 - 10 = 3. This one asks for 30, is capped at 20 and gains 7, so the
    // pending heal is 3 + 7 = 10 and not 20.
    c->SetLife(nullptr, 30, true);
    EXPECT_EQ(c->Param->Life, 20);
    EXPECT_EQ(c->PendingHeal().HealValue, 10);
    CharacterObject* full = enginetest::MakeCharacter(2, 1);
    full->Param->LifeMax = full->Param->Life = 5;
    // At 5 of 5 the cap leaves a gain of zero, so no heal is flagged.
    full->SetLife(nullptr, 9, true);
    EXPECT_FALSE(full->PendingHeal().HealExec);
    // Life has a floor as well: -4 is stored as 0.
    full->SetLife(nullptr, -4, false);
    EXPECT_EQ(full->Param->Life, 0);
}

// One hit checks both stop passives: the attacker's may stun the target, and the target's may stun
// the attacker.
TEST_F(CharacterEntry, HitStopWorksBothWaysWithOneDrawPerPassive) {
    CharacterObject* attacker = enginetest::MakeCharacter(1, 1);
    CharacterObject* target = enginetest::MakeCharacter(2, 1);
    auto attackStop = std::make_shared<AttackHitStopPassivJsonData>();
    attackStop->StopRate = 30;
    auto damageStop = std::make_shared<DamageHitStopPassivJsonData>();
    damageStop->StopRate = 30;
    attacker->Param->WeaponParam = WithPassiv(attackStop);
    target->Param->ArmorParam = WithPassiv(damageStop);
    // A passive of another kind in the other slot must not use up a draw, or the list of draws
    // below would grow.
    target->Param->WeaponParam = WithPassiv(std::make_shared<FullHpAttackUpPassivJsonData>());
    // A draw of 29 is just under the rate of 30, so both passives fire at the last value that
    // still succeeds.
    auto script = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{29, 29});
    testsupport::ScopedRandom scoped(script);
    bool critical = false;
    EXPECT_EQ(target->Damage(true, *attacker, nullptr, SkillParam{}, nullptr, Stick::Right, critical), 0);
    EXPECT_EQ(target->Param->StunCount, 1);
    EXPECT_EQ(attacker->Param->StunCount, 1);
    // Each stop passive draws once from the range 0 to 100. Comparing the whole list also catches
    // an additional draw, which would shift later random results.
    EXPECT_EQ(script->IntDraws, (std::vector<std::pair<int, int>>{{0, 100}, {0, 100}}));
}

// With a maximum of 100, life equals its percentage. At 40 the weapon's threshold of 50 is not met
// but the armour's 40 is, so the search must go on past the weapon's failed passive.
TEST_F(CharacterEntry, HalfLifeEnduranceOnTheArmourIsNotHiddenByTheWeapon) {
    CharacterObject* c = enginetest::MakeCharacter(1, 1);
    c->Param->LifeMax = 100;
    c->Param->Life = 40;
    auto high = std::make_shared<HalfHpDefenseStrongPassivJsonData>();
    high->Threshold = 50;
    auto low = std::make_shared<HalfHpDefenseStrongPassivJsonData>();
    low->Threshold = 40;
    c->Param->WeaponParam = WithPassiv(high);
    c->Param->ArmorParam = WithPassiv(low);
    EXPECT_TRUE(c->IsStrong().Strong);
    // The threshold is inclusive: 40 holds, while 39 meets neither passive.
    c->Param->Life = 39;
    EXPECT_FALSE(c->IsStrong().Strong);
    EXPECT_EQ(c->IsStrong().Message, "NONE");
}

TEST_F(CharacterEntry, RateDamageStopAndSlowOnAnyCharacter) {
    // Kept as written: an enemy's area skill acts on other enemies too.
    CharacterObject* enemyA = enginetest::MakeCharacter(1, 1, std::make_shared<EnemyParam>());
    CharacterObject* enemyB = enginetest::MakeCharacter(2, 1, std::make_shared<EnemyParam>());
    enemyB->Param->LifeMax = 100;
    enemyB->Param->Life = 53;
    RateAttackJsonData rate;
    rate.DamageRateType = SkillTypeJsonData::DamageRateType::Rate;
    rate.DamageRate = 50;
    enemyB->RateDamage(*enemyA, rate, nullptr, Stick::Right);
    EXPECT_EQ(enemyB->Param->Life, 27);  // trunc(0.5 * 53) = 26 taken
    // A fixed 30 against 27 life stops at 0. Read as a rate it would take only 8 and leave 19, so
    // the zero also proves the type was honoured.
    rate.DamageRateType = SkillTypeJsonData::DamageRateType::Fix;
    rate.DamageRate = 30;
    enemyB->RateDamage(*enemyA, rate, nullptr, Stick::Right);
    EXPECT_EQ(enemyB->Param->Life, 0);

    StopJsonData stop;
    // A stop is stored as given, 3 turns as 3, unlike the slow below, which is stored one higher.
    stop.EffectTime = 3;
    enemyB->Stop(*enemyA, stop, nullptr, Stick::Right);
    EXPECT_EQ(enemyB->Param->StunCount, 3);
    SlowJsonData slow;
    slow.EffectTime = 2;
    slow.Speed = 1;
    enemyB->Slow(*enemyA, 4, nullptr, slow, nullptr, Stick::Right);
    // Repeating the same slow must not stack: one entry remains and the speed is -1, not -2.
    enemyB->Slow(*enemyA, 4, nullptr, slow, nullptr, Stick::Right);
    ASSERT_EQ(enemyB->Param->SlowParams.size(), 1u);
    // An effect time of 2 is stored as 3.
    EXPECT_EQ(enemyB->Param->SlowParams[0]->EffectTime, 3);
    EXPECT_EQ(enemyB->GetSpeed(), -1);
}

TEST_F(CharacterEntry, SelfSkills) {
    using enginetest::MakeBattleItem;
    // One row per skill kind. The fields a skill should not touch hold their starting values, so a
    // side effect on another field fails the row too.
    struct Case {
        const char* Name;
        std::shared_ptr<SkillTypeJsonData> Record;
        int Life;  // expected afterwards
        ColorRGB Status;
        size_t AttackBuffs, FastEntries;
        int FastTime;
        bool Invisible;
    };
    auto recover = std::make_shared<RecoverJsonData>();
    recover->RecovType = RecoverJsonData::RecoverType::Abs;
    // The recovery kind is left at its default, which must heal nothing.
    auto recoverNone = std::make_shared<RecoverJsonData>();
    auto color = std::make_shared<ColorJsonData>();
    // Red 100 times 1.2 gives the expected 120, while a factor of 1.0 leaves the others alone.
    color->RecoverColor = {1.2f, 1.0f, 1.0f};
    auto buff = std::make_shared<BuffJsonData>();
    buff->BufferType = BuffJsonData::BuffType::Attack;
    buff->EffectTime = 3;
    auto quick = std::make_shared<QuickJsonData>();
    quick->EffectTime = 3;
    quick->Speed = 1;
    auto invisible = std::make_shared<InvisibleJsonData>();
    invisible->EffectTime = 2;
    auto rateRecover = std::make_shared<RateRecoverJsonData>();
    // The rate applies to maximum life: 25 percent of 100 takes 50 to 75, where a quarter of the
    // current life would give only 62.
    rateRecover->RecoverRate = 25;
    const Case cases[] = {
        // status (100, 10, 250) times item colour (0.1, 1, 0): 10 + 10 = 20.
        {"recovery", recover, 70, {100, 10, 250}, 0, 0, 0, false},
        {"recovery of kind none heals nothing", recoverNone, 50, {100, 10, 250}, 0, 0, 0, false},
        {"colour change, capped", color, 50, {120, 10, 255}, 0, 0, 0, false},
        {"attack buff", buff, 50, {100, 10, 250}, 1, 0, 0, false},
        {"quick lasts its own time", quick, 50, {100, 10, 250}, 0, 1, 3, false},
        {"invisible", invisible, 50, {100, 10, 250}, 0, 0, 0, true},
        {"rate recovery", rateRecover, 75, {100, 10, 250}, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A new character for each row keeps buffs and status of one skill out of the next.
        CharacterObject* ch = enginetest::MakeCharacter(1, 1);
        ch->Param->LifeMax = 100;
        ch->Param->Life = 50;
        ch->Param->Status() = {100, 10, 250};
        if (c.Record == color) ch->Param->Status() = {100, 10, 255};
        ch->ExecSkill(nullptr, MakeBattleItem(c.Record, {0.1f, 1.0f, 0.0f}, 1.0f, 9));
        EXPECT_EQ(ch->Param->Life, c.Life) << c.Name;
        EXPECT_FLOAT_EQ(ch->Param->Status().R, c.Status.R) << c.Name;
        EXPECT_FLOAT_EQ(ch->Param->Status().B, c.Status.B) << c.Name;
        EXPECT_EQ(ch->Param->AttackBuffParams.size(), c.AttackBuffs) << c.Name;
        if (c.AttackBuffs) {
            // The buff's 3 turns are stored as 4, whereas quick keeps exactly its 3.
            EXPECT_EQ(ch->Param->AttackBuffParams[0]->EffectTime, 4) << c.Name;
        }
        ASSERT_EQ(ch->Param->FastParams.size(), c.FastEntries) << c.Name;
        if (c.FastEntries) {
            EXPECT_EQ(ch->Param->FastParams[0]->EffectTime, c.FastTime) << c.Name;
        }
        EXPECT_EQ(ch->Param->Invisible, c.Invisible) << c.Name;
        if (c.Invisible) {
            // Invisibility follows the buff's pattern, 2 stored as 3.
            EXPECT_EQ(ch->Param->InvisibleEffectTime, 3) << c.Name;
        }
    }
    // No item: nothing at all.
    CharacterObject* ch = enginetest::MakeCharacter(1, 1);
    ch->Param->Life = 1;
    ch->ExecSkill(nullptr, nullptr);
    EXPECT_EQ(ch->Param->Life, 1);
}

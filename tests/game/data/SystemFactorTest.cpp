/*
 * Pins the numbers, the types and the immutability of the SystemFactor constants. The
 * static_asserts settle types and the missing copy assignment while the test compiles, so a wrong
 * type stops the build instead of failing a run. At run time a table of name, actual and expected
 * value is checked on a fresh object and again after Load(), and a second test restates a few
 * values without the table's conversion to double. A deliberate change to a constant listed here
 * needs its expected value changed as well.
 */
#include "game/data/SystemFactor.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Float members take part in float rules; a member declared int would change results.
static_assert(std::is_same_v<decltype(SystemFactor{}.Equal), const float>);
// decltype on a member access without extra parentheses gives the type the member was declared
// with, const included, and does not evaluate its operand, so the temporary is never built. With a
// second pair of parentheses it would give a reference type and the comparison would fail.
static_assert(std::is_same_v<decltype(SystemFactor{}.DefenseAdd), const float>);
// The table below converts to double, where an int 0 and a float 0.0f look the same, so a change
// of this type would be caught here and not there.
static_assert(std::is_same_v<decltype(SystemFactor{}.AttackAdd), const int>);
// Inside decltype this spelling compiles for static and non-static members alike. It is the table,
// which reads the value through the class name with no object, that needs the member to be static.
static_assert(std::is_same_v<decltype(SystemFactor::DefaultCriticalPower), const float>);
static_assert(std::is_same_v<decltype(SystemFactor::CriticalPowerBuffAdj), const float>);
// An int truncates when divided by another int: with the value 10 that the table expects, 10 / 100
// gives 0, where a float member would give about 0.1.
static_assert(std::is_same_v<decltype(SystemFactor::DefaultCriticalRate), const int>);
// Nothing may overwrite the constants, not even a whole-object assignment.
static_assert(!std::is_copy_assignable_v<SystemFactor>);

// Runs the same table twice on one object, so a constant that gets its value only in Load(), or
// that Load() alters, shows up as a failure. Rows read through f belong to the object passed in,
// while rows read through SystemFactor:: are static and shared by all objects.
TEST(SystemFactor, EveryConstantHasItsValueBeforeAndAfterLoad) {
    // One row of the table. Both values are double so that int and float constants fit the same
    // row type; a 32-bit int and a float each convert to double exactly, so the widening cannot
    // hide a difference or create one.
    struct Constant {
        const char* name;
        double actual, expected;
    };
    SystemFactor factor;
    // Each value as its own type: a float constant compares with the float
    // nearest the documented value, an integer one exactly.
    auto check = [](const SystemFactor& f) {
        // Built inside the lambda so that each call reads the members afresh; a table made once
        // outside would compare the old values again after Load(). The f suffix on the expected
        // side matters for fractions: 0.01f widens to about 0.00999999978, as the member does,
        // while a plain 0.01 would make the Equal row fail. Whole numbers such as 100.0f are exact
        // either way.
        const Constant constants[] = {
            {"PlayerAttackFactor", static_cast<double>(f.PlayerAttackFactor), static_cast<double>(100.0f)},
            {"EnemyAttackFactor", static_cast<double>(f.EnemyAttackFactor), static_cast<double>(150.0f)},
            {"WeaponAdj", static_cast<double>(f.WeaponAdj), static_cast<double>(25.0f)},
            {"AttackBuffAdj", static_cast<double>(f.AttackBuffAdj), static_cast<double>(100.0f)},
            {"AttackDebuffAdj", static_cast<double>(f.AttackDebuffAdj), static_cast<double>(100.0f)},
            {"ArmorAdj", static_cast<double>(f.ArmorAdj), static_cast<double>(25.0f)},
            {"DefenseBuffAdj", static_cast<double>(f.DefenseBuffAdj), static_cast<double>(100.0f)},
            {"DefenseDebuffAdj", static_cast<double>(f.DefenseDebuffAdj), static_cast<double>(100.0f)},
            {"AttackAdd", static_cast<double>(f.AttackAdd), static_cast<double>(0)},
            {"DefenseAdd", static_cast<double>(f.DefenseAdd), static_cast<double>(100.0f)},
            {"Advantage", static_cast<double>(f.Advantage), static_cast<double>(1.0f)},
            {"Unfavor", static_cast<double>(f.Unfavor), static_cast<double>(0.0f)},
            {"Equal", static_cast<double>(f.Equal), static_cast<double>(0.01f)},
            {"DefaultSkill", static_cast<double>(f.DefaultSkill), static_cast<double>(100)},
            {"DefaultSkillFactor", static_cast<double>(f.DefaultSkillFactor), static_cast<double>(100.0f)},
            {"FloorEnemyColor", static_cast<double>(f.FloorEnemyColor), static_cast<double>(10)},
            {"FloorEnemyHp", static_cast<double>(f.FloorEnemyHp), static_cast<double>(4)},
            {"EnemyDropColor", static_cast<double>(f.EnemyDropColor), static_cast<double>(10)},
            {"FloorItemColor", static_cast<double>(f.FloorItemColor), static_cast<double>(10)},
            {"FloorItemStrong", static_cast<double>(f.FloorItemStrong), static_cast<double>(20)},
            {"ItemColorRandomMin", static_cast<double>(f.ItemColorRandomMin), static_cast<double>(-5)},
            {"ItemColorRandomMax", static_cast<double>(f.ItemColorRandomMax), static_cast<double>(5)},
            {"DefaultCriticalRate", static_cast<double>(SystemFactor::DefaultCriticalRate), static_cast<double>(10)},
            {"DefaultCriticalPower", static_cast<double>(SystemFactor::DefaultCriticalPower), static_cast<double>(1.0f)},
            {"CriticalOccuBuffAdj", static_cast<double>(SystemFactor::CriticalOccuBuffAdj), static_cast<double>(1.0f)},
            {"CriticalOccuDebuffAdj", static_cast<double>(SystemFactor::CriticalOccuDebuffAdj), static_cast<double>(1.0f)},
            {"CriticalPowerBuffAdj", static_cast<double>(SystemFactor::CriticalPowerBuffAdj), static_cast<double>(100.0f)},
            {"CriticalPowerDebuffAdj", static_cast<double>(SystemFactor::CriticalPowerDebuffAdj), static_cast<double>(100.0f)},
            {"RecoverCostR", static_cast<double>(SystemFactor::RecoverCostR), static_cast<double>(1)},
            {"RecoverCostG", static_cast<double>(SystemFactor::RecoverCostG), static_cast<double>(1)},
            {"RecoverCostB", static_cast<double>(SystemFactor::RecoverCostB), static_cast<double>(1)},
            {"RecoverCostTime", static_cast<double>(SystemFactor::RecoverCostTime), static_cast<double>(5)},
            {"RecoverLife", static_cast<double>(SystemFactor::RecoverLife), static_cast<double>(5)},
            {"RecoverTime", static_cast<double>(SystemFactor::RecoverTime), static_cast<double>(2)},
            {"SpeedMax", static_cast<double>(SystemFactor::SpeedMax), static_cast<double>(3)},
            {"StrongMax", static_cast<double>(SystemFactor::StrongMax), static_cast<double>(10)},
            {"CostStrong0", static_cast<double>(SystemFactor::CostStrong0), static_cast<double>(5)},
            {"CostStrong1", static_cast<double>(SystemFactor::CostStrong1), static_cast<double>(10)},
            {"CostStrong2", static_cast<double>(SystemFactor::CostStrong2), static_cast<double>(15)},
            {"CostStrong3", static_cast<double>(SystemFactor::CostStrong3), static_cast<double>(20)},
            {"CostStrong4", static_cast<double>(SystemFactor::CostStrong4), static_cast<double>(25)},
            {"CostStrong5", static_cast<double>(SystemFactor::CostStrong5), static_cast<double>(30)},
            {"CostStrong6", static_cast<double>(SystemFactor::CostStrong6), static_cast<double>(35)},
            {"CostStrong7", static_cast<double>(SystemFactor::CostStrong7), static_cast<double>(40)},
            {"CostStrong8", static_cast<double>(SystemFactor::CostStrong8), static_cast<double>(45)},
            {"CostStrong9", static_cast<double>(SystemFactor::CostStrong9), static_cast<double>(50)},
            {"CostStrong10", static_cast<double>(SystemFactor::CostStrong10), static_cast<double>(0)},
            {"ContinueUpColorR", static_cast<double>(SystemFactor::ContinueUpColorR), static_cast<double>(20)},
            {"ContinueUpColorG", static_cast<double>(SystemFactor::ContinueUpColorG), static_cast<double>(20)},
            {"ContinueUpColorB", static_cast<double>(SystemFactor::ContinueUpColorB), static_cast<double>(20)},
            {"BagEquipCount", static_cast<double>(SystemFactor::BagEquipCount), static_cast<double>(8)},
            {"BagSkillCount", static_cast<double>(SystemFactor::BagSkillCount), static_cast<double>(8)},
            {"BagItemCount", static_cast<double>(SystemFactor::BagItemCount), static_cast<double>(8)},
            {"RedStoneRate", static_cast<double>(SystemFactor::RedStoneRate), static_cast<double>(3)},
            {"GreenStoneRate", static_cast<double>(SystemFactor::GreenStoneRate), static_cast<double>(3)},
            {"BlueStoneRate", static_cast<double>(SystemFactor::BlueStoneRate), static_cast<double>(3)},
            {"EnemyTopMove", static_cast<double>(SystemFactor::EnemyTopMove), static_cast<double>(50)},
            {"EnemyLeftMove", static_cast<double>(SystemFactor::EnemyLeftMove), static_cast<double>(30)},
            {"EnemyRightMove", static_cast<double>(SystemFactor::EnemyRightMove), static_cast<double>(30)},
            {"EnemyBottomMove", static_cast<double>(SystemFactor::EnemyBottomMove), static_cast<double>(1)},
            {"EnemyTopLeftMove", static_cast<double>(SystemFactor::EnemyTopLeftMove), static_cast<double>(20)},
            {"EnemyTopRightMove", static_cast<double>(SystemFactor::EnemyTopRightMove), static_cast<double>(20)},
            {"EnemyBottomLeftMove", static_cast<double>(SystemFactor::EnemyBottomLeftMove), static_cast<double>(1)},
            {"EnemyBottomRightMove", static_cast<double>(SystemFactor::EnemyBottomRightMove), static_cast<double>(1)},
            {"EnemyStreetAddMove", static_cast<double>(SystemFactor::EnemyStreetAddMove), static_cast<double>(10)},
            {"EnemyMoveWeightMax", static_cast<double>(SystemFactor::EnemyMoveWeightMax), static_cast<double>(50)},
            {"EnemyStreetHomingRange", static_cast<double>(SystemFactor::EnemyStreetHomingRange), static_cast<double>(3)},
            {"EnemyMoveForceStreetSearch", static_cast<double>(SystemFactor::EnemyMoveForceStreetSearch), static_cast<double>(8)},
            {"EnemyMoveForceStreetSearchRate", static_cast<double>(SystemFactor::EnemyMoveForceStreetSearchRate), static_cast<double>(50)},
            {"EnemyMoveForceStreetSearchInit", static_cast<double>(SystemFactor::EnemyMoveForceStreetSearchInit), static_cast<double>(5)},
            {"LocalSaleColorFactor", static_cast<double>(SystemFactor::LocalSaleColorFactor), static_cast<double>(3)},
            {"LocalSaleNonColorFactor", static_cast<double>(SystemFactor::LocalSaleNonColorFactor), static_cast<double>(1)},
            {"LocalMaxItem", static_cast<double>(SystemFactor::LocalMaxItem), static_cast<double>(500)},
            {"PhenixRecoverPenalty", static_cast<double>(SystemFactor::PhenixRecoverPenalty), static_cast<double>(10)},
        };
        // The comparison is exact, with no tolerance. EXPECT rather than ASSERT lets the loop go
        // on after a mismatch, so one run lists each wrong constant by name.
        for (const Constant& c : constants) EXPECT_EQ(c.actual, c.expected) << c.name;
    };
    // This pass must come before Load(), since it shows that construction alone is enough to give
    // the values.
    check(factor);
    factor.Load();
    check(factor);
}

// Compares in the members' own types, with no table and no cast except where float and double are
// told apart, and looks only at the state after Load().
TEST(SystemFactor, HoldsTheFixedValuesThroughLoad) {
    SystemFactor factor;
    factor.Load();
    EXPECT_EQ(factor.AttackAdd, 0);
    EXPECT_EQ(factor.Unfavor, 0.0f);
    EXPECT_EQ(factor.Equal, 0.01f);
    // The float widens to about 0.00999999978, slightly below the double nearest to 0.01, so the
    // two differ. If the member became a double holding 0.01, this line would fail.
    EXPECT_NE(static_cast<double>(factor.Equal), 0.01);  // the float nearest, not the double
    // The two ends lie symmetrically around zero, so the sign counts: without it the pair would
    // collapse to 5 and 5.
    EXPECT_EQ(factor.ItemColorRandomMin, -5);
    EXPECT_EQ(factor.ItemColorRandomMax, 5);
    // EXPECT_EQ binds its arguments by reference, so the static member needs a real definition,
    // such as an inline or constexpr one has. The table's cast to double reads only the value.
    EXPECT_EQ(SystemFactor::CostStrong9, 50);
    // The series rises by 5 a step, from 5 for CostStrong0 to 50 for CostStrong9, and then drops
    // to 0. Continuing the pattern 5 * (n + 1) would give 55 here, so the last entry cannot be
    // derived from the others.
    EXPECT_EQ(SystemFactor::CostStrong10, 0);
}

}  // namespace

#include "game/data/SystemFactor.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Float members take part in float rules; a member declared int would change results.
static_assert(std::is_same_v<decltype(SystemFactor{}.Equal), const float>);
static_assert(std::is_same_v<decltype(SystemFactor{}.DefenseAdd), const float>);
static_assert(std::is_same_v<decltype(SystemFactor{}.AttackAdd), const int>);
static_assert(std::is_same_v<decltype(SystemFactor::DefaultCriticalPower), const float>);
static_assert(std::is_same_v<decltype(SystemFactor::CriticalPowerBuffAdj), const float>);
static_assert(std::is_same_v<decltype(SystemFactor::DefaultCriticalRate), const int>);
// Nothing may overwrite the constants, not even a whole-object assignment.
static_assert(!std::is_copy_assignable_v<SystemFactor>);

TEST(SystemFactor, HoldsTheFixedValuesThroughLoad) {
    SystemFactor factor;
    factor.Load();
    EXPECT_EQ(factor.AttackAdd, 0);
    EXPECT_EQ(factor.Unfavor, 0.0f);
    EXPECT_EQ(factor.Equal, 0.01f);
    EXPECT_NE(static_cast<double>(factor.Equal), 0.01);  // the float nearest, not the double
    EXPECT_EQ(factor.ItemColorRandomMin, -5);
    EXPECT_EQ(factor.ItemColorRandomMax, 5);
    EXPECT_EQ(SystemFactor::CostStrong9, 50);
    EXPECT_EQ(SystemFactor::CostStrong10, 0);
}

}  // namespace

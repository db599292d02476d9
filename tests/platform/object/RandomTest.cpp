#include "platform/object/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(SeededRandom, InclusiveDrawReplaysTheHalfOpenOne) {
    // Seeded runs must not change where a half-open draw becomes an inclusive one.
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 0}, {1, 6}, {-5, 5}, {INT_MIN, INT_MAX - 1}, {-1000000, 2000000000}};
    for (const Case& c : cases) {
        platform::SeededRandom halfOpen(99), inclusive(99);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(halfOpen.Range(c.min, c.max + 1), inclusive.RangeInclusive(c.min, c.max)) << c.min;
        }
    }
}

TEST(SeededRandom, InclusiveDrawCoversTheWholeIntRange) {
    platform::SeededRandom random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        int v = random.RangeInclusive(INT_MIN, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
    EXPECT_EQ(random.RangeInclusive(7, 3), 7);  // empty range: the lower bound, as Range does
}

TEST(SeededRandom, FixedRangeDrawsWhatRangeDraws) {
    // Searches draw through a fixed range; any other value would change every
    // seeded floor.
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1},     {0, 2},         {0, 3},       {0, 7},      {0, 60},
                          {1, 17},    {-5, 5},        {0, 1 << 30}, {0, INT_MAX}, {INT_MIN, INT_MAX},
                          {-1, INT_MAX}, {INT_MIN, 0}, {5, 5},       {9, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        platform::SeededRandom plain(7), fixed(7);
        const platform::SeededRandom::FixedRange range(c.min, c.max);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(range.Draw(fixed), plain.Range(c.min, c.max));
        // An empty range draws nothing, so both generators are still in step.
        EXPECT_EQ(fixed.NextU32(), plain.NextU32());
    }
}

}  // namespace

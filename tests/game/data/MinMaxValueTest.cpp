/*
 * Tests integer and float ranges statistically with a seeded generator, exactly with a fake
 * generator that answers at the ends, and through JSON. RandomValue draws from whatever generator
 * the fixture's scope object has installed, so a test swaps generators by calling Set on it.
 * Integer draws reach the generator as half-open intervals and float draws with both ends
 * inclusive, and reversed bounds are put in order first.
 */
#include "game/data/MinMaxValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>

#include "platform/object/Random.h"
#include "support/ScriptedRandom.h"

namespace {

class MinMaxValueTest : public ::testing::Test {
protected:
    // Must stay above _random, which is built from it: members are constructed in declaration
    // order.
    std::shared_ptr<platform::SeededRandom> _seeded = std::make_shared<platform::SeededRandom>(1234);
    testsupport::ScopedRandom _random{_seeded};
};

TEST_F(MinMaxValueTest, DrawsCoverBothEndsEvenly) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{3, 3}, {1, 2}, {-2, 2}, {5, 1}};
    for (const Case& c : cases) {
        MinMaxValue range{c.min, c.max};
        const int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        const int n = 4000;
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) ++counts[range.RandomValue()];
        // The loop below visits only values that were drawn, so this count is what catches a value
        // that never came up.
        ASSERT_EQ(static_cast<int>(counts.size()), hi - lo + 1) << c.min << ".." << c.max;
        const double expected = static_cast<double>(n) / (hi - lo + 1);
        for (auto [value, count] : counts) {
            EXPECT_GE(value, lo);
            EXPECT_LE(value, hi);
            // For -2..2 the expected count is 4000 / 5 = 800, so each value may be off by at most
            // 120.
            EXPECT_NEAR(count, expected, expected * 0.15) << value;
        }
    }
}

TEST_F(MinMaxValueTest, ExtremeBoundsDoNotOverflow) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{INT_MAX, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}};
    for (const Case& c : cases) {
        MinMaxValue range{c.min, c.max};
        bool sawMax = false;
        for (int i = 0; i < 200; ++i) {
            int v = range.RandomValue();
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
            sawMax = sawMax || v == c.max;
        }
        // Widened because INT_MAX - INT_MIN overflows int. Only ranges of one or two values must
        // show their maximum within 200 draws.
        if (static_cast<long long>(c.max) - c.min < 2) {
            EXPECT_TRUE(sawMax) << c.min << ".." << c.max;
        }
    }
}

// Answers every draw with the low or the high end of what it was asked, and
// records the requests, so the tests see exactly what reached the generator.
class EdgeGenerator : public platform::RandomGenerator {
public:
    bool High = false;
    std::vector<std::pair<int, int>> IntCalls;
    std::vector<std::pair<float, float>> FloatCalls;

    int Range(int minInclusive, int maxExclusive) override {
        IntCalls.emplace_back(minInclusive, maxExclusive);
        // The upper bound is exclusive, so the high end of (1, 7) is 6.
        return High ? maxExclusive - 1 : minInclusive;
    }
    float Range(float minInclusive, float maxInclusive) override {
        FloatCalls.emplace_back(minInclusive, maxInclusive);
        return High ? maxInclusive : minInclusive;
    }
};

TEST_F(MinMaxValueTest, OneHalfOpenDrawPerCallThroughAnyGenerator) {
    auto edge = std::make_shared<EdgeGenerator>();
    _random.Set(edge);

    EXPECT_EQ((MinMaxValue{1, 6}.RandomValue()), 1);
    edge->High = true;
    EXPECT_EQ((MinMaxValue{1, 6}.RandomValue()), 6);
    EXPECT_EQ((MinMaxValue{6, 1}.RandomValue()), 6);  // read as 1..6
    // An exclusive bound of INT_MAX + 1 does not exist, so the request is moved down by one and
    // the answer back up: (INT_MAX - 6, INT_MAX) answers INT_MAX - 1, which becomes INT_MAX.
    EXPECT_EQ((MinMaxValue{INT_MAX - 5, INT_MAX}.RandomValue()), INT_MAX);
    edge->High = false;
    EXPECT_EQ((MinMaxValue{INT_MAX - 5, INT_MAX}.RandomValue()), INT_MAX - 5);
    EXPECT_EQ((MinMaxValue{INT_MAX, INT_MAX}.RandomValue()), INT_MAX);

    const std::vector<std::pair<int, int>> expected = {
        {1, 7}, {1, 7}, {1, 7}, {INT_MAX - 6, INT_MAX}, {INT_MAX - 6, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    EXPECT_EQ(edge->IntCalls, expected);
}

TEST_F(MinMaxValueTest, FloatRangeIncludesBothEnds) {
    auto edge = std::make_shared<EdgeGenerator>();
    _random.Set(edge);
    EXPECT_EQ((MinMaxValueFloat{0.5f, 2.0f}.RandomValue()), 0.5f);
    edge->High = true;
    EXPECT_EQ((MinMaxValueFloat{0.5f, 2.0f}.RandomValue()), 2.0f);
    EXPECT_EQ((MinMaxValueFloat{2.0f, 0.5f}.RandomValue()), 2.0f);
    ASSERT_EQ(edge->FloatCalls.size(), 3u);
    EXPECT_EQ(edge->FloatCalls[2], (std::pair<float, float>{0.5f, 2.0f}));

    _random.Set(_seeded);
    MinMaxValueFloat range{-1.0f, 1.0f};
    for (int i = 0; i < 1000; ++i) {
        float v = range.RandomValue();
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(MinMaxValueJson, ReadsAndWritesMinAndMax) {
    // The ordered type keeps Min before Max; plain json would sort the keys.
    nlohmann::ordered_json j = MinMaxValue{-3, 9};
    EXPECT_EQ(j.dump(), R"({"Min":-3,"Max":9})");
    MinMaxValue parsed{1, 2};
    // A key that is absent leaves its field as it was, so Min stays 1.
    nlohmann::json::parse(R"({"Max":40})").get_to(parsed);
    EXPECT_EQ(parsed.Min, 1);
    EXPECT_EQ(parsed.Max, 40);

    MinMaxValueFloat f;
    nlohmann::json::parse(R"({"Min":0.25,"Max":1.5})").get_to(f);
    EXPECT_EQ(f.Min, 0.25f);
    EXPECT_EQ(f.Max, 1.5f);
    EXPECT_EQ(MinMaxValue{}.Min, 0);
    EXPECT_EQ(MinMaxValueFloat{}.Max, 0.0f);
}

}  // namespace

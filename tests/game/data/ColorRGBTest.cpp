/*
 * Checks the colour type whose channels are floats on a 0 to 255 scale that may run past both
 * ends. The integer getters and the equality test work on truncated values, while arithmetic, sums
 * and display conversion keep fractions and excess. Clamp is the one step here that limits a
 * channel, and it does so in place.
 */
#include "game/data/ColorRGB.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(ColorRGB, GettersTruncateTowardZero) {
    struct Case {
        float value;
        int expected;
    };
    // Converting a float outside the int range, or NaN, is undefined in C++, so the getters have
    // to limit the value first. 2147483520 is 2^31 - 128, as floats of that size lie 128 apart; it
    // must come through unchanged.
    const Case cases[] = {
        {-0.7f, 0},
        {254.9f, 254},
        {3.2f, 3},
        {-1.5f, -1},
        {255.0f, 255},
        {1e30f, INT_MAX},
        {-1e30f, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
    };
    for (const Case& c : cases) {
        ColorRGB color(c.value, c.value, c.value);
        EXPECT_EQ(color.GetR(), c.expected) << c.value;
        EXPECT_EQ(color.GetG(), c.expected) << c.value;
        EXPECT_EQ(color.GetB(), c.expected) << c.value;
    }
    // Three different values, so that a getter reading the wrong channel is caught; the loop above
    // cannot show that.
    ColorRGB mixed(-0.7f, 254.9f, 3.2f);
    EXPECT_EQ(mixed.GetR(), 0);
    EXPECT_EQ(mixed.GetG(), 254);
    EXPECT_EQ(mixed.GetB(), 3);
}

TEST(ColorRGB, IsEqaulComparesTruncatedChannels) {
    struct Case {
        ColorRGB a, b;
        bool equal;
    };
    // Truncation makes equality uneven: 10.2 and 10.9 are equal, 10.9 and 11.0 are not, and around
    // zero the range from -0.9 to 0.9 counts as one value.
    const Case cases[] = {
        {{10.2f, 5, 5}, {10.9f, 5, 5}, true}, {{10.9f, 5, 5}, {11.0f, 5, 5}, false},
        {{-0.9f, 0, 0}, {0.9f, 0, 0}, true},  // both truncate to 0
        {{5, 5, 7.99f}, {5, 5, 7}, true},     {{5, 6, 5}, {5, 5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsEqaul(c.b), c.equal);
        EXPECT_EQ(c.b.IsEqaul(c.a), c.equal);
    }
}

TEST(ColorRGB, ClampChangesTheObjectInPlace) {
    ColorRGB color(-3, 300, 128);
    ColorRGB& same = color;
    color.Clamp();
    EXPECT_EQ(same.R, 0.0f);
    EXPECT_EQ(same.G, 255.0f);
    EXPECT_EQ(same.B, 128.0f);
}

TEST(ColorRGB, OperatorsWorkPerChannelAndLeaveArgumentsAlone) {
    const ColorRGB a(10, 20, 30);
    const ColorRGB b(1, 2, 300);
    ColorRGB sum = a + b;
    ColorRGB diff = a - b;
    ColorRGB prod = a * b;
    ColorRGB quot = a / 4.0f;
    EXPECT_EQ(sum.R, 11.0f);
    EXPECT_EQ(sum.G, 22.0f);
    EXPECT_EQ(sum.B, 330.0f);  // operators do not clamp
    EXPECT_EQ(diff.R, 9.0f);
    EXPECT_EQ(diff.G, 18.0f);
    EXPECT_EQ(diff.B, -270.0f);
    EXPECT_EQ(prod.R, 10.0f);
    EXPECT_EQ(prod.G, 40.0f);
    EXPECT_EQ(prod.B, 9000.0f);
    EXPECT_EQ(quot.R, 2.5f);
    EXPECT_EQ(quot.G, 5.0f);
    EXPECT_EQ(quot.B, 7.5f);
    EXPECT_EQ(a.R, 10.0f);
    EXPECT_EQ(b.B, 300.0f);
}

TEST(ColorRGB, SumAddsRedGreenThenBlueInFloat) {
    // (1e8 + 1) rounds back to 1e8 in float before -1e8 is added: order matters.
    EXPECT_EQ(ColorRGB(1e8f, 1.0f, -1e8f).GetSumRGB(), 0.0f);
    // Here the large values cancel first, so the 1 survives: 1e8 - 1e8 + 1 = 1.
    EXPECT_EQ(ColorRGB(1e8f, -1e8f, 1.0f).GetSumRGB(), 1.0f);
    EXPECT_EQ(ColorRGB(10, 20, 30.5f).GetSumRGB(), 60.5f);
}

TEST(ColorRGB, DisplayColourRoundTrip) {
    ColorRGB color(255, 51, 510);
    platform::Color display = color.ConvertColor();
    EXPECT_FLOAT_EQ(display.r, 1.0f);
    EXPECT_FLOAT_EQ(display.g, 0.2f);
    EXPECT_FLOAT_EQ(display.b, 2.0f);  // not clamped
    EXPECT_EQ(display.a, 1.0f);

    ColorRGB imported(1, 1, 1);
    // Channels are multiplied by 255, so 0.5 gives 127.5 with its fraction kept. The alpha of 0.25
    // has no channel to go to.
    imported.ImportColor(platform::Color(0.5f, 0.0f, 1.0f, 0.25f));
    EXPECT_EQ(imported.R, 127.5f);
    EXPECT_EQ(imported.G, 0.0f);
    EXPECT_EQ(imported.B, 255.0f);

    ColorRGB copy;
    copy.Copy(color);
    EXPECT_EQ(copy.R, 255.0f);
    EXPECT_EQ(copy.G, 51.0f);
    EXPECT_EQ(copy.B, 510.0f);
}

TEST(ColorRGB, JsonKeepsDefaultsForMissingChannels) {
    nlohmann::ordered_json j = ColorRGB(1.5f, 2, 3);
    EXPECT_EQ(j.dump(), R"({"R":1.5,"G":2.0,"B":3.0})");

    ColorRGB parsed(7, 8, 9);
    // get_to fills the existing object, so R and B keep the 7 and 9 they had, and the unknown key
    // X is passed over.
    nlohmann::json::parse(R"({"G":100,"X":1})").get_to(parsed);
    EXPECT_EQ(parsed.R, 7.0f);
    EXPECT_EQ(parsed.G, 100.0f);
    EXPECT_EQ(parsed.B, 9.0f);

    EXPECT_THROW(nlohmann::json::parse(R"({"R":"red"})").get_to(parsed), nlohmann::json::exception);
}

}  // namespace

/*
 * Checks the conversion between RGB and HSV in both directions on one table, then hues outside 0
 * to 1 and values above 1. Hue is a fraction of a full turn, so red, yellow, green, cyan, blue and
 * magenta lie a sixth apart.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;

struct HsvCase {
    const char* name;
    Color rgb;
    float h, s, v;
};

// Steel worked out: the largest part is 0.8 and the spread 0.6, so s = 0.6 / 0.8 = 0.75. Blue is
// largest, so h = (4 + (0.2 - 0.4) / 0.6) / 6 = 11/18. Greys have no hue and black no saturation;
// both are given as 0.
const HsvCase kHsvCases[] = {
    {"red", {1, 0, 0}, 0.0f, 1.0f, 1.0f},
    {"yellow", {1, 1, 0}, 1.0f / 6, 1.0f, 1.0f},
    {"green", {0, 1, 0}, 1.0f / 3, 1.0f, 1.0f},
    {"cyan", {0, 1, 1}, 0.5f, 1.0f, 1.0f},
    {"blue", {0, 0, 1}, 2.0f / 3, 1.0f, 1.0f},
    {"magenta", {1, 0, 1}, 5.0f / 6, 1.0f, 1.0f},
    {"orange", {1, 0.5f, 0}, 1.0f / 12, 1.0f, 1.0f},
    {"rose", {1, 0, 0.5f}, 11.0f / 12, 1.0f, 1.0f},
    {"steel", {0.2f, 0.4f, 0.8f}, 11.0f / 18, 0.75f, 0.8f},
    {"grey", {0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
    {"black", {0, 0, 0}, 0.0f, 0.0f, 0.0f},
    {"white", {1, 1, 1}, 0.0f, 0.0f, 1.0f},
};

TEST(ColorHsv, RgbToHsvAndBack) {
    for (const HsvCase& c : kHsvCases) {
        // Starts outside the expected range, so an output left unwritten fails.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.name;
        EXPECT_NEAR(s, c.s, 1e-6f) << c.name;
        EXPECT_NEAR(v, c.v, 1e-6f) << c.name;

        Color back = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-6f) << c.name;
        EXPECT_NEAR(back.g, c.rgb.g, 1e-6f) << c.name;
        EXPECT_NEAR(back.b, c.rgb.b, 1e-6f) << c.name;
        EXPECT_EQ(back.a, 1.0f);
    }
}

TEST(ColorHsv, HueWrapsWithPeriodOne) {
    struct Case {
        float hue, same;
    };
    // Whole turns drop out: -1.5 + 2 = 0.5 and 3.1 - 3 = 0.1.
    const Case cases[] = {{1.0f, 0.0f}, {-0.25f, 0.75f}, {1.25f, 0.25f}, {-1.5f, 0.5f}, {3.1f, 0.1f}};
    for (const Case& c : cases) {
        Color a = Color::HSVToRGB(c.hue, 0.8f, 0.9f);
        Color b = Color::HSVToRGB(c.same, 0.8f, 0.9f);
        EXPECT_NEAR(a.r, b.r, 1e-5f) << c.hue;
        EXPECT_NEAR(a.g, b.g, 1e-5f) << c.hue;
        EXPECT_NEAR(a.b, b.b, 1e-5f) << c.hue;
    }
}

TEST(ColorHsv, ValueAboveOneIsNotClamped) {
    // Red is v = 2, the others 2 * (1 - 0.5) = 1.
    Color c = Color::HSVToRGB(0.0f, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(c.r, 2.0f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);

    float h, s, v;
    Color::RGBToHSV({2.0f, 1.0f, 1.0f, 1.0f}, h, s, v);
    EXPECT_FLOAT_EQ(h, 0.0f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(v, 2.0f);
}

}  // namespace

/*
 * Pins the colour formulas to worked numbers, down to the last float bit where rounding order
 * matters. Plain conversions run through tables of input and expected output with a tolerance.
 * RandomColor is tested through a scripted generator, so that each draw is known and its place in
 * the order shows in the result, and then through a seeded one for range alone.
 */
#include "game/data/ColorCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

#include "platform/object/Random.h"
#include "support/ScriptedRandom.h"

namespace {

struct Expect {
    float r, g, b;
};

void ExpectColor(const ColorRGB& actual, Expect expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.R, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.G, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.B, expected.b, tolerance) << what;
}

using Formula = ColorRGB (*)(const ColorRGB&);

TEST(ColorCalc, ChannelFormulas) {
    struct Case {
        const char* name;
        Formula formula;
        ColorRGB in;
        Expect out;
    };
    // The numbers fit these rules. Effect: a channel's share of the sum times 255, or 50 for a sum
    // not above 0, to the power 1.1; for {10, 10, 30} the shares 0.2 and 0.6 give 51 and 153, then
    // 75.57 and 253.02. Enemy and weapon: the channel to the power 1.15 and 1.18. Game and floor:
    // 0.9 * x + 50 to the power 1.11 and 1.13, so floor 150 gives 185^1.13 = 364.67.
    const Case cases[] = {
        {"effect of black is 50^1.1", ColorCalc::CalcEffectColor, {0, 0, 0}, {73.9379f, 73.9379f, 73.9379f}},
        {"effect of pure red clamps", ColorCalc::CalcEffectColor, {255, 0, 0}, {255, 0, 0}},
        {"effect of a share above 255^(1/1.1) clamps",
         ColorCalc::CalcEffectColor,
         {10, 0, 30},
         {96.5891f, 0, 255}},
        {"effect uses shares of the sum",
         ColorCalc::CalcEffectColor,
         {10, 10, 30},
         {75.5661f, 75.5661f, 253.0233f}},
        {"effect of a negative sum is the grey",
         ColorCalc::CalcEffectColor,
         {-5, 1, 1},
         {73.9379f, 73.9379f, 73.9379f}},
        {"enemy", ColorCalc::CalcEnemyColor, {0, 1, 100}, {0, 1, 199.526f}},
        {"enemy is not clamped",
         ColorCalc::CalcEnemyColor,
         {255, 255, 255},
         {585.4923f, 585.4923f, 585.4923f}},
        {"weapon", ColorCalc::CalcWeaponColor, {0, 1, 255}, {0, 1, 691.3810f}},
        {"game of black", ColorCalc::CalcGameColor, {0, 0, 0}, {76.8877f, 76.8877f, 76.8877f}},
        {"game clamps to 255", ColorCalc::CalcGameColor, {255, 255, 108}, {255, 255, 254.905f}},
        {"floor of black", ColorCalc::CalcFloorColor, {0, 0, 0}, {83.145f, 83.145f, 83.145f}},
        {"floor caps at 420", ColorCalc::CalcFloorColor, {255, 177, 178}, {420, 419.246f, 420}},
        {"floor has no 255 limit",
         ColorCalc::CalcFloorColor,
         {150, 100, 50},
         {364.6734f, 266.1489f, 171.7227f}},
    };
    for (const Case& c : cases) {
        ColorRGB in = c.in;
        ColorRGB out = c.formula(in);
        ExpectColor(out, c.out, 0.01f, c.name);
        EXPECT_EQ(in.R, c.in.R) << c.name;  // the argument is left alone
    }
}

TEST(ColorCalc, PowersAreSinglePrecision) {
    // powf(50, 1.1f) rounds to 0x1.27c066p+6; the double power of 1.1 lands one step lower.
    EXPECT_EQ(ColorCalc::CalcEffectColor({0, 0, 0}).R, 0x1.27c066p+6f);
    // Shows that the two roundings really differ; without it the check above could not tell powf
    // from a double power.
    EXPECT_NE(static_cast<float>(std::pow(50.0, 1.1)), 0x1.27c066p+6f);
}

TEST(ColorCalc, ConvertColorFollowsTheFloatSteps) {
    // For 19, dividing by 255 first and rounding at every step gives one unit
    // in the last place more than the exact value (and than reordered steps).
    platform::Color c = ColorCalc::CalcGameColorConvertColor({19, 0, 255});
    EXPECT_EQ(c.r, 0x1.061f3ap-2f);
    // The same formula in double misses the expected bits, so a change of precision in the code
    // cannot go unnoticed.
    EXPECT_NE(c.r, static_cast<float>((19.0 / 255 * 205 + 50) / 255));
    // A channel x becomes (x / 255 * 205 + 50) / 255: 0 gives 50 / 255, and 255 gives 255 / 255.
    EXPECT_EQ(c.g, 50.0f / 255.0f);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 1.0f);
    // 510 gives 2 * 205 + 50 = 460 and -255 gives -205 + 50 = -155, each over 255.
    platform::Color over = ColorCalc::CalcGameColorConvertColor({510, -255, 0});
    EXPECT_FLOAT_EQ(over.r, 460.0f / 255.0f);  // nothing is clamped
    EXPECT_FLOAT_EQ(over.g, -155.0f / 255.0f);
}

TEST(ColorCalc, StatusColor) {
    struct Case {
        ColorRGB status;
        Expect out;
    };
    // With a positive sum the numbers fit share * 216.75 + 40, then a clamp. For {1, 1, 2} the
    // shares 1/4 and 1/2 give 94.1875 and 148.375. A full share gives 256.75, hence 255, and
    // scaling the status from 100 to 400 changes nothing.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{100, 0, 0}, {255, 40, 40}},
        {{1, 1, 2}, {94.1875f, 94.1875f, 148.375f}},
        {{-10, 5, 0}, {0, 5, 0}},  // no positive sum: the copy, clamped
        {{300, -2, 5}, {254.6040f, 38.5693f, 43.5767f}},
        {{400, 0, 0}, {255, 40, 40}},
    };
    for (const Case& c : cases) {
        ExpectColor(ColorCalc::StatusColor(c.status, {200, 100, 50}), c.out, 1e-4f, "status");
    }
}

TEST(ColorCalc, ClampLimitsToUnit) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {7, 1}};
    for (const Case& c : cases) EXPECT_EQ(ColorCalc::Clamp(c.in), c.out) << c.in;
}

TEST(ColorCalc, SnapColorBlendsHueWithoutWrapping) {
    struct Case {
        const char* name;
        ColorRGB src, sample;
        Expect out;
    };
    // The hue moves 0.7 of the way while saturation and value move half. Red to blue lands on 0.7
    // * 2/3 = 0.4667, which is 0.8 of the way from green to cyan, hence blue 0.8 * 255 = 204.
    const Case cases[] = {
        // Red (0) toward blue (2/3) goes through green, not the short way through magenta.
        {"red to blue", {255, 0, 0}, {0, 0, 255}, {0, 255, 204}},
        {"grey to black halves the value", {128, 128, 128}, {0, 0, 0}, {64, 64, 64}},
        {"saturation moves half way", {255, 0, 0}, {255, 255, 255}, {255, 127.5f, 127.5f}},
        {"bright input is limited to value 1", {510, 0, 0}, {255, 0, 0}, {255, 0, 0}},
    };
    for (const Case& c : cases) ExpectColor(ColorCalc::SnapColor(c.src, c.sample), c.out, 0.01f, c.name);
}

using testsupport::ScriptedRandom;

class RandomColorTest : public ::testing::Test {
protected:
    // Must stay declared before _random: members are initialised in order of declaration, and
    // _random is built from this pointer.
    std::shared_ptr<ScriptedRandom> _script = std::make_shared<ScriptedRandom>();
    testsupport::ScopedRandom _random{_script};
};

TEST_F(RandomColorTest, DrawsInTheFixedOrder) {
    // The radius is sqrt(-2 ln u1), so u1 = e^-2 gives sqrt(4) = 2. A second draw of 1/4 or 3/4
    // makes the sine 1 or -1, and a first draw of 1 gives radius 0.
    const float radius2 = std::exp(-2.0f);  // a first Gaussian draw giving a deviate of magnitude 2
    struct Case {
        const char* name;
        ColorRGB seed;
        std::deque<float> draws;  // g1 (u1, u2), u, g2 (u1, u2), value deviate (u1, u2)
        Expect out;
    };
    const Case cases[] = {
        // g1 = 0.4, u = 0.5: hue 0.2; g2 = -2: saturation 1/3; value deviate 0: value 1.
        {"hue forward", {255, 0, 0}, {radius2, 0.25f, 0.5f, radius2, 0.75f, 1.0f, 0.3f}, {238, 255, 170}},
        // g1 = -0.4, u = 0.5: hue -0.2 wraps to 0.8; g2 = 0: saturation 1; value 0.6 - 0.4.
        {"hue wraps below 0",
         {153, 0, 0},
         {radius2, 0.75f, 0.5f, 1.0f, 0.3f, radius2, 0.75f},
         {40.8f, 0, 51}},
        // g2 = 6 (u1 = e^-18) takes all saturation away.
        {"large g2 gives grey",
         {153, 0, 0},
         {1.0f, 0.0f, 0.0f, std::exp(-18.0f), 0.25f, 1.0f, 0.0f},
         {153, 153, 153}},
        // The seed's saturation plays no part: grey seed, g2 = 0 gives full saturation.
        {"grey seed", {128, 128, 128}, {1.0f, 0.3f, 0.9f, 1.0f, 0.1f, 1.0f, 0.0f}, {128, 0, 0}},
    };
    for (const Case& c : cases) {
        _script->Fractions = c.draws;
        // The counter runs on between cases unless reset, and the check below wants the draws of
        // one call.
        _script->FloatDraws = 0;
        ExpectColor(ColorCalc::RandomColor(c.seed), c.out, 0.05f, c.name);
        // Three Gaussian pairs and one plain draw. An added, dropped or moved draw would hand the
        // scripted numbers to the wrong step.
        EXPECT_EQ(_script->FloatDraws, 7) << c.name;
    }
}

TEST_F(RandomColorTest, SeededColoursStayInRange) {
    _random.Set(std::make_shared<platform::SeededRandom>(5));
    for (int i = 0; i < 2000; ++i) {
        ColorRGB c = ColorCalc::RandomColor({200, 40, 90});
        for (float channel : {c.R, c.G, c.B}) {
            ASSERT_TRUE(std::isfinite(channel));
            EXPECT_GE(channel, 0.0f);
            // The small slack allows for float rounding when a full channel is scaled back to 255.
            EXPECT_LE(channel, 255.0f + 1e-3f);
        }
    }
}

}  // namespace

/*
 * Tests the normal deviates twice over: seeded draws in bulk for mean and deviation, then scripted
 * draws for the exact formula. The scripted tests depend on each call taking its radius draw
 * before its angle draw. The generator is held by the fixture's _random and swapped through Use.
 */
#include "game/data/Gaussian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

#include "platform/object/Random.h"
#include "support/ScriptedRandom.h"

namespace {

using testsupport::ScriptedRandom;

class GaussianTest : public ::testing::Test {
protected:
    void Use(std::shared_ptr<platform::RandomGenerator> generator) { _random.Set(std::move(generator)); }
    testsupport::ScopedRandom _random{std::make_shared<ScriptedRandom>()};
};

TEST_F(GaussianTest, SeededDrawsHaveTheAskedMeanAndDeviation) {
    struct Case {
        float mu, sigma;
        bool viaRand;
    };
    const Case cases[] = {
        {10.0f, 2.0f, false}, {0.0f, 1.0f, false}, {-3.0f, 0.5f, false}, {0.0f, 0.2f, true}};
    Use(std::make_shared<platform::SeededRandom>(77));
    // With 20000 draws the mean strays by about sigma / 141 and the deviation by about sigma /
    // 200, so the 0.03 * sigma limits leave several times that. The fixed seed makes the outcome
    // repeatable.
    const int n = 20000;
    for (const Case& c : cases) {
        double sum = 0, sumSq = 0;
        for (int i = 0; i < n; ++i) {
            double x = c.viaRand ? Gaussian::Rand() : Gaussian::Calc(c.mu, c.sigma);
            ASSERT_TRUE(std::isfinite(x));
            sum += x;
            sumSq += x * x;
        }
        double mean = sum / n;
        double sd = std::sqrt(sumSq / n - mean * mean);
        EXPECT_NEAR(mean, c.mu, 0.03 * c.sigma + 0.01) << c.mu << " " << c.sigma;
        EXPECT_NEAR(sd, c.sigma, 0.03 * c.sigma) << c.mu << " " << c.sigma;
    }
}

TEST_F(GaussianTest, FirstDrawIsTheRadiusSecondTheAngle) {
    auto script = std::make_shared<ScriptedRandom>();
    Use(script);
    // u1 = e^-2 gives a radius of 2; u2 = 1/4 turns it to the top of the sine.
    script->Fractions = {std::exp(-2.0f), 0.25f};
    // mu + sigma * radius * sine = 1 + 3 * 2 * 1 = 7; with the sine at -1 it is 1 - 6 = -5.
    EXPECT_NEAR(Gaussian::Calc(1.0f, 3.0f), 7.0f, 1e-5f);
    script->Fractions = {std::exp(-2.0f), 0.75f};
    EXPECT_NEAR(Gaussian::Calc(1.0f, 3.0f), -5.0f, 1e-5f);
    script->Fractions = {std::exp(-2.0f), 0.25f};
    // Rand behaves as Calc(0, 0.2): 0.2 * 2 = 0.4.
    EXPECT_NEAR(Gaussian::Rand(), 0.4f, 1e-6f);
    // Two draws for each of three calls, so no second deviate is kept back for the next call.
    EXPECT_EQ(script->FloatDraws, 6);
}

TEST_F(GaussianTest, ZeroFirstDrawStaysFinite) {
    auto script = std::make_shared<ScriptedRandom>();
    Use(script);
    script->Fractions = {0.0f, 0.25f};
    float x = Gaussian::Calc(0.0f, 1.0f);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_GT(x, 10.0f);  // the far tail, as the smallest draw should give
    // A sine of 0 must give exactly the mean; an infinite radius would turn this product into NaN.
    script->Fractions = {0.0f, 0.0f};
    EXPECT_EQ(Gaussian::Calc(5.0f, 1.0f), 5.0f);
    EXPECT_EQ(script->FloatDraws, 4);
}

}  // namespace

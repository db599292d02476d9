#include "game/data/Gaussian.h"

#include <limits>

#include "platform/math/Mathf.h"
#include "platform/object/Random.h"

using platform::Mathf;

float Gaussian::Calc(float mu, float sigma) {
    float u1 = platform::Random::Value();
    // The float draw includes 0, where ln would give an infinite deviate and
    // a NaN colour downstream; the smallest normal float stands in for it.
    if (u1 <= 0.0f) u1 = std::numeric_limits<float>::min();
    float a = -2.0f * Mathf::Log(u1);
    float b = Mathf::Sqrt(a);
    float u2 = platform::Random::Value();
    return b * Mathf::Sin(u2 * 6.2831855f) * sigma + mu;
}

float Gaussian::Rand() {
    return Calc(0.0f, 1.0f) / 5.0f;
}

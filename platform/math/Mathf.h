#pragma once
// Single-precision maths for the game rules: every step stays in float so a
// rule gives the same bits wherever it runs (see the build's float flags).
#include <math.h>

namespace platform {

struct Mathf {
    static float Pow(float f, float p) { return ::powf(f, p); }
    static float Log(float f) { return ::logf(f); }
    static float Sqrt(float f) { return ::sqrtf(f); }
    static float Sin(float f) { return ::sinf(f); }
    static float Abs(float f) { return ::fabsf(f); }
    static float Floor(float f) { return ::floorf(f); }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
};

}  // namespace platform

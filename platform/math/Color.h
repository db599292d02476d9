#pragma once

namespace platform {

// A display colour: four floats on a 0..1 scale.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Hue, saturation and value, each on 0..1 (the hexcone model); alpha is
    // ignored. A grey has hue 0 and saturation 0; black has all three 0.
    // Ties between the largest channels favour red, then green.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Opaque colour of a hue, saturation and value. The hue wraps with period 1;
    // the result is not clamped, so a value above 1 gives channels above 1.
    static Color HSVToRGB(float h, float s, float v);
};

}  // namespace platform

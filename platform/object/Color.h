/*
 * Holds a plain RGBA value usable in constant expressions; a default-constructed one is opaque
 * black and equals Black().
 */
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
    // Channels compare exactly, with no tolerance, so computed colours can differ by rounding.
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace platform

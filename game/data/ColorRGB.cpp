/*
 * Copies, converts and limits a colour of float channels on a 0..255 scale, which may leave that
 * range until Clamp is called.
 */
#include "game/data/ColorRGB.h"

#include <climits>

void ColorRGB::Copy(const ColorRGB& c) {
    R = c.R;
    G = c.G;
    B = c.B;
}

platform::Color ColorRGB::ConvertColor() const {
    return {R / 255.0f, G / 255.0f, B / 255.0f, 1.0f};
}

// Alpha is dropped, and ConvertColor writes 1 instead.
void ColorRGB::ImportColor(const platform::Color& color) {
    R = color.r * 255.0f;
    G = color.g * 255.0f;
    B = color.b * 255.0f;
}

void ColorRGB::Clamp() {
    auto clamp = [](float& c) {
        if (c < 0.0f) c = 0.0f;
        if (c > 255.0f) c = 255.0f;
    };
    clamp(R);
    clamp(G);
    clamp(B);
}

bool ColorRGB::IsEqaul(const ColorRGB& b) const {
    return GetR() == b.GetR() && GetG() == b.GetG() && GetB() == b.GetB();
}

float ColorRGB::GetSumRGB() const {
    float sum = R + G;
    sum = sum + B;
    return sum;
}

int ColorRGB::Truncate(float f) {
    // Only NaN differs from itself. Casting it or an out-of-range float to int is undefined, so
    // those cases return first.
    if (f != f) return 0;
    // 2^31 is exact in float; anything at or beyond it does not fit.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

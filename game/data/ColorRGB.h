#pragma once
// A game colour: three float channels on a nominal 0..255 scale. Life,
// powers, costs and stone amounts are all held this way. Channels are not
// kept in range by themselves; call Clamp where a rule asks for it.
#include "platform/codec/JsonRecord.h"
#include "platform/math/Color.h"

// A value type: records and items own their colours, and whoever needs a
// colour shared between two holders keeps it behind a pointer of its own.
struct ColorRGB {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;

    constexpr ColorRGB() = default;
    constexpr ColorRGB(float r, float g, float b) : R(r), G(g), B(b) {}

    void Copy(const ColorRGB& c);
    // Each channel / 255, opaque; not clamped.
    platform::Color ConvertColor() const;
    // Each channel of the display colour times 255; alpha is ignored.
    void ImportColor(const platform::Color& color);
    void Clamp();

    ColorRGB operator+(const ColorRGB& o) const { return {R + o.R, G + o.G, B + o.B}; }
    ColorRGB operator-(const ColorRGB& o) const { return {R - o.R, G - o.G, B - o.B}; }
    ColorRGB operator*(const ColorRGB& o) const { return {R * o.R, G * o.G, B * o.B}; }
    ColorRGB operator/(float scale) const { return {R / scale, G / scale, B / scale}; }

    // Truncated toward zero. Beyond the int range the value saturates and NaN
    // reads 0, so damaged master data cannot make the conversion undefined.
    int GetR() const { return Truncate(R); }
    int GetG() const { return Truncate(G); }
    int GetB() const { return Truncate(B); }

    // Equal when the truncated channels are.
    bool IsEqaul(const ColorRGB& b) const;
    float GetSumRGB() const;

    static int Truncate(float f);
};

RECORD_FIELDS(ColorRGB, R, G, B)

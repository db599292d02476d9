/*
 * Computes tints in two ways: per-channel curves that brighten a colour, and shares, where each
 * channel is divided by the channel sum so that only the mix counts. Shifts of hue go through HSV
 * and back. Results may exceed 255 unless a formula clamps them, and item colours add random draws
 * whose order is part of the result.
 */
#include "game/data/ColorCalc.h"

#include "game/data/Gaussian.h"
#include "game/data/MasterData.h"
#include "game/dungeon/map/FloorData.h"
#include "game/items/model/StrongTable.h"
#include "platform/math/Mathf.h"
#include "platform/object/Random.h"

using platform::Mathf;

namespace {

ColorRGB PowEach(const ColorRGB& c, float power) {
    return {Mathf::Pow(c.R, power), Mathf::Pow(c.G, power), Mathf::Pow(c.B, power)};
}

// One turn at most is added or taken away.
float WrapHue(float hue) {
    // A hue of 1.2 becomes 0.2 and -0.3 becomes 0.7; exactly 0 and 1 stay as they are.
    if (hue > 1.0f) {
        hue -= 1.0f;
    } else if (hue < 0.0f) {
        hue += 1.0f;
    }
    return hue;
}

ColorRGB FromHSV(float h, float s, float v) {
    ColorRGB result;
    result.ImportColor(platform::Color::HSVToRGB(h, s, v));
    return result;
}

// The rule constants are fixed at build time, so every SystemFactor holds the
// same values; the built-in one stands in while no MasterData exists.
const SystemFactor& Factors() {
    static const SystemFactor builtIn;
    MasterData* master = MasterData::Instance();
    return master ? master->SystemFactor() : builtIn;
}

}  // namespace

float ColorCalc::Clamp(float f) {
    f = Mathf::Min(f, 1.0f);
    f = Mathf::Max(f, 0.0f);
    return f;
}

ColorRGB ColorCalc::CalcEffectColor(const ColorRGB& inColor) {
    // Black has no shares to compute, so it starts from this grey, which the power lifts to about
    // 74 per channel.
    ColorRGB share(50.0f, 50.0f, 50.0f);
    float sum = inColor.GetSumRGB();
    if (sum > 0.0f)
        share = ColorRGB(inColor.R / sum * 255.0f, inColor.G / sum * 255.0f, inColor.B / sum * 255.0f);
    // For example (100, 100, 0) has shares (127.5, 127.5, 0), which become about (207, 207, 0).
    ColorRGB result = PowEach(share, 1.1f);
    result.Clamp();
    return result;
}

ColorRGB ColorCalc::CalcEnemyColor(const ColorRGB& inColor) {
    // Not clamped: a channel of 255 comes out at about 585.
    return PowEach(inColor, 1.15f);
}

ColorRGB ColorCalc::CalcWeaponColor(const ColorRGB& inColor) {
    return PowEach(inColor, 1.18f);
}

ColorRGB ColorCalc::CalcGameColor(const ColorRGB& inColor) {
    // A channel of 0 gives about 77, and from about 109 upward the result is cut to 255.
    auto channel = [](float c) { return Mathf::Pow(c * 0.9f + 50.0f, 1.11f); };
    ColorRGB result(channel(inColor.R), channel(inColor.G), channel(inColor.B));
    result.Clamp();
    return result;
}

platform::Color ColorCalc::CalcGameColorConvertColor(const ColorRGB& inColor) {
    // Maps 0..255 linearly onto 50..255 before scaling to 0..1, so 0 gives about 0.196 and 255
    // gives 1.
    auto channel = [](float c) { return (c / 255.0f * 205.0f + 50.0f) / 255.0f; };
    return {channel(inColor.R), channel(inColor.G), channel(inColor.B), 1.0f};
}

ColorRGB ColorCalc::CalcFloorColor(const ColorRGB& inColor) {
    auto channel = [](float c) {
        float f = Mathf::Pow(c * 0.9f + 50.0f, 1.13f);
        // The limit here is 420 rather than 255, so bright floors stay above the normal range: 255
        // would reach about 581.
        return f > 420.0f ? 420.0f : f;
    };
    return {channel(inColor.R), channel(inColor.G), channel(inColor.B)};
}

ColorRGB ColorCalc::StatusColor(const ColorRGB& status, const ColorRGB& /*itemColor*/) {
    ColorRGB result;
    result.Copy(status);
    float sum = status.GetSumRGB();
    if (sum > 0.0f) {
        // A pure red gives 255 * 0.85 + 40 = 256.75, which the clamp below cuts to 255, with 40 in
        // the other channels. Black skips this step and stays black.
        auto channel = [sum](float c) { return c / sum * 255.0f * 0.85f + 40.0f; };
        result = ColorRGB(channel(status.R), channel(status.G), channel(status.B));
    }
    result.Clamp();
    return result;
}

// Hue moves 70% of the way and the other two 50%: hues 0.9 and 0.1 give 0.9 - 0.8 * 0.7 = 0.34.
ColorRGB ColorCalc::SnapColor(const ColorRGB& src, const ColorRGB& sample) {
    float srcH, srcS, srcV, sampleH, sampleS, sampleV;
    platform::Color::RGBToHSV(src.ConvertColor(), srcH, srcS, srcV);
    platform::Color::RGBToHSV(sample.ConvertColor(), sampleH, sampleS, sampleV);
    // The hue follows the plain difference and never takes the short way across 0.
    float h = srcH + (sampleH - srcH) * 0.7f;
    float s = srcS + (sampleS - srcS) * 0.5f;
    float v = srcV + (sampleV - srcV) * 0.5f;
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    h = WrapHue(h);
    return FromHSV(h, s, v);
}

ColorRGB ColorCalc::RandomColor(const ColorRGB& seed) {
    float h, seedS, v;
    platform::Color::RGBToHSV(seed.ConvertColor(), h, seedS, v);
    // Each draw has its own statement because C++ leaves the order of two calls within one product
    // open.
    float g1 = Gaussian::Rand();
    float u = platform::Random::Value();
    float hue = WrapHue(h + g1 * u);
    float g2 = Gaussian::Calc(0.0f, 1.0f);
    // The seed's saturation is not used. A draw of 0 gives full saturation, 1.5 gives 0.5, and 3
    // or more either way gives grey.
    float saturation = 1.0f - Mathf::Min(Mathf::Abs(g2 / 3.0f), 1.0f);
    float value = Mathf::Clamp01(v + Gaussian::Rand());
    return FromHSV(hue, saturation, value);
}

ColorRGB ColorCalc::ItemColor(const ColorRGB& editorColor, const ColorRGB& floorColor, int strong, float strongMin,
                              float strongMax) {
    float f = StrongTable::CalcAttackFactor(strongMin, strongMax, strong);
    ColorRGB result(0.0f, 0.0f, 0.0f);
    float sum = floorColor.GetSumRGB();
    if (sum > 0.0f) {
        // With f = 120 and a floor of (30, 60, 90), the shares of 180 give (20, 40, 60).
        result.R = f * (floorColor.R / sum);
        result.G = f * (floorColor.G / sum);
        result.B = f * (floorColor.B / sum);
    }
    if (editorColor.R > 0.0f || editorColor.G > 0.0f || editorColor.B > 0.0f)
        result = ColorRGB(editorColor.R, editorColor.G, editorColor.B);
    result.Clamp();
    return result;
}

int32_t ColorCalc::ItemColorRandom() {
    const SystemFactor& factors = Factors();
    return platform::Random::RangeInclusive(factors.ItemColorRandomMin, factors.ItemColorRandomMax);
}

ColorRGB ColorCalc::ItemColor(const DungeonJsonData* /*dungeonData*/, const FloorData& floorData) {
    // The casts keep the fraction; a level equal to FloorItemColor gives k = 2, doubling the
    // colour.
    float k = static_cast<float>(floorData.FloorLevel()) / static_cast<float>(Factors().FloorItemColor) + 1.0f;
    const ColorRGB& floor = floorData.Color();
    ColorRGB result;
    result.R = k * (floor.R + static_cast<float>(ItemColorRandom()));
    result.G = k * (floor.G + static_cast<float>(ItemColorRandom()));
    result.B = k * (floor.B + static_cast<float>(ItemColorRandom()));
    result.Clamp();
    if (result.GetR() == 0 && result.GetG() == 0 && result.GetB() == 0) result = ColorRGB(1.0f, 1.0f, 1.0f);
    return result;
}

ColorRGB ColorCalc::Randomize(const FloorData& floorData) {
    return RandomColor(floorData.Color());
}

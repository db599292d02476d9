/*
 * Works out single colours for the photo filter, bloom, blur and layer passes, and the sizes of
 * the bloom chain. Nothing is kept between calls, so a result depends on the arguments alone. For
 * bloom, BrightPart picks out what glows and BloomCombine adds the glow back onto the source.
 * Alpha handling differs by function: BloomCombine weights its source by alpha, while BlurOver
 * takes a layer that is already weighted.
 */
#include "platform/render/ImageFilters.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"

namespace platform {

Color ImageFilters::PhotoFilter(const Color& in, const Color& colorBalance, float hue, float saturate,
                                float bright) {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    Color::RGBToHSV(in, h, s, v);
    // The hue circle runs 0..1, so ±180 degrees is ±0.5 of it.
    h += hue * 0.5f;
    // Wraps the hue in both directions, as floor rounds down below zero too: 1.3 becomes 0.3 and
    // -0.3 becomes 0.7.
    h -= std::floor(h);
    s = std::clamp(s * saturate, 0.0f, 1.0f);
    v = v * bright;
    Color out = Color::HSVToRGB(h, s, v);
    return Color(std::clamp(out.r * colorBalance.r, 0.0f, 1.0f), std::clamp(out.g * colorBalance.g, 0.0f, 1.0f),
                 std::clamp(out.b * colorBalance.b, 0.0f, 1.0f), in.a * colorBalance.a);
}

Color ImageFilters::PhotoFilter(const Color& in, const Material& material) {
    // Unset properties read as the identity, as a fresh material draws.
    auto value = [&](const char* name, float otherwise) {
        // GetFloat alone gives 0 for a missing name, which as "_Bright" would turn the picture
        // black.
        return material.HasProperty(name) ? material.GetFloat(name) : otherwise;
    };
    return PhotoFilter(in, material.GetColor("_ColorBalance"), value("_Hue", 0.0f), value("_Saturate", 1.0f),
                       value("_Bright", 1.0f));
}

Color ImageFilters::BrightPart(const Color& in, float threshold) {
    const float top = std::max({in.r, in.g, in.b});
    if (top <= 0.0f) return Color(0, 0, 0, 0);
    const float knee = std::max(threshold, 0.0f) * 0.5f;
    // With threshold 1 and top 1, knee is 0.5 and soft goes from 0.5 to 0.125, so an eighth of the
    // colour glows. At top 1.5 soft and top - threshold are both 0.5, so the curve meets the
    // straight part without a step.
    float soft = std::clamp(top - threshold + knee, 0.0f, 2.0f * knee);
    soft = knee > 0.0f ? soft * soft / (4.0f * knee) : 0.0f;
    const float k = std::max(soft, top - threshold) / top;
    if (k <= 0.0f) return Color(0, 0, 0, 0);
    return Color(in.r * k, in.g * k, in.b * k, 1.0f);
}

Color ImageFilters::BloomCombine(const Color& source, const Color& bloom, float intensity) {
    const float a = std::clamp(source.a, 0.0f, 1.0f);
    const float r = std::min(source.r * a + bloom.r * intensity, 1.0f);
    const float g = std::min(source.g * a + bloom.g * intensity, 1.0f);
    const float b = std::min(source.b * a + bloom.b * intensity, 1.0f);
    // Coverage is raised to the brightest channel, so colour times coverage gives back the sum. A
    // clear source with 0.3 of red glow becomes full red at alpha 0.3.
    const float cover = std::max({a, r, g, b});
    if (cover <= 0.0f) return Color(0, 0, 0, 0);
    return Color(std::min(r / cover, 1.0f), std::min(g / cover, 1.0f), std::min(b / cover, 1.0f), cover);
}

Color ImageFilters::BlurOver(const Color& picture, const Color& blurred) {
    const float k = 1.0f - std::clamp(blurred.a, 0.0f, 1.0f);
    return Color(std::min(picture.r * k + blurred.r, 1.0f), std::min(picture.g * k + blurred.g, 1.0f),
                 std::min(picture.b * k + blurred.b, 1.0f), std::max(picture.a, blurred.a));
}

Color ImageFilters::Combine(const Color& main, const Color& sub) {
    const float k = std::clamp(sub.a, 0.0f, 1.0f);
    return Color(main.r + (sub.r - main.r) * k, main.g + (sub.g - main.g) * k, main.b + (sub.b - main.b) * k,
                 std::max(main.a, k));
}

// The full size is not in the list: 20 x 10 gives 10 x 5 and 5 x 2, then stops because 2 is under
// 4.
std::vector<PixelSize> ImageFilters::BloomLevels(int width, int height, int maxLevels) {
    std::vector<PixelSize> levels;
    for (int i = 0; i < maxLevels; ++i) {
        if (width < 4 || height < 4) break;
        width /= 2;
        height /= 2;
        levels.push_back({width, height});
    }
    return levels;
}

}  // namespace platform

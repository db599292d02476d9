#pragma once
// The colour maths behind the named image shaders, on the CPU, so every back
// end (and every test) draws the same pixels from the same values.
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class Material;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

class ImageFilters {
public:
    // "Custom/PhotoFilterShader": the hue turned by hue × 180 degrees
    // (hue −1..1), the saturation and the value scaled, then each channel
    // multiplied by the colour balance. Alpha passes through. White, 0, 1, 1
    // changes nothing.
    static Color PhotoFilter(const Color& in, const Color& colorBalance, float hue, float saturate, float bright);
    // The same, with the values read from a material's properties.
    static Color PhotoFilter(const Color& in, const Material& material);

    // "Filter/Bloom": the bright part of a colour, what lies above the
    // threshold in its brightest channel, in proportion; within half the
    // threshold below it the part eases in, so a threshold of 1 still lets
    // the fullest colours glow a little.
    static Color BrightPart(const Color& in, float threshold);
    // The final picture: the source with the bloom added, scaled by intensity.
    // Where the source is transparent the glow brings its own coverage, so a
    // bloomed layer can be laid over another picture.
    static Color BloomCombine(const Color& source, const Color& bloom, float intensity);

    // "Filter/Combine": the second picture laid over the first by its alpha.
    static Color Combine(const Color& main, const Color& sub);

    // "Filter/TestPost": a blurred layer ("_BlurTex") over the picture. A blur
    // of a layer on transparent black carries its colour already weighted by
    // its coverage, so the layer adds its colour where the picture shows through.
    static Color BlurOver(const Color& picture, const Color& blurred);

    // The halving chain of the bloom: while both sides are at least 4 and
    // fewer than `maxLevels` levels exist, halve (integer division).
    static std::vector<PixelSize> BloomLevels(int width, int height, int maxLevels = 8);
};

}  // namespace platform

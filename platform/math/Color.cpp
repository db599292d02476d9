/*
 * Converts colours between RGB and hue, saturation and value, treating the hue circle as six equal
 * sectors.
 */
#include "platform/math/Color.h"

#include <math.h>

namespace platform {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    // The largest channel picks the sixth of the hue circle; the other two,
    // taken in circle order, say how far into it the hue lies.
    struct Sector {
        float offset, top, one, two;
    };
    Sector sector = (rgb.b > rgb.g && rgb.b > rgb.r) ? Sector{4.0f, rgb.b, rgb.r, rgb.g}
                    : (rgb.g > rgb.r)                ? Sector{2.0f, rgb.g, rgb.b, rgb.r}
                                                     : Sector{0.0f, rgb.r, rgb.g, rgb.b};
    auto [offset, top, one, two] = sector;
    v = top;
    float low = one < two ? one : two;
    float delta = top - low;
    if (top == 0.0f || delta == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / top;
    // The fraction runs from -1 to 1 around the offset. For (1, 0, 0.5) it is -0.5, so h is -0.083
    // and the wrap below makes it 0.917.
    h = (offset + (one - two) / delta) / 6.0f;
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    float h6 = h * 6.0f;
    // An infinite or NaN hue counts as 0, which keeps the cast to int below defined.
    if (!isfinite(h6)) h6 = 0.0f;
    float whole = floorf(h6);
    float f = h6 - whole;
    float sector = fmodf(whole, 6.0f);
    // fmodf keeps the sign of its first argument: hue -0.25 gives whole -2, which becomes sector 4
    // here.
    if (sector < 0.0f) sector += 6.0f;
    // Across a sector p stays the lowest channel, q falls from v and t rises towards it.
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (static_cast<int>(sector)) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace platform

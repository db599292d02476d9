#pragma once
// The post-processing values of a camera: colour filters and a vignette, as
// plain values. The desktop applies what its renderer can (brightness and
// colour balance as a multiply over the camera's image, and the vignette as a
// multiply towards its colour at the edges); the rest is kept.
#include <algorithm>

#include "platform/math/Color.h"
#include "platform/object/Component.h"

namespace platform {

class PostProcess final : public Component {
public:
    float hue = 0.0f;
    float saturation = 1.0f;
    float brightness = 1.0f;
    float threshold = 0.0f;
    Color colorBalance = Color::White();
    float vignetteRadius = 1.0f;
    float vignetteSoftness = 0.5f;
    // White: no vignette until a look sets one.
    Color vignetteColor = Color::White();

    // What multiplies the camera's image: brightness times colour balance.
    Color Multiplier() const {
        return Color(brightness * colorBalance.r, brightness * colorBalance.g, brightness * colorBalance.b, 1.0f);
    }

    // How far the vignette reaches at a distance from the image centre, in
    // image units (the centre is 0, a side 0.5, a corner about 0.71): none
    // inside radius - softness, whole from the radius outward.
    float VignetteAmount(float distance) const {
        const float inner = vignetteRadius - vignetteSoftness;
        if (vignetteSoftness <= 0.0f) return distance >= vignetteRadius ? 1.0f : 0.0f;
        return std::clamp((distance - inner) / vignetteSoftness, 0.0f, 1.0f);
    }
    // What multiplies the image there: white (no change) blending to the colour.
    Color VignetteTint(float distance) const {
        const float k = VignetteAmount(distance);
        return Color(1.0f + (vignetteColor.r - 1.0f) * k, 1.0f + (vignetteColor.g - 1.0f) * k,
                     1.0f + (vignetteColor.b - 1.0f) * k, 1.0f);
    }
    // A white vignette changes nothing, so it need not be drawn.
    bool HasVignette() const { return vignetteColor.r < 1.0f || vignetteColor.g < 1.0f || vignetteColor.b < 1.0f; }
};

}  // namespace platform

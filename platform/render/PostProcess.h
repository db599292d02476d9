#pragma once
// The post-processing values of a camera: colour filters and a vignette, as
// plain values. The desktop applies what its renderer can (brightness and
// colour balance as a multiply over the camera's image); the rest is kept.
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
    Color vignetteColor = Color::Black();

    // What multiplies the camera's image: brightness times colour balance.
    Color Multiplier() const {
        return Color(brightness * colorBalance.r, brightness * colorBalance.g, brightness * colorBalance.b, 1.0f);
    }
};

}  // namespace platform

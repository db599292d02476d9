/*
 * Registers the raw image component and reads its UV rectangle from JSON.
 */
#include "platform/ui/RawImage.h"

#include "platform/asset/ComponentRegistry.h"

namespace {
// [x, y, width, height]
bool RectFromJson(const platform::Json& j, platform::Rect& out) {
    if (!j.is_array() || j.size() != 4) return false;
    float v[4];
    for (size_t i = 0; i < 4; ++i)
        if (!platform::FromJson(j[i], v[i])) return false;
    // Written only after all four numbers were read, so bad input leaves the old rectangle.
    out = platform::Rect(v[0], v[1], v[2], v[3]);
    return true;
}
}  // namespace

PLATFORM_REGISTER_COMPONENT(platform::RawImage, "RawImage") {
    type.Base<platform::Graphic>()
        .Field("texture", &platform::RawImage::texture)
        .Property(
            "uvRect",
            [](platform::RawImage& image, const platform::Json& j) { return RectFromJson(j, image.uvRect); },
            [](const platform::Json& j) {
                // Parses into a scratch rectangle, so the check follows the same rule as the
                // setter.
                platform::Rect r;
                return RectFromJson(j, r);
            });
}

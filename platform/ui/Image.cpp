/*
 * Registers the image component and fits its rectangle to its sprite on request.
 */
#include "platform/ui/Image.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Goes through the anchors, so a stretched rectangle also ends at the sprite's size. Without a
// rectangle or sprite nothing changes.
void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (rect == nullptr || !sprite) return;
    Vector2 size = sprite->Size();
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Image, "Image") {
    type.Base<platform::Graphic>()
        .Field("sprite", &platform::Image::sprite)
        .Field("type", &platform::Image::type)
        .Field("preserveAspect", &platform::Image::preserveAspect);
}

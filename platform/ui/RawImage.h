#pragma once
#include <memory>

#include "platform/asset/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace platform {

// A texture shown through a UV rectangle (origin and size, 0..1 covers it
// once); its size and rotation are its rectangle's. No texture draws a plain
// rectangle in the tint.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace platform

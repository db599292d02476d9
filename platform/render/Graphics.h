#pragma once
// Drawing a texture into a render texture through a material.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace platform {

class Graphics {
public:
    // Covers the destination with the source, point-sampled and scaled to fit.
    // Each pixel is the source's (white where it has none: no source, or missing
    // art) times the material's "_Color". A material with "_Range" is a fade:
    // its alpha is further scaled by the covered amount 1 - "_Range" (clamped to
    // 0..1), the even cut-out our fade shader draws without mask art.
    static void Blit(const std::shared_ptr<Texture>& source, RenderTexture& destination,
                     const Material& material);
};

}  // namespace platform

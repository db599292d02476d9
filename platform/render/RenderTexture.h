#pragma once
// A texture that is drawn into: a fixed size of 32-bit RGBA pixels, starting
// transparent black. Graphics::Blit writes it; anything that shows a texture
// can show it.
#include "platform/asset/Texture.h"

namespace platform {

class RenderTexture final : public Texture {
public:
    // Negative sizes count as zero.
    RenderTexture(int width, int height);
};

}  // namespace platform

#pragma once
// A texture that is drawn into: a fixed size of 32-bit RGBA pixels, starting
// transparent black. Graphics::Blit writes it; anything that shows a texture
// can show it.
#include <memory>

#include "platform/asset/Texture.h"

namespace platform {

class RenderTexture final : public Texture {
public:
    // Negative sizes count as zero.
    RenderTexture(int width, int height);

    // A target from the pool of temporary ones, cleared to transparent black;
    // give it back with ReleaseTemporary as soon as it has been drawn from.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);
    // Temporary targets taken and not given back.
    static int TemporaryInUse();
    // Fills the whole target with one colour.
    void Clear(const Color& color);
};

}  // namespace platform

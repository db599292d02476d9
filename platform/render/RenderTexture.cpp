#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace platform {

RenderTexture::RenderTexture(int width, int height) : Texture("", 0, 0, Color::Clear()) {
    const int w = std::max(width, 0), h = std::max(height, 0);
    SetPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0));
}

}  // namespace platform

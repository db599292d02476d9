#include "platform/asset/TextureLoader.h"

#include <cstring>

#include "platform/asset/ImageDecoder.h"

namespace platform {

bool LoadImageIntoTexture(Texture& texture, const std::vector<uint8_t>& bytes) {
    auto image = ImageDecoder::Decode(bytes);
    if (!image) return false;
    // Decoded rows run from the top; textures keep theirs from the bottom.
    const size_t row = static_cast<size_t>(image->width) * 4;
    std::vector<uint8_t> flipped(image->rgba.size());
    for (int y = 0; y < image->height; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(image->height - 1 - y) * row,
                    image->rgba.data() + static_cast<size_t>(y) * row, row);
    return texture.SetPixels(image->width, image->height, std::move(flipped));
}

}  // namespace platform

#pragma once
#include <cstdint>
#include <vector>

#include "platform/asset/Texture.h"

namespace platform {

// Decodes image-file bytes into the texture, replacing its size and pixels.
// False, with the texture untouched, when the bytes are no readable picture.
bool LoadImageIntoTexture(Texture& texture, const std::vector<uint8_t>& bytes);

}  // namespace platform

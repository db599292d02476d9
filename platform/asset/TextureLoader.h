#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/asset/Texture.h"
#include "platform/codec/DecodedImage.h"

namespace platform {

// Decodes image-file bytes into the texture, replacing its size and pixels.
// False, with the texture untouched, when the bytes are no readable picture.
bool LoadImageIntoTexture(Texture& texture, const std::vector<uint8_t>& bytes);

// An image file read and decoded on a pool thread, so a slow picture never
// holds a frame. The worker fills `image` (none for a failed read or no
// readable picture) and sets the flag last; the main thread polls the flag.
struct ImageFileRecord {
    std::optional<DecodedImage> image;
    std::atomic<bool> done{false};

    bool IsDone() const { return done.load(std::memory_order_acquire); }
};
std::shared_ptr<ImageFileRecord> ReadImageFile(std::string path);
// The decoded picture into the texture, as LoadImageIntoTexture does.
bool SetImageIntoTexture(Texture& texture, const DecodedImage& image);

}  // namespace platform

#pragma once
// Image-file bytes (PNG, JPEG) to 32-bit RGBA pixels, rows from the top.
// Everything it reads comes from outside the shipped assets (the player's
// photo files), so the decoding is left to the well-kept libraries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/codec/DecodedImage.h"

namespace platform {

class ImageDecoder {
public:
    // Pictures above these sizes are refused from their header, before any
    // pixel memory is taken: the photos the game writes are 512 by 512.
    static constexpr int MaxSide = 8192;
    static constexpr long long MaxPixels = 4096LL * 4096LL;
    // None for bytes that are not a readable picture.
    static std::optional<DecodedImage> Decode(const uint8_t* data, size_t size);
    static std::optional<DecodedImage> Decode(const std::vector<uint8_t>& bytes) {
        return Decode(bytes.data(), bytes.size());
    }
};

}  // namespace platform

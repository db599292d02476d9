#pragma once
// PNG bytes to RGBA pixels through libpng.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/codec/DecodedImage.h"

namespace platform {

class PngReader {
public:
    static bool IsPng(const uint8_t* data, size_t size);
    // None for bytes that are not a whole readable PNG, and for a picture
    // wider or taller than maxSide or above maxPixels: those are refused from
    // the header, before any pixel memory is taken.
    static std::optional<DecodedImage> Decode(const uint8_t* data, size_t size, int maxSide, long long maxPixels);
};

}  // namespace platform

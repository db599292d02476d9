#pragma once
// JPEG bytes to RGBA pixels through libjpeg-turbo.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/codec/DecodedImage.h"

namespace platform {

class JpegReader {
public:
    static bool IsJpeg(const uint8_t* data, size_t size);
    // None for bytes that are not a readable JPEG, and for a picture wider or
    // taller than maxSide or above maxPixels: those are refused from the
    // header, before any pixel memory is taken.
    // Damaged data the library would patch over (its warnings) and a
    // progressive picture of more than MaxScans scans are refused too.
    static std::optional<DecodedImage> Decode(const uint8_t* data, size_t size, int maxSide, long long maxPixels);
    static constexpr int MaxScans = 100;
};

}  // namespace platform

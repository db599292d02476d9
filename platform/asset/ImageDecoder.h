#pragma once
// Image-file bytes (PNG, JPEG, BMP) to 32-bit RGBA pixels, rows from the top.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class ImageDecoder {
public:
    // Pictures above this many pixels a side are refused rather than allocated.
    static constexpr int MaxSide = 8192;
    // None for bytes that are not a readable picture.
    static std::optional<DecodedImage> Decode(const uint8_t* data, size_t size);
    static std::optional<DecodedImage> Decode(const std::vector<uint8_t>& bytes) {
        return Decode(bytes.data(), bytes.size());
    }
};

}  // namespace platform

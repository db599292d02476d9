#pragma once
// Decoded picture: 32-bit RGBA pixels, rows from the top.
#include <cstdint>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace platform

#pragma once
// PNG encoding of 24-bit RGB or 32-bit RGBA pixels, rows top to bottom.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PngWriter {
public:
    // `channels` is 3 (RGB) or 4 (RGBA); `pixels` holds width*height*channels
    // bytes. None for a bad size or channel count.
    static std::optional<std::vector<uint8_t>> Encode(const uint8_t* pixels, int width, int height,
                                                      int channels);
    // Encodes and writes the file through a temporary next to it, renamed over
    // the target only when the whole file was written.
    static bool WriteFile(const std::string& path, const uint8_t* pixels, int width, int height,
                          int channels);
};

}  // namespace platform

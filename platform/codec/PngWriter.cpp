/*
 * Encodes pixels to PNG in memory with stb, and can save the result to a file. Encode collects
 * stb's output in a vector through a callback. WriteFile encodes first, so bad input never touches
 * the disk, and each later failure it detects removes the temporary before returning false.
 */
#include "platform/codec/PngWriter.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

std::optional<std::vector<uint8_t>> PngWriter::Encode(const uint8_t* pixels, int width, int height,
                                                      int channels) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return std::nullopt;
    // stb works in int: keep the row stride and the whole image inside its range.
    constexpr int kMax = std::numeric_limits<int>::max();
    // The first test keeps width * channels from overflowing in the second. With 4 channels and
    // width 10000 the stride is 40000, so height may reach 53687.
    if (width > kMax / channels || height > kMax / (width * channels)) return std::nullopt;
    std::vector<uint8_t> out;
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        const auto* p = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(sink, &out, width, height, channels, pixels, width * channels))
        return std::nullopt;
    return out;
}

bool PngWriter::WriteFile(const std::string& path, const uint8_t* pixels, int width, int height,
                          int channels) {
    auto bytes = Encode(pixels, width, height, channels);
    if (!bytes) return false;
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    // Closing flushes buffered bytes, so a full disk may show only here; the file is closed even
    // after a short write.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace platform

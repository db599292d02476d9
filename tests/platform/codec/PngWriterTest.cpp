/*
 * Encodes small images as PNG and reads them back with stb_image, a separate decoder, so an error
 * shared by writing and reading cannot hide. The tests cover exact pixels, shapes that must be
 * refused, and writing to a file through a temporary one.
 */
#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/codec/PngWriter.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace platform {
namespace {

struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
};

// A PNG that does not decode gives empty pixels, which then fail the caller's comparison. The last
// argument 0 keeps the channel count of the file instead of converting it.
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    unsigned char* p =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.width, &d.height, &d.channels, 0);
    if (p) {
        d.pixels.assign(p, p + d.width * d.height * d.channels);
        stbi_image_free(p);
    }
    return d;
}

TEST(PngWriterTest, RgbAndRgbaRoundTripPixelExact) {
    for (int channels : {3, 4}) {
        const int w = 5, h = 3;
        std::vector<uint8_t> pixels(w * h * channels);
        // Steps of 37 modulo 256 do not repeat within these 45 or 60 bytes, so a shifted or
        // swapped byte shows.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
        auto png = PngWriter::Encode(pixels.data(), w, h, channels);
        ASSERT_TRUE(png);
        auto back = Decode(*png);
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.pixels, pixels) << channels << " channels";
    }
}

TEST(PngWriterTest, RefusesBadShapes) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(PngWriter::Encode(pixel, 0, 1, 4));
    EXPECT_FALSE(PngWriter::Encode(pixel, 1, -1, 4));
    EXPECT_FALSE(PngWriter::Encode(pixel, 1, 1, 2));
    EXPECT_FALSE(PngWriter::Encode(nullptr, 1, 1, 4));
    // Both sides are positive and the channels valid; only the size is wrong: 2^60 pixels, or 2^62
    // bytes, which overflows a 32-bit product.
    EXPECT_FALSE(PngWriter::Encode(pixel, 1 << 30, 1 << 30, 4));
}

TEST(PngWriterTest, WriteFileReplacesTheTargetAndLeavesNoTemporary) {
    TemporaryDirectory folder;
    const std::filesystem::path dir = folder.Path();
    const auto path = (dir / "shot.png").string();
    // The unnamed stream closes at the end of this statement, so "old" is on disk before WriteFile
    // replaces it.
    std::ofstream(path) << "old";
    const uint8_t pixels[6] = {255, 0, 0, 0, 0, 255};
    ASSERT_TRUE(PngWriter::WriteFile(path, pixels, 2, 1, 3));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto back = Decode(bytes);
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 6), back.pixels);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // An unwritable place fails and keeps nothing behind.
    EXPECT_FALSE(PngWriter::WriteFile((dir / "missing" / "x.png").string(), pixels, 2, 1, 3));
}

}  // namespace
}  // namespace platform

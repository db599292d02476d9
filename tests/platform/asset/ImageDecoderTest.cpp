/*
 * Checks that ImageDecoder turns PNG and JPEG bytes into RGBA pixels and answers none for input it
 * refuses. Good pictures come from PngWriter, from libjpeg or from hex literals; bad ones are good
 * ones with bytes changed, inserted or cut, or short byte lists written by hand. The last two
 * tests decode under an AllocationLimit: one expects refusal before the limit is reached, the
 * other refusal because it is reached. Pictures are therefore built before a limit comes into
 * force.
 */
#include "platform/asset/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codec/PngWriter.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>

#include <jpeglib.h>
#include "support/AllocationLimit.h"

namespace platform {
namespace {

using Bytes = std::vector<uint8_t>;

// Digits are read in pairs, so blanks may stand between pairs but not inside one: "ff d8" gives
// the bytes FF and D8. A lone digit at the end is dropped, and a pair such as "zz" makes std::stoi
// throw.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ' || hex[i] == '\n') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// An 8 by 8 JPEG of one colour, (200, 40, 40), with two quantisation and four
// Huffman tables.
const Bytes kRedJpeg = FromHex(
    "ffd8ffdb0043000302020302020303030304030304050805050404050a070706"
    "080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f1718"
    "16141812141514ffdb00430103040405040509050509140d0b0d141414141414"
    "1414141414141414141414141414141414141414141414141414141414141414"
    "141414141414141414141414ffc00011080008000803012200021101031101ff"
    "c4001500010100000000000000000000000000000007ffc40014100100000000"
    "000000000000000000000000ffc4001501010100000000000000000000000000"
    "000708ffc40014110100000000000000000000000000000000ffda000c030100"
    "02110311003f008a00375aafffd9");

Bytes Insert(Bytes bytes, size_t at, const Bytes& segment) {
    bytes.insert(bytes.begin() + static_cast<long>(at), segment.begin(), segment.end());
    return bytes;
}

// A plain search for the first matching pair, without stepping over segments by their length, so a
// match inside a segment's data counts too. The picture's size stands for "not found"; check it
// before indexing from the result.
size_t FindMarker(const Bytes& jpeg, uint8_t marker) {
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    return jpeg.size();
}
size_t ScanStart(const Bytes& jpeg) { return FindMarker(jpeg, 0xDA); }

// A Huffman table segment that declares 16 x 17 = 272 codes: more than a
// table can hold.
Bytes OversizedHuffmanTable() {
    // The length field 0x0123 is 291: 2 for itself, 1 for the table number, 16 counts and 272
    // values. The length is thus consistent, and the refusal has to come from adding up the
    // counts.
    Bytes segment = {0xFF, 0xC4, 0x01, 0x23, 0x00};
    segment.insert(segment.end(), 16, 17);
    segment.insert(segment.end(), 272, 0x01);
    return segment;
}

TEST(ImageDecoder, PngPixelsComeBackExactly) {
    for (int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const int w = 3, h = 2;
        Bytes pixels(static_cast<size_t>(w * h * channels));
        // 41 is odd, so the values differ modulo 256 for the first 256 indices, and at most 24 are
        // used here. Swapped channels, rows or columns therefore show up.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 41 + 7);
        auto png = PngWriter::Encode(pixels.data(), w, h, channels);
        ASSERT_TRUE(png);
        auto image = ImageDecoder::Decode(*png);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, w);
        EXPECT_EQ(image->height, h);
        ASSERT_EQ(image->rgba.size(), static_cast<size_t>(w * h * 4));
        for (int p = 0; p < w * h; ++p) {
            for (int c = 0; c < channels; ++c)
                EXPECT_EQ(image->rgba[p * 4 + c], pixels[static_cast<size_t>(p * channels + c)]) << p;
            if (channels == 3) {
                EXPECT_EQ(image->rgba[p * 4 + 3], 255) << p;
            }
        }
    }
}

TEST(ImageDecoder, EveryPngPixelKindBecomesRgba) {
    // Each picture is a single pixel, so four bytes are the whole result. Grey is repeated in red,
    // green and blue, a palette entry takes its alpha from the transparency table, and 16-bit
    // samples come down to 8 bits.
    struct Case {
        const char* name;
        Bytes png;
        uint8_t r, g, b, a;
    };
    const Case cases[] = {
        {"grey", FromHex("89504e470d0a1a0a0000000d49484452000000010000000108000000003a7e9b55000000"
                         "0a4944415478da6368000000820081da45083b0000000049454e44ae426082"),
         0x80, 0x80, 0x80, 0xff},
        {"grey and alpha", FromHex("89504e470d0a1a0a0000000d4948445200000001000000010804000000b51c0c02000000"
                                   "0b4944415478da6368700000014300c1cc70e2ea0000000049454e44ae426082"),
         0x80, 0x80, 0x80, 0x40},
        {"palette with transparency",
         FromHex("89504e470d0a1a0a0000000d494844520000000100000001080300000028cb34bb000000"
                 "06504c54450000000a141e7c51d62f0000000274524e53ff63310c00a80000000a494441"
                 "5478da6360040000030002e67da7670000000049454e44ae426082"),
         10, 20, 30, 99},
        {"16 bits a channel", FromHex("89504e470d0a1a0a0000000d4948445200000001000000011002000000c0e78f9d000000"
                                      "0f4944415478da63103209ab98b507000627026bb7a5693d0000000049454e44ae426082"),
         0x12, 0x56, 0x9a, 0xff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = ImageDecoder::Decode(c.png);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->rgba.size(), 4u);
        EXPECT_EQ(image->rgba, (Bytes{c.r, c.g, c.b, c.a}));
    }
}

TEST(ImageDecoder, JpegDecodesToItsColourWithOrWithoutAnExtraValidTable) {
    // The length 0x14 is 20: 2 for itself, 1 for the table number, 16 counts and 1 value. The list
    // ends with the first count; the 16 zeros appended below are the other 15 counts and the
    // value.
    const Bytes repeatedTable = {0xFF, 0xC4, 0x00, 0x14, 0x11, 0x01};
    const Bytes withExtra = Insert(kRedJpeg, ScanStart(kRedJpeg), [&] {
        Bytes t = repeatedTable;
        t.insert(t.end(), 16, 0x00);
        return t;
    }());
    for (const Bytes* jpeg : {&kRedJpeg, &withExtra}) {
        auto image = ImageDecoder::Decode(*jpeg);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 8);
        EXPECT_EQ(image->height, 8);
        for (int p = 0; p < 64; ++p) {
            // JPEG is lossy, so a channel may be off by up to 8. Alpha has no source in the file
            // and must be exactly 255.
            EXPECT_NEAR(image->rgba[p * 4 + 0], 200, 8) << p;
            EXPECT_NEAR(image->rgba[p * 4 + 1], 40, 8) << p;
            EXPECT_NEAR(image->rgba[p * 4 + 2], 40, 8) << p;
            EXPECT_EQ(image->rgba[p * 4 + 3], 255) << p;
        }
    }
}

// A 16 by 16 progressive JPEG of a colour gradient: the library's usual scans,
// or one scan per colour component and AC coefficient (190 scans, all valid).
Bytes ProgressiveJpeg(bool scanPerCoefficient) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The handler must be in place before jpeg_create_compress, which may already report through
    // it. The standard one ends the process on an error, so a failed step does not return here.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The library allocates this buffer with malloc, and out and size are final only after
    // jpeg_finish_compress. jpeg_destroy_compress does not free it, so the bytes are copied and
    // the buffer freed at the end.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // info.scan_info points into this vector, so it has to outlive the compression, and data() is
    // taken only after the last push_back, which could still move the array.
    std::vector<jpeg_scan_info> scans;
    if (scanPerCoefficient) {
        // The DC coefficients of all three components share one scan. A progressive AC scan may
        // hold only one component, so each coefficient gets its own: 1 + 3 x 63 = 190.
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int component = 0; component < 3; ++component)
            for (int k = 1; k < 64; ++k) scans.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    } else {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(16 * 3);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            row[x * 3] = static_cast<uint8_t>(x * 16);
            row[x * 3 + 1] = static_cast<uint8_t>(y * 16);
            row[x * 3 + 2] = 128;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

TEST(ImageDecoder, AProgressiveJpegOfTooManyScansIsRefused) {
    EXPECT_TRUE(ImageDecoder::Decode(ProgressiveJpeg(false))) << "the usual progression";
    EXPECT_FALSE(ImageDecoder::Decode(ProgressiveJpeg(true))) << "190 scans";
}

TEST(ImageDecoder, DamagedOrOversizedPicturesAreRefusedWithoutTakingTheirMemory) {
    Bytes png = *PngWriter::Encode(Bytes(4 * 4 * 4, 9).data(), 4, 4, 4);
    Bytes badCrc = png;
    // Byte 20 comes after the signature (8 bytes), chunk length, chunk type and width (4 each), so
    // it is the top byte of the height. The flip turns 4 into 16,777,220 while the stored checksum
    // stays that of the old header.
    badCrc[20] ^= 0x01;  // inside the header chunk
    Bytes hugeJpeg = kRedJpeg;
    const size_t frame = FindMarker(hugeJpeg, 0xC0);  // FF C0, length, precision, height, width
    // FindMarker gives the size when there is no frame header; the writes below would then go past
    // the end.
    ASSERT_LT(frame + 8, hugeJpeg.size());
    hugeJpeg[frame + 5] = 0x11;  // 4352 rows
    hugeJpeg[frame + 6] = 0x00;
    hugeJpeg[frame + 7] = 0x18;  // 6144 columns
    hugeJpeg[frame + 8] = 0x00;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"a Huffman table cut short", {0xFF, 0xD8, 0xFF, 0xC4, 0xFF, 0x00, 0x01, 0x05, 0xFF}},
        {"a table of more codes than it can hold",
         Insert(kRedJpeg, ScanStart(kRedJpeg), OversizedHuffmanTable())},
        {"a JPEG cut before its scan", Bytes(kRedJpeg.begin(), kRedJpeg.begin() + 200)},
        // The library would fill the missing data and only warn.
        {"a JPEG cut inside its scan", Bytes(kRedJpeg.begin(), kRedJpeg.end() - 6)},
        {"a JPEG claiming 6144 x 4352", hugeJpeg},
        {"a PNG with a bad checksum", badCrc},
        {"a PNG cut in its data", Bytes(png.begin(), png.end() - 20)},
        {"a PNG header claiming 6144 x 4352",
         {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
          0x44, 0x52, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x11, 0x00, 0x08, 0x06, 0x00, 0x00,
          0x00, 0xee, 0x17, 0xce, 0xe6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54}},
        {"a BMP header claiming 6144 x 4352",
         {0x42, 0x4d, 0x7a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7a, 0x00, 0x00, 0x00,
          0x6c, 0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x01, 0x00,
          0x18, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One limit per case, made after the pictures exist. The claimed 6144 x 4352 pixels would
        // take about 107 million bytes at 4 each, against 1,048,576 here.
        testsupport::AllocationLimit limit(1 << 20);
        EXPECT_FALSE(ImageDecoder::Decode(c.bytes));
        // A decoder that asked for the memory and gave up on failure would also answer none; this
        // line tells the two apart.
        EXPECT_FALSE(limit.Refused());
    }
}

TEST(ImageDecoder, APictureThatDoesNotFitInTheMemoryLeftIsRefused) {
    Bytes pixels(64 * 64 * 4, 200);
    Bytes png = *PngWriter::Encode(pixels.data(), 64, 64, 4);
    // The pixels alone need 64 x 64 x 4 = 16,384 bytes, twice this limit, so here the refusal has
    // to come from a failed allocation.
    testsupport::AllocationLimit limit(8 * 1024);
    EXPECT_FALSE(ImageDecoder::Decode(png));
    EXPECT_TRUE(limit.Refused());
}

}  // namespace
}  // namespace platform

/*
 * Decodes a PNG held in memory into tightly packed 8-bit RGBA. Decode checks the signature, then
 * takes libpng through three steps in a fixed order: read the header, set the output conversions,
 * read the rows. Each step sets its own jump point, so a libpng error becomes a false return, and
 * ReadStruct frees the libpng state on every way out. The input position lives in a Source that
 * the read callback advances.
 */
#include "platform/codec/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace platform {
namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // The offset never passes size, so the subtraction cannot wrap: with 100 bytes and offset 90,
    // asking for 20 fails because only 10 remain. png_error does not return, so the copy runs only
    // when the bytes are there.
    if (length > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// libpng reports through these; the game only needs the verdict.
void OnError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void OnWarning(png_structp, png_const_charp) {}

// libpng leaves by longjmp on a fault: the two steps below hold nothing with
// a destructor, and every C++ object lives in the caller's frame.
bool ReadHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    // Must be set again in each step: a jump into a function that has already returned is
    // undefined.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

bool SetRgbaOutput(png_structp png, png_infop info, size_t& rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    const png_byte type = png_get_color_type(png, info);
    png_set_expand(png);  // palette and low-bit grey to 8 bits, transparency to alpha
    png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // An opaque alpha byte is added only when the picture has no transparency of its own. With a
    // tRNS chunk, png_set_expand already makes the alpha channel.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the conversions chosen above to info; before this call the row size would still be
    // that of the stored format.
    png_read_update_info(png, info);
    rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

class ReadStruct {
public:
    ReadStruct() {
        _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (_png) _info = png_create_info_struct(_png);
    }
    ~ReadStruct() {
        // The info pointer is null when only the first of the two creations succeeded.
        if (_png) png_destroy_read_struct(&_png, _info ? &_info : nullptr, nullptr);
    }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;
    png_structp png() const { return _png; }
    png_infop info() const { return _info; }

private:
    png_structp _png = nullptr;
    png_infop _info = nullptr;
};

}  // namespace

bool PngReader::IsPng(const uint8_t* data, size_t size) {
    return data != nullptr && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

std::optional<DecodedImage> PngReader::Decode(const uint8_t* data, size_t size, int maxSide, long long maxPixels) {
    if (!IsPng(data, size)) return std::nullopt;
    ReadStruct read;
    if (!read.png() || !read.info()) return std::nullopt;
    Source source{data, size, 0};
    png_set_read_fn(read.png(), &source, ReadFromMemory);
    // Set before the header is read, so that libpng itself fails on a larger picture.
    png_set_user_limits(read.png(), static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));

    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(read.png(), read.info(), width, height)) return std::nullopt;
    // The product is taken in long long because two allowed sides can exceed 32 bits: 70000 x
    // 70000 is 4.9 billion pixels.
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(maxSide) ||
        height > static_cast<png_uint_32>(maxSide) ||
        static_cast<long long>(width) * static_cast<long long>(height) > maxPixels)
        return std::nullopt;
    size_t rowBytes = 0;
    // The rows must be exactly four bytes per pixel, so a width of 100 has to give 400.
    if (!SetRgbaOutput(read.png(), read.info(), rowBytes) || rowBytes != static_cast<size_t>(width) * 4)
        return std::nullopt;

    DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(rowBytes * height);
    std::vector<png_bytep> rows(height);
    // The rows point into one buffer that already has its final size; at 400 bytes a row, row 2
    // starts at byte 800.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgba.data() + rowBytes * y;
    if (!ReadRows(read.png(), rows.data())) return std::nullopt;
    return image;
}

}  // namespace platform

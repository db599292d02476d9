#include "platform/codec/JpegReader.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

namespace platform {
namespace {

struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    jpeg_progress_mgr progress;
};

// The library's own handler ends the process; ours hands the verdict back.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }
// A warning means damaged data that the library would patch over: a photo
// that needs patching is refused like one that cannot be read.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) OnError(info);
}
// Each scan of a progressive picture is decoded again in full, so thousands
// of tiny scans cost minutes: past the limit the picture is refused.
void OnProgress(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JpegReader::MaxScans)
        OnError(info);
}

// libjpeg leaves by longjmp on a fault: the steps below hold nothing with a
// destructor, and every C++ object lives in the caller's frame.
bool Create(jpeg_decompress_struct& info, ErrorExit& error) {
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.emit_message = OnMessage;
    error.progress.progress_monitor = OnProgress;
    if (setjmp(error.jump)) return false;
    jpeg_create_decompress(&info);
    info.progress = &error.progress;
    return true;
}


bool ReadHeader(jpeg_decompress_struct& info, ErrorExit& error, const uint8_t* data, size_t size) {
    if (setjmp(error.jump)) return false;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    info.out_color_space = JCS_EXT_RGBA;
    return true;
}

bool Start(jpeg_decompress_struct& info, ErrorExit& error) {
    if (setjmp(error.jump)) return false;
    return jpeg_start_decompress(&info) == TRUE;
}

bool ReadRows(jpeg_decompress_struct& info, ErrorExit& error, uint8_t* pixels, size_t rowBytes) {
    if (setjmp(error.jump)) return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    return true;
}

class Decompressor {
public:
    Decompressor() { _created = Create(_info, _error); }
    ~Decompressor() {
        if (_created) jpeg_destroy_decompress(&_info);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    bool created() const { return _created; }
    jpeg_decompress_struct& info() { return _info; }
    ErrorExit& error() { return _error; }

private:
    jpeg_decompress_struct _info{};
    ErrorExit _error{};
    bool _created = false;
};

}  // namespace

bool JpegReader::IsJpeg(const uint8_t* data, size_t size) {
    return data != nullptr && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::optional<DecodedImage> JpegReader::Decode(const uint8_t* data, size_t size, int maxSide, long long maxPixels) {
    if (!IsJpeg(data, size)) return std::nullopt;
    Decompressor jpeg;
    if (!jpeg.created() || !ReadHeader(jpeg.info(), jpeg.error(), data, size)) return std::nullopt;
    const JDIMENSION width = jpeg.info().image_width, height = jpeg.info().image_height;
    if (width == 0 || height == 0 || width > static_cast<JDIMENSION>(maxSide) ||
        height > static_cast<JDIMENSION>(maxSide) ||
        static_cast<long long>(width) * static_cast<long long>(height) > maxPixels)
        return std::nullopt;
    if (!Start(jpeg.info(), jpeg.error())) return std::nullopt;
    if (jpeg.info().output_components != 4 || jpeg.info().output_width != width ||
        jpeg.info().output_height != height)
        return std::nullopt;

    DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    image.rgba.resize(rowBytes * height);
    if (!ReadRows(jpeg.info(), jpeg.error(), image.rgba.data(), rowBytes)) return std::nullopt;
    return image;
}

}  // namespace platform

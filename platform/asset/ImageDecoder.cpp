#include "platform/asset/ImageDecoder.h"

#include <new>

#include "platform/codec/JpegReader.h"
#include "platform/codec/PngReader.h"

namespace platform {

std::optional<DecodedImage> ImageDecoder::Decode(const uint8_t* data, size_t size) {
    // A picture inside the limits may still not fit in the memory left: it is
    // then as unreadable as a damaged one.
    try {
        if (PngReader::IsPng(data, size)) return PngReader::Decode(data, size, MaxSide, MaxPixels);
        if (JpegReader::IsJpeg(data, size)) return JpegReader::Decode(data, size, MaxSide, MaxPixels);
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

}  // namespace platform

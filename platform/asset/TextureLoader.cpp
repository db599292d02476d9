/*
 * Fills textures from decoded images, on the calling thread or through a worker that leaves its
 * result in a shared record to be polled.
 */
#include "platform/asset/TextureLoader.h"

#include <cstring>
#include <utility>

#include "platform/asset/ImageDecoder.h"
#include "platform/device/WorkerPool.h"

namespace platform {

bool SetImageIntoTexture(Texture& texture, const DecodedImage& image) {
    // Decoded rows run from the top; textures keep theirs from the bottom.
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.rgba.size());
    // With three rows, row 0 goes to 2 and row 1 stays.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(image.height - 1 - y) * row,
                    image.rgba.data() + static_cast<size_t>(y) * row, row);
    return texture.SetPixels(image.width, image.height, std::move(flipped));
}

bool LoadImageIntoTexture(Texture& texture, const std::vector<uint8_t>& bytes) {
    auto image = ImageDecoder::Decode(bytes);
    return image && SetImageIntoTexture(texture, *image);
}

std::shared_ptr<ImageFileRecord> ReadImageFile(std::string path) {
    auto record = std::make_shared<ImageFileRecord>();
    // The job shares ownership, so the record survives a caller that drops it.
    WorkerPool::Shared().Run([record, path = std::move(path)] {
        try {
            std::vector<uint8_t> bytes;
            if (WorkerPool::ReadWhole(path, bytes)) record->image = ImageDecoder::Decode(bytes);
        } catch (...) {
            record->image.reset();
        }
        // Stored last, and after failures too: an acquiring reader that sees true also sees the
        // finished image.
        record->done.store(true, std::memory_order_release);
    });
    return record;
}

}  // namespace platform

/*
 * Passes screen reads to the installed reader and supplies a default that makes opaque black
 * pictures. Bounds are checked against the size Screen reports at the time of the call.
 */
#include "platform/device/ScreenCapture.h"

#include "platform/device/Screen.h"

namespace platform {

std::optional<ScreenImage> BlankScreenReader::Read(int x, int y, int width, int height, int channels) {
    if (!ScreenCapture::IsReadable(x, y, width, height, channels)) return std::nullopt;
    ScreenImage image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels),
                        0);
    // Zeroed pixels would be fully transparent in RGBA, so every fourth byte, starting at index 3,
    // is set to 255.
    if (channels == 4)
        for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool ScreenCapture::IsReadable(int x, int y, int width, int height, int channels) {
    if (channels != 3 && channels != 4) return false;
    if (x < 0 || y < 0 || width <= 0 || height <= 0) return false;
    // The sums are made in 64 bits because a large x plus width could overflow an int. On a 1080
    // wide screen, x 1000 passes with width 80 but not 81.
    return static_cast<long long>(x) + width <= Screen::Width() && static_cast<long long>(y) + height <= Screen::Height();
}

void ScreenCapture::Install(std::shared_ptr<ScreenReading> reader) {
    Current() = reader ? std::move(reader) : std::make_shared<BlankScreenReader>();
}

std::shared_ptr<ScreenReading>& ScreenCapture::Current() {
    static std::shared_ptr<ScreenReading> reader = std::make_shared<BlankScreenReader>();
    return reader;
}

}  // namespace platform

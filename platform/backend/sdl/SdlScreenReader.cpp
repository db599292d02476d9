/*
 * Answers a read of a screen rectangle by taking the window's whole frame and picking one frame
 * pixel for each screen pixel; a refused request or a missing frame gives nullopt.
 */
#include "platform/backend/sdl/SdlScreenReader.h"

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/device/Screen.h"

namespace platform {

std::optional<ScreenImage> SdlScreenReader::Read(int x, int y, int width, int height, int channels) {
    // Must come first: the loops below index the frame and divide by the screen size with no check
    // of their own.
    if (!ScreenCapture::IsReadable(x, y, width, height, channels)) return std::nullopt;
    const std::optional<SdlPixels> frame = _window.ReadFrame();
    if (!frame) return std::nullopt;
    ScreenImage image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels));
    // Nearest sample of the drawn picture for each screen pixel.
    const long long screenW = Screen::Width(), screenH = Screen::Height();
    size_t out = 0;
    for (int row = 0; row < height; ++row) {
        // Multiplied before dividing, rounding down: on a 1080-row frame of a 720-row screen, row
        // 3 takes 4 and row 719 takes 1078, still inside.
        const long long sy = (static_cast<long long>(y + row) * frame->height) / screenH;
        for (int col = 0; col < width; ++col) {
            const long long sx = (static_cast<long long>(x + col) * frame->width) / screenW;
            const uint8_t* px = &frame->rgba[static_cast<size_t>((sy * frame->width + sx) * 4)];
            // With 3 channels the pixel's fourth byte is left out.
            for (int c = 0; c < channels; ++c) image.pixels[out++] = px[c];
        }
    }
    return image;
}

}  // namespace platform

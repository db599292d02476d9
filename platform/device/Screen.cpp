/*
 * Keeps the screen's size and safe area in step: a resolution request rescales both, while a new
 * device size starts the safe area afresh.
 */
#include "platform/device/Screen.h"

namespace platform {

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    _request = ResolutionRequest{width, height, fullScreen, refreshRate};
    // The request is recorded even when the size stays unchanged. The current size must be
    // positive too, since it is the divisor below.
    if (width <= 0 || height <= 0 || _width <= 0 || _height <= 0) return;
    // The insets scale with the screen, so a notch stays a notch.
    float sx = static_cast<float>(width) / static_cast<float>(_width);
    float sy = static_cast<float>(height) / static_cast<float>(_height);
    _safeArea = PixelRect{_safeArea.x * sx, _safeArea.y * sy, _safeArea.width * sx, _safeArea.height * sy};
    _width = width;
    _height = height;
}

void Screen::SetSize(int width, int height) {
    _width = width;
    _height = height;
    _safeArea = PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::Reset() {
    SetSize(1080, 1920);
    _request = {};
    _landscapeAllowed = true;
}

}  // namespace platform

#pragma once
// The desktop's screen read-back: the picture drawn this frame, at the
// game's screen size (a scaled window is sampled back to it).
#include "platform/device/ScreenCapture.h"

namespace platform {

class SdlWindow;

class SdlScreenReader final : public ScreenReading {
public:
    explicit SdlScreenReader(const SdlWindow& window) : _window(window) {}
    std::optional<ScreenImage> Read(int x, int y, int width, int height, int channels) override;

private:
    const SdlWindow& _window;
};

}  // namespace platform

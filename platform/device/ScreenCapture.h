#pragma once
// Reads back the finished screen picture. Only meaningful at the end of a frame
// (after drawing, before the picture is shown): callers wait for the end of the
// frame first. The headless back end draws nothing, so its reader hands back a
// black picture of the asked size; the desktop reads its renderer.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct ScreenImage {
    int width = 0;
    int height = 0;
    int channels = 3;             // 3: 24-bit RGB, 4: 8-bit RGBA
    std::vector<uint8_t> pixels;  // rows top to bottom
};

class ScreenReading {
public:
    virtual ~ScreenReading() = default;
    // A rectangle in screen pixels from the top left; none when it lies
    // outside the screen or the picture cannot be read.
    virtual std::optional<ScreenImage> Read(int x, int y, int width, int height, int channels) = 0;
};

// The headless reader: the size is checked against the screen, the pixels are black.
class BlankScreenReader final : public ScreenReading {
public:
    std::optional<ScreenImage> Read(int x, int y, int width, int height, int channels) override;
};

class ScreenCapture {
public:
    static std::optional<ScreenImage> ReadPixels(int x, int y, int width, int height, int channels) {
        return Current()->Read(x, y, width, height, channels);
    }
    // None puts the blank reader back.
    static void Install(std::shared_ptr<ScreenReading> reader);
    // Shared check of every reader: a non-empty rectangle inside the screen, 3 or 4 channels.
    static bool IsReadable(int x, int y, int width, int height, int channels);

private:
    static std::shared_ptr<ScreenReading>& Current();
};

}  // namespace platform

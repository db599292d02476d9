#pragma once
// The phone-shaped desktop window. The game sees a phone screen of
// `screenSize` pixels (720 x 1280 unless configured); the window shows it at
// the scale that fits the display and may be resized. Drawing happens at the
// render resolution the game asked for and is scaled, aspect kept, into the
// window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

struct SdlWindowOptions {
    std::string title = "Quillmere";
    int screenWidth = 720;
    int screenHeight = 1280;
    // No display: SDL's offscreen video driver with the software renderer.
    bool offscreen = false;
    // The window is shown at most this share of the display's usable area.
    float maxDisplayShare = 1.0f;
};

struct SdlPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its renderer; false with Error() when SDL cannot.
    bool Open(const SdlWindowOptions& options);
    const std::string& Error() const { return _error; }
    void Close();
    // The display refused a request (its window destroyed from outside, say):
    // the window is no longer to be trusted and the program should end.
    static bool DisplayFault();

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }

    // The phone screen the game reads: the window's pixel size divided by the
    // scale it was first shown at, so a resized window changes the screen's shape.
    int ScreenWidth() const;
    int ScreenHeight() const;
    float ViewScale() const { return _viewScale; }

    // The size the game draws at; the renderer scales it into the window.
    void SetRenderResolution(int width, int height);
    int RenderWidth() const { return _renderWidth; }
    int RenderHeight() const { return _renderHeight; }

    // Window pixels to render pixels (top-left origin), through the letterbox.
    void WindowToRender(float wx, float wy, float& rx, float& ry) const;

    // Starts a frame: clears the whole output to black (the letterbox),
    // unless `clear` is false: the frame paints every pixel itself.
    void BeginFrame(bool clear = true);
    // Whether a fill of the render resolution from the origin lands on every
    // output pixel: the window's own pixels, unscaled and uncut (no letterbox,
    // no viewport, no clip).
    bool RenderFillsOutput() const;
    void Present();
    // The finished image as shown (render resolution when the window is not
    // scaled), read before Present.
    std::optional<SdlPixels> ReadFrame() const;

    // Sleeps until 1/60 s after the previous call; returns the real delta in
    // seconds, capped so a stall (a dragged window) does not jump game time.
    float PaceFrame();

private:
    // Where the render picture lies in the window's output pixels.
    struct Letterbox {
        int x = 0, y = 0, width = 0, height = 0;
        float scale = 1.0f;
    };
    Letterbox OutputLetterbox() const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    // The X connection under the window, when there is one (see Close).
    void* _x11Display = nullptr;
    std::string _error;
    float _viewScale = 1.0f;
    int _renderWidth = 0;
    int _renderHeight = 0;
    uint64_t _lastTick = 0;
    bool _videoStarted = false;
};

}  // namespace platform

#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

// Last: the window-system header defines short macro names (None, Bool, ...).
#include <SDL_syswm.h>

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kMaxDelta = 0.1f;

std::atomic<bool> g_displayFault{false};

// The display's default answer to a failed request ends the program on the
// spot (a window destroyed under us, say, mid scene change). Ours only notes
// it, so the frame loop stops and the program ends in order, saves closed.
int NoteDisplayFault(void*, void*) {
    g_displayFault = true;
    return 0;
}

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// The X library is the one SDL loaded; we ask for it without loading anything.
void* X11Symbol(const char* name) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return nullptr;
    void* symbol = dlsym(x11, name);
    dlclose(x11);  // SDL keeps it loaded
    return symbol;
}

void GuardDisplayFaults() {
    if (!OnX11()) return;
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(X11Symbol("XSetErrorHandler"))) set(&NoteDisplayFault);
}

// The display's answers to what was sent so far reach our handler now, before
// SDL hands the connection back to the library's own.
void SettleDisplay(void* display) {
    if (display == nullptr) return;
    using Sync = int (*)(void*, int);
    if (auto sync = reinterpret_cast<Sync>(X11Symbol("XSync"))) sync(display, 0);
}

}  // namespace

bool SdlWindow::DisplayFault() { return g_displayFault; }

SdlWindow::~SdlWindow() {
    Close();
}

void SdlWindow::Close() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SettleDisplay(_x11Display);
    _x11Display = nullptr;
    _renderer = nullptr;
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

bool SdlWindow::Open(const SdlWindowOptions& options) {
    // A fault belongs to the window it happened to.
    g_displayFault = false;
    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        driver && SDL_strcmp(driver, "software") == 0) {
        // The software renderer draws into the window surface; without this SDL
        // puts a GL renderer behind that surface, which defeats the point.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Smooth scaling when the window is smaller than the render resolution.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = SDL_GetError();
        return false;
    }
    _videoStarted = true;

    _viewScale = 1.0f;
    SDL_Rect usable;
    if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Full size when the phone fits the display; otherwise the given share of it.
        const bool fits = options.screenWidth <= usable.w && options.screenHeight <= usable.h;
        const float share = std::clamp(options.maxDisplayShare, 0.1f, 1.0f);
        if (!fits)
            _viewScale =
                std::min(share * static_cast<float>(usable.w) / static_cast<float>(options.screenWidth),
                         share * static_cast<float>(usable.h) / static_cast<float>(options.screenHeight));
    }
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(options.screenWidth) * _viewScale)));
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(options.screenHeight) * _viewScale)));

    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_window) {
        _error = SDL_GetError();
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) {
        _error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    GuardDisplayFaults();
    if (OnX11()) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(_window, &info) && info.subsystem == SDL_SYSWM_X11) _x11Display = info.info.x11.display;
    }
    SetRenderResolution(options.screenWidth, options.screenHeight);
    _lastTick = SDL_GetPerformanceCounter();
    return true;
}

int SdlWindow::ScreenWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / _viewScale)));
}

int SdlWindow::ScreenHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(h) / _viewScale)));
}

void SdlWindow::SetRenderResolution(int width, int height) {
    _renderWidth = std::max(1, width);
    _renderHeight = std::max(1, height);
    SDL_RenderSetLogicalSize(_renderer, _renderWidth, _renderHeight);
}

SdlWindow::Letterbox SdlWindow::OutputLetterbox() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    Letterbox box;
    box.scale = std::min(static_cast<float>(ow) / static_cast<float>(_renderWidth),
                         static_cast<float>(oh) / static_cast<float>(_renderHeight));
    if (box.scale <= 0.0f) box.scale = 1.0f;
    box.width = static_cast<int>(std::lround(box.scale * static_cast<float>(_renderWidth)));
    box.height = static_cast<int>(std::lround(box.scale * static_cast<float>(_renderHeight)));
    box.x = (ow - box.width) / 2;
    box.y = (oh - box.height) / 2;
    return box;
}

void SdlWindow::WindowToRender(float wx, float wy, float& rx, float& ry) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    // Window points to output pixels (they differ on high-density displays).
    const float px = ww > 0 ? wx * static_cast<float>(ow) / static_cast<float>(ww) : wx;
    const float py = wh > 0 ? wy * static_cast<float>(oh) / static_cast<float>(wh) : wy;
    const auto box = OutputLetterbox();
    rx = (px - static_cast<float>(box.x)) / box.scale;
    ry = (py - static_cast<float>(box.y)) / box.scale;
}

void SdlWindow::BeginFrame(bool clear) {
    if (!clear) return;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
}

bool SdlWindow::RenderFillsOutput() const {
    if (SDL_GetRenderTarget(_renderer) != nullptr || SDL_RenderIsClipEnabled(_renderer)) return false;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(_renderer, &ow, &oh) != 0 || ow != _renderWidth || oh != _renderHeight) return false;
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    return sx == 1.0f && sy == 1.0f && viewport.x == 0 && viewport.y == 0 && viewport.w == ow && viewport.h == oh;
}

void SdlWindow::Present() {
    SDL_RenderPresent(_renderer);
}

std::optional<SdlPixels> SdlWindow::ReadFrame() const {
    // The picture as shown: exact render pixels in an unscaled window (offscreen,
    // a full-size display), otherwise the scaled picture inside the letterbox.
    const auto box = OutputLetterbox();
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    SdlPixels frame;
    frame.width = box.width;
    frame.height = box.height;
    frame.rgba.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    SDL_Rect area{box.x, box.y, box.width, box.height};
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), frame.width * 4) !=
        0)
        return std::nullopt;
    return frame;
}

float SdlWindow::PaceFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t target = _lastTick + static_cast<uint64_t>(kFrameSeconds * frequency);
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < target) {
        const double wait = static_cast<double>(target - now) / frequency;
        // Sleep most of the wait, then spin the last millisecond for an even pace.
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
        while ((now = SDL_GetPerformanceCounter()) < target) {
        }
    }
    const float delta = static_cast<float>(static_cast<double>(now - _lastTick) / frequency);
    _lastTick = now;
    return std::min(delta, kMaxDelta);
}

}  // namespace platform

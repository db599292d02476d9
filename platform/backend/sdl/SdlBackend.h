#pragma once
// The desktop back end: a window (or an offscreen surface), real fonts, real
// sound, mouse, touch and keys. It runs the engine's one frame loop and plugs
// into it where every back end does: the input state is handed over before
// the frame, and drawing (world cameras, then canvases) is the loop's draw hook.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlWindow.h"

namespace platform {

class SdlEngineMixer;
class SdlCanvasDrawer;
class SdlFonts;
class SdlInput;
class SdlChannelMixer;
class SdlPainter;
class SdlTextDrawer;
class SdlTextureCache;
class SdlWorldDrawer;
struct InputState;

class SdlBackend {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and sound (silent when there is no audio device) and
    // sets the device screen to the window's phone screen.
    bool Open(const SdlWindowOptions& options);
    const std::string& Error() const { return _error; }

    // Handles window events and runs one frame of `delta` seconds; false once
    // the window was closed.
    bool Step(float delta);
    // The same frame with this input instead of the devices' (scripted play
    // in the window, for benchmarks and tools).
    bool StepWith(float delta, const InputState& input);
    // One frame at the real clock, paced to 60 Hz.
    bool StepPaced();

    // The next frame is kept as drawn (before it is shown).
    void CaptureNextFrame() { _captureNext = true; }
    const std::optional<SdlPixels>& CapturedFrame() const { return _captured; }
    // Writes the captured frame as a PNG; false without one or when writing fails.
    bool SaveCapturedFrame(const std::string& path) const;

    // The world and the canvases drawn again as they stand, without running a
    // frame, and read back: pictures of one moment, for tests to compare.
    std::optional<SdlPixels> DrawStill();
    // Off, frames run without being drawn (long offscreen runs that look at
    // a few moments only); a captured frame is drawn all the same.
    void SetDrawFrames(bool draw) { _drawFrames = draw; }
    // Whether the last drawing drew the world: an opaque canvas over the
    // whole picture hides it, and it and the canvases below go undrawn.
    bool WorldDrawn() const { return _worldDrawn; }
    // On, what such a canvas hides is drawn all the same (a picture to
    // compare the covered one against).
    void SetDrawHidden(bool draw) { _drawHidden = draw; }

    // The stand-ins of missing art that the last frame drew, by asset path.
    const std::vector<std::string>& PlaceholdersDrawn() const;

    SdlWindow& Window() { return _window; }
    SdlChannelMixer& Mixer() { return *_mixer; }
    const SdlWorldDrawer& WorldDrawer() const { return *_world; }
    SdlWorldDrawer& WorldDrawer() { return *_world; }

private:
    void Draw();
    bool Frame(float delta, const InputState* input);

    SdlWindow _window;
    std::string _error;
    std::unique_ptr<SdlFonts> _fonts;
    std::unique_ptr<SdlTextDrawer> _text;
    std::unique_ptr<SdlPainter> _painter;
    std::unique_ptr<SdlTextureCache> _textures;
    std::unique_ptr<SdlCanvasDrawer> _canvases;
    std::unique_ptr<SdlWorldDrawer> _world;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<SdlChannelMixer> _mixer;
    std::shared_ptr<SdlEngineMixer> _audio;
    int _drawHook = 0;
    bool _open = false;
    bool _quit = false;
    bool _captureNext = false;
    bool _drawFrames = true;
    bool _worldDrawn = false;
    bool _drawHidden = false;
    std::optional<SdlPixels> _captured;
};

}  // namespace platform

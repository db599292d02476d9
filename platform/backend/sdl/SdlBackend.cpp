#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include "platform/backend/headless/Headless.h"
#include "platform/object/FrameLoop.h"
#include "platform/backend/sdl/SdlEngineMixer.h"
#include "platform/backend/sdl/SdlCanvasDrawer.h"
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/backend/sdl/SdlGuiSurface.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlChannelMixer.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/backend/sdl/SdlTextDrawer.h"
#include "platform/backend/sdl/SdlTextMeasurer.h"
#include "platform/backend/sdl/SdlTextureCache.h"
#include "platform/backend/sdl/SdlWorldDrawer.h"
#include "platform/codec/PngWriter.h"
#include "platform/backend/sdl/SdlScreenReader.h"
#include "platform/backend/sdl/SdlUrlOpener.h"
#include "platform/backend/sdl/FolderPicturePicker.h"
#include "platform/backend/sdl/V4l2Camera.h"
#include "platform/device/Sharing.h"
#include "platform/device/Store.h"
#include "platform/device/CurlHttpClient.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/ui/immediate/Gui.h"

namespace platform {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    if (_drawHook) FrameLoop::RemoveHook(_drawHook);
    // The surface paints with our renderer: it goes before the window does.
    if (_open) Gui::SetSurface(nullptr);
    // Sources made later get the headless mixer, ours goes with the device;
    // the measurer reads our fonts, so the UI goes back to its estimate.
    if (_open) DeviceServices::Install(Headless::Services());
    if (_audio) _audio->Detach();
    // Drawers and caches hold renderer objects: release them before the window.
    _world.reset();
    _canvases.reset();
    _painter.reset();
    _text.reset();
    _textures.reset();
    _input.reset();
    _mixer.reset();
    _fonts.reset();
    _window.Close();
    // Also ends what SDL started on its own (the session bus connection).
    if (_open) SDL_Quit();
}

bool SdlBackend::Open(const SdlWindowOptions& options) {
    if (!_window.Open(options)) {
        _error = _window.Error();
        return false;
    }
    _fonts = std::make_unique<SdlFonts>();
    if (!_fonts->Open()) Log::Error("desktop: no Japanese font found; texts will not be drawn");
    _text = std::make_unique<SdlTextDrawer>(_window.Renderer(), *_fonts);
    _painter = std::make_unique<SdlPainter>(_window.Renderer(), *_text);
    _textures = std::make_unique<SdlTextureCache>(_window.Renderer());
    _canvases = std::make_unique<SdlCanvasDrawer>(*_painter, *_textures);
    _world = std::make_unique<SdlWorldDrawer>(*_painter, *_textures);
    _input = std::make_unique<SdlInput>(_window);
    _mixer = std::make_unique<SdlChannelMixer>();
    if (!_mixer->Open()) Log::Warning("desktop: no audio device; running silent");
    // Installed before the first scene, so every source gets its voice here.
    // The stores are the user's files, which are already the default.
    _audio = std::make_shared<SdlEngineMixer>(*_mixer);
    DeviceServices services;
    services.mixer = _audio;
    if (_fonts->IsOpen()) services.textMeasurer = std::make_shared<SdlTextMeasurer>(*_fonts);
    services.screenWidth = _window.ScreenWidth();
    services.screenHeight = _window.ScreenHeight();
    services.http = std::make_shared<CurlHttpClient>();
    services.urlOpener = std::make_shared<SdlUrlOpener>();
    services.store = std::make_shared<UnavailableStore>();
    services.screenReader = std::make_shared<SdlScreenReader>(_window);
    services.sharing = std::make_shared<FolderSharer>();
    services.camera = std::make_shared<V4l2CameraService>();
    services.picturePicker = std::make_shared<FolderPicturePicker>();
    services.cameraDrawing = std::make_shared<SdlCameraDrawing>(*_world);
    services.platform = RuntimePlatform::LinuxPlayer;
    DeviceServices::Install(services);
    _window.SetRenderResolution(Screen::Width(), Screen::Height());
    _drawHook = FrameLoop::AddHook(FrameLoop::Hook::Draw, [this] {
        if (_drawFrames || _captureNext) Draw();
    });
    // The development menus paint over everything else (Draw runs their pass last).
    Gui::SetSurface(std::make_shared<SdlGuiSurface>(_window.Renderer()));
    _open = true;
    return true;
}

bool SdlBackend::Step(float delta) {
    return Frame(delta, nullptr);
}

bool SdlBackend::StepWith(float delta, const InputState& input) {
    return Frame(delta, &input);
}

bool SdlBackend::Frame(float delta, const InputState* input) {
    if (!_open) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _quit = true;
        _input->Handle(event);
    }
    if (SdlWindow::DisplayFault()) _quit = true;
    if (_quit) return false;
    // The game's resolution request is the size it draws at.
    if (Screen::Width() != _window.RenderWidth() || Screen::Height() != _window.RenderHeight())
        _window.SetRenderResolution(Screen::Width(), Screen::Height());
    const InputState devices = _input->Frame(delta);
    Input::SetState(input != nullptr ? *input : devices);
    _mixer->Update();
    FrameLoop::RunFrame(delta);
    if (_captureNext) {
        _captured = _window.ReadFrame();
        _captureNext = false;
    }
    _window.Present();
    _text->EndFrame();
    _textures->EndFrame();
    return true;
}

bool SdlBackend::StepPaced() {
    return Step(_window.PaceFrame());
}

bool SdlBackend::SaveCapturedFrame(const std::string& path) const {
    if (!_captured) return false;
    return PngWriter::WriteFile(path, _captured->rgba.data(), _captured->width, _captured->height, 4);
}

std::optional<SdlPixels> SdlBackend::DrawStill() {
    if (!_open) return std::nullopt;
    Draw();
    return _window.ReadFrame();
}

const std::vector<std::string>& SdlBackend::PlaceholdersDrawn() const {
    static const std::vector<std::string> none;
    return _painter ? _painter->Placeholders() : none;
}

void SdlBackend::Draw() {
    if (_painter) _painter->ResetPlaceholders();
    const float w = static_cast<float>(_window.RenderWidth()), h = static_cast<float>(_window.RenderHeight());
    // An opaque canvas over the whole picture hides the world: it is not drawn.
    _worldDrawn = !_canvases->Prepare(w, h) || _drawHidden;
    // Without a letterbox the world clears the picture under what it paints.
    const bool worldClears = _worldDrawn && _window.RenderFillsOutput();
    _window.BeginFrame(!worldClears);
    if (_worldDrawn)
        _world->DrawAll(w, h, worldClears);
    else
        _world->PlanHidden(w, h);
    _canvases->DrawAll(_drawHidden);
    Gui::RunPass();
}

}  // namespace platform

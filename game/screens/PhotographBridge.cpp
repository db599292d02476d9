/*
 * Shows a live camera picture and takes a still of the screen, driven by a state machine whose
 * states run the routines of the same names. Init wires the buttons and asks for permission; the
 * answer opens a camera through Run, and MainUpdate then draws a frame at a time with OnRender. A
 * shutter press moves to Wait while Shot reads the screen, then to Preview, which shows the still
 * and returns to MainUpdate. The view's size, turn and texture are shared by these steps, so
 * SetupImage has to restore them after a preview.
 */
#include "game/screens/PhotographBridge.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/device/ScreenCapture.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(PhotographBridge, "PhotographBridge") {
    type.Field("_console", &PhotographBridge::_console)
        .Field("_image", &PhotographBridge::_image)
        .Field("_shutter", &PhotographBridge::_shutter)
        .Field("_changeCam", &PhotographBridge::_changeCam);
}

void PhotographBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<PhotographBridge> onComplete) {
    CustomResourceSystem::Instantiate<PhotographBridge>(PrefabPath, std::move(onComplete));
}

float PhotographBridge::FitScale(int width, int height, int rotation, float screenHeight) {
    // At a quarter turn the picture's width stands upright, so it is the side to fit. For 640 by
    // 480 on a height of 960 the scale is 960 / 480 = 2 unturned and 960 / 640 = 1.5 at 90
    // degrees. A zero side gives 1.
    const int across = rotation == 90 || rotation == 270 ? width : height;
    return across > 0 ? screenHeight / static_cast<float>(across) : 1.0f;
}

void PhotographBridge::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

void PhotographBridge::Update() { _stateMachine.Update(); }

platform::Vector2 PhotographBridge::ScreenSize() {
    if (auto* root = dynamic_cast<platform::RectTransform*>(transform())) {
        const platform::Rect r = root->GetRect();
        // A layout with no size yet falls through to the device's pixel size.
        if (r.width > 0 && r.height > 0) return {r.width, r.height};
    }
    return {static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height())};
}

platform::Routine PhotographBridge::Init() {
    platform::Ref<PhotographBridge> self(this);
    if (_shutter) _shutter->onClick.AddListener([self] {
        if (self) self->ShutterCamera();
    });
    if (_changeCam) _changeCam->onClick.AddListener([self] {
        if (self) self->ChangeCamera();
    });
    // The answer comes on a later frame, once this screen exists.
    platform::DeviceCamera::RequestPermission([self](bool granted) {
        if (self) self->OnPermission(granted);
    });
    // Does not wait for the permission: until a stream is open, OnRender returns without drawing.
    _stateMachine.Next(State::MainUpdate);
    co_return;
}

// Lists the cameras before looking at the answer, so a device without one is reported even when
// permission is refused.
void PhotographBridge::OnPermission(bool permission) {
    _permission = permission;
    _devices = platform::DeviceCamera::Devices();
    // Without a camera the status line says so and the switch stays idle.
    if (_devices.empty()) {
        if (_console) _console->SetText("No camera");
        return;
    }
    if (!permission) return;
    // Needs the non-empty list checked above. With two cameras a selection of 3 becomes 1.
    selectCamera = std::clamp(selectCamera, 0, static_cast<int>(_devices.size()) - 1);
    Run(_devices[static_cast<size_t>(selectCamera)]);
}

void PhotographBridge::Run(const std::string& name) {
    // A failed open leaves _stream null, and OnRender then stops updating the view.
    _stream = platform::DeviceCamera::Open(name);
    if (!_stream) {
        if (_console) _console->SetText("No camera: " + name);
        return;
    }
    _stream->Play();
    SetupImage();
}

void PhotographBridge::SetupImage() {
    if (!_stream || !_image) return;
    const int w = _stream->Width(), h = _stream->Height(), rotation = _stream->RotationAngle();
    if (_console)
        _console->SetText("Rot:" + std::to_string(rotation) + " Mirrored:" +
                          (_stream->VerticallyMirrored() ? "True" : "False") + " W:" + std::to_string(w) +
                          " H:" + std::to_string(h));
    // Has the camera's own size; the fitting to the screen is done by the view's scale.
    _mirrorTex = std::make_shared<platform::RenderTexture>(w, h);
    _image->texture = _mirrorTex;
    _image->uvRect = {0, 0, 1, 1};
    if (auto* rect = dynamic_cast<platform::RectTransform*>(_image->transform())) {
        rect->SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
        // Turns the view by minus the reported angle to bring the picture upright.
        rect->SetLocalEulerAngles({0, 0, -static_cast<float>(rotation)});
        const float s = FitScale(w, h, rotation, ScreenSize().y);
        rect->SetLocalScale({s, s, s});
    }
    // Remembers the fitted values, so that OnRender refits when the camera reports others.
    _fitWidth = w, _fitHeight = h, _fitRotation = rotation;
}

void PhotographBridge::OnRender() {
    if (!_stream || !_image) return;
    // A camera reports its true size and turn only after its first frames.
    if (_stream->Width() != _fitWidth || _stream->Height() != _fitHeight || _stream->RotationAngle() != _fitRotation)
        SetupImage();
    _mirroredMat.SetFloat("_FlipY", _stream->VerticallyMirrored() ? 1.0f : 0.0f);
    if (_mirrorTex) platform::Graphics::Blit(_stream->Frame(), *_mirrorTex, _mirroredMat);
    _image->texture = _mirrorTex;
}

void PhotographBridge::ChangeCamera() {
    // Refused during a shot or preview, without permission, or with no other camera to change to.
    if (!IsMainUpdate() || !_permission || _devices.size() <= 1) return;
    // Wraps round: with two cameras, 1 goes to (1 + 1) % 2 = 0.
    selectCamera = (selectCamera + 1) % static_cast<int>(_devices.size());
    // The old stream stops before Run opens the next.
    if (_stream) _stream->Stop();
    Run(_devices[static_cast<size_t>(selectCamera)]);
}

void PhotographBridge::ShutterCamera() {
    if (!IsMainUpdate()) return;
    // Leaving MainUpdate makes further shutter and switch presses return early while the shot
    // runs.
    _stateMachine.Next(State::Wait);
    StartCoroutine(Shot());
}

void PhotographBridge::ShowButtons(bool shown) {
    for (platform::Button* button : {_shutter.get(), _changeCam.get()})
        if (button) button->gameObject()->SetActive(shown);
}

platform::Routine PhotographBridge::Shot() {
    ShowButtons(false);
    // Lets a frame pass, so the buttons just hidden are not in the picture.
    co_yield nullptr;
    // Drawn by hand, because the MainUpdate loop does not run in the Wait state.
    OnRender();
    // The screen is read after the frame has been fully drawn.
    co_yield platform::WaitForEndOfFrame{};
    const int w = platform::Screen::Width(), h = platform::Screen::Height();
    if (auto image = platform::ScreenCapture::ReadPixels(0, 0, w, h, 4)) {
        // The read rows run top to bottom; a texture's from the bottom.
        std::vector<uint8_t> rows(image->pixels.size());
        const size_t stride = static_cast<size_t>(w) * 4u;
        // Reverses the row order: with h = 3, row 0 goes to 2, 1 stays and 2 goes to 0.
        for (int y = 0; y < h; ++y)
            std::copy_n(image->pixels.data() + static_cast<size_t>(y) * stride, stride,
                        rows.data() + static_cast<size_t>(h - 1 - y) * stride);
        auto picture = std::make_shared<platform::Texture>("", 0, 0, platform::Color::Black());
        picture->SetPixels(w, h, std::move(rows));
        _preview = std::move(picture);
    }
    // Reached even when nothing could be read, so the screen does not stay in Wait; _preview then
    // keeps its earlier value.
    _stateMachine.Next(State::Preview);
}

platform::Routine PhotographBridge::MainUpdate() {
    for (;;) {
        OnRender();
        co_yield nullptr;
    }
}

// Idles until Shot asks for Preview.
platform::Routine PhotographBridge::Wait() {
    for (;;) co_yield nullptr;
}

platform::Routine PhotographBridge::Preview() {
    if (_image) {
        _image->texture = _preview;
        _image->uvRect = {0, 0, 1, 1};
        if (auto* rect = dynamic_cast<platform::RectTransform*>(_image->transform())) {
            const platform::Vector2 screen = ScreenSize();
            rect->SetSizeDelta(screen);
            // The still is already an upright picture of the whole screen, so the camera's turn
            // and scale are taken off.
            rect->SetLocalEulerAngles({0, 0, 0});
            rect->SetLocalScale({1, 1, 1});
        }
    }
    co_yield platform::WaitForSeconds{PreviewSeconds};
    if (_image) _image->texture = _mirrorTex;
    // No real width is -1, so if SetupImage returns early for lack of a stream, OnRender still
    // refits once there is one.
    _fitWidth = -1;
    SetupImage();
    ShowButtons(true);
    _stateMachine.Next(State::MainUpdate);
}

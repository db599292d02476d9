/*
 * Takes the device camera and gallery trial from permission to picture. Start asks for the
 * permission, and a granted answer fills the device list and opens the first camera; from then on
 * Update copies the stream's frame into the view. The buttons drawn in OnGui lead to switching the
 * camera, reading the screen and picking a picture. The callbacks hold a Ref to the component and
 * test it first, since an answer may come after the component is gone.
 */
#include "game/devtools/photo/WebCameraTestMain.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SequenceManager.h"
#include "platform/device/CameraDevice.h"
#include "platform/device/PicturePicker.h"
#include "platform/device/Screen.h"
#include "platform/device/ScreenCapture.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(WebCameraTestMain, "WebCameraTestMain") {
    type.Field("_console", &WebCameraTestMain::_console)
        .Field("_image", &WebCameraTestMain::_image)
        .Field("_openImage", &WebCameraTestMain::_openImage);
}

void WebCameraTestMain::Start() {
    if (SequenceManager* sequencer = SequenceManager::Instance()) sequencer->PermissionFadeInSingle();
    // The permission is asked of the device once the scene stands.
    platform::Ref<WebCameraTestMain> self(this);
    platform::DeviceCamera::RequestPermission([self](bool granted) {
        if (self) self->OnPermission(granted);
    });
}

void WebCameraTestMain::Update() {
    // Save runs inside _coroutine and is advanced from here; LoadPicture is handed to
    // StartCoroutine instead.
    _coroutine.Update();
    // The stream's newest frame is what the view shows.
    if (_stream && _image) _image->texture = _stream->Frame();
}

void WebCameraTestMain::OnPermission(bool permission) {
    _permission = permission;
    if (!permission) {
        if (_console) _console->SetText("WebCamera permission denid");
        return;
    }
    _devices = platform::DeviceCamera::Devices();
    std::string names;
    for (const std::string& name : _devices) names += "Name: " + name + "\n";
    // Granted without a device: nothing to open.
    if (_devices.empty()) {
        if (_console) _console->SetText("No camera");
        return;
    }
    _index = 0;
    Show(_devices.front());
    if (_image)
        if (auto* rect = dynamic_cast<platform::RectTransform*>(_image->transform()))
            rect->SetSizeDelta({static_cast<float>(RequestSize), static_cast<float>(RequestSize)});
    if (_console) _console->SetText(names);
}

// A device that does not open leaves _stream null: the view keeps its last texture and Update has
// no frame to copy. ChangeCamera has moved the index by then, so the next press tries the device
// after it.
void WebCameraTestMain::Show(const std::string& name) {
    _stream = platform::DeviceCamera::Open(name, RequestSize, RequestSize);
    if (!_stream) return;
    if (_image) _image->texture = _stream->Frame();
    _stream->Play();
}

void WebCameraTestMain::ChangeCamera() {
    if (!_permission || _devices.size() <= 1) return;
    // Wraps to the first device after the last: with three devices, index 2 becomes (2 + 1) % 3 =
    // 0. The size test above also keeps the divisor from being zero.
    _index = (_index + 1) % static_cast<int>(_devices.size());
    // The old stream is stopped while _stream still points to it, as Show replaces the pointer.
    if (_stream) _stream->Stop();
    Show(_devices[static_cast<size_t>(_index)]);
}

void WebCameraTestMain::OnSave() { _coroutine.Start(Save()); }

platform::Routine WebCameraTestMain::Save() {
    // Waits until the frame has been drawn, so that the read finds a finished picture.
    co_yield platform::WaitForEndOfFrame{};
    // Read and thrown away: the trial is the read itself.
    if (platform::ScreenCapture::ReadPixels(0, 0, platform::Screen::Width(), platform::Screen::Height(), 3)) ++_saved;
}

void WebCameraTestMain::OnLoad() {
    platform::Ref<WebCameraTestMain> self(this);
    platform::PicturePicker::Pick("", "image/*", [self](std::optional<std::string> path) {
        // An empty path means that no picture was chosen; the text and the shown picture then stay
        // as they are.
        if (!self || !path) return;
        if (self->_console) self->_console->SetText(*path);
        self->StartCoroutine(self->LoadPicture(*path));
    });
}

// The path is taken by value because the routine can outlive the string in the picker's callback.
platform::Routine WebCameraTestMain::LoadPicture(std::string path) {
    // By its file path: pasted into an address, spaces, '#' and '%' broke it.
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) co_return;
    platform::Ref<WebCameraTestMain> self(this);
    co_yield loader->LoadAsyncTexture(path, [self](std::shared_ptr<platform::Texture> texture) {
        if (self && texture && self->_openImage) self->_openImage->texture = std::move(texture);
    });
}

void WebCameraTestMain::OnGui() {
    platform::GuiScale doubled(2.0f);
    if (platform::Gui::Button("ChangeCamera", 150, 40)) ChangeCamera();
    if (platform::Gui::Button("Save", 150, 40)) OnSave();
    if (platform::Gui::Button("Load", 150, 40)) OnLoad();
}

#pragma once
// A development scene for the device camera and gallery: the devices listed
// once the camera permission is granted, the default camera shown at 720 by
// 720, the next camera on a press, a whole-screen read at the end of a frame,
// and a picture picked from the gallery shown beside it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Coroutine.h"
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/immediate/Gui.h"

namespace platform {
class CameraStream;
}

class WebCameraTestMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(WebCameraTestMain);

public:
    static constexpr int RequestSize = 720;

    void OnPermission(bool permission);
    void ChangeCamera();
    void OnSave();
    void OnLoad();

    // The scene's three buttons.
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

    const std::shared_ptr<platform::CameraStream>& Stream() const { return _stream; }
    int CameraIndex() const { return _index; }
    int Saved() const { return _saved; }

protected:
    void Start() override;
    void Update() override;

private:
    platform::Routine Save();
    platform::Routine LoadPicture(std::string path);
    void Show(const std::string& name);

    platform::Ref<platform::Text> _console;        // set in the scene
    platform::Ref<platform::RawImage> _image;      // set in the scene
    platform::Ref<platform::RawImage> _openImage;  // set in the scene
    bool _permission = false;
    std::vector<std::string> _devices;
    std::shared_ptr<platform::CameraStream> _stream;
    int _index = 0;
    int _saved = 0;
    Coroutine _coroutine;
};

#pragma once
// The camera screen: the running camera's picture full height, turned
// upright and unmirrored, a switch to the next camera and a shutter that
// freezes the whole screen for half a second. Nothing is stored.
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/device/CameraDevice.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

class PhotographBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PhotographBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/Photograph";
    static constexpr float PreviewSeconds = 0.5f;

    enum class State : int { Init = 0, MainUpdate = 1, Wait = 2, Preview = 3 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, Wait, Preview)

    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<PhotographBridge> onComplete);
    // The uniform scale that makes a w by h camera picture, turned by the
    // rotation, fill a screen of the given height.
    static float FitScale(int width, int height, int rotation, float screenHeight);

    void OnPermission(bool permission);
    bool IsMainUpdate() const { return _stateMachine.Current() == State::MainUpdate; }
    void ShutterCamera();
    void ChangeCamera();
    void SetupImage();
    void OnRender();

    State CurrentState() const { return _stateMachine.Current(); }
    int SelectCamera() const { return selectCamera; }
    const std::shared_ptr<platform::CameraStream>& Stream() const { return _stream; }
    const std::shared_ptr<platform::Texture>& PreviewPicture() const { return _preview; }
    platform::RawImage* View() const { return _image.get(); }
    platform::Text* Console() const { return _console.get(); }
    const platform::Material& MirroredMaterial() const { return _mirroredMat; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine Wait();
    platform::Routine Preview();
    platform::Routine Shot();
    ROUTINE_METHODS(PhotographBridge, Init, MainUpdate, Wait, Preview)

    void Run(const std::string& name);
    void ShowButtons(bool shown);
    // The layout's size in units: what "the screen" is for the view.
    platform::Vector2 ScreenSize();

    platform::Ref<platform::Text> _console;
    platform::Ref<platform::RawImage> _image;
    platform::Ref<platform::Button> _shutter;
    platform::Ref<platform::Button> _changeCam;
    StateMachine<State> _stateMachine{State::Init};
    std::shared_ptr<platform::CameraStream> _stream;
    std::vector<std::string> _devices;
    int selectCamera = 0;
    std::shared_ptr<platform::Texture> _preview;
    bool _permission = false;
    platform::Material _mirroredMat{"Custom/MirroredShader"};
    std::shared_ptr<platform::RenderTexture> _mirrorTex;
    // What the view was last fitted to.
    int _fitWidth = -1, _fitHeight = -1, _fitRotation = -1;
};

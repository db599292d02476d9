/*
 * Holds what the popup keeps between frames: its widgets, the layers, the picture window, the
 * memory of the current gesture and the pending save. A caller creates it with Instantiate, sets
 * the close callback and then calls SetGallery. Loading a picture is a state of the state machine,
 * while saving is a separate coroutine guarded by a flag. The accessors let others look at this
 * data without changing the window or the material.
 */
#pragma once
// The gallery's photo editor: the chosen piece as its three picture layers,
// the icon layer filled with a picture from the player's gallery, moved by a
// drag and zoomed by a pinch, and registered as the kind's 256 by 256 photo.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/EnumNames.h"
#include "game/core/SpriteResources.h"
#include "game/core/StateMachine.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/screens/PhotoWindow.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

class GallerySystem;

class GalleryPopupUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(GalleryPopupUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/GalleryPopupUI";
    // One number for three things: the side of the icon layer, the size given to the picture
    // window and the size of the saved photo.
    static constexpr int IconSize = 256;
    // Side of the colour and design layers, twice that of the icon.
    static constexpr int FrameSize = 512;

    // The names recur in CLASS_ENUM_NAMES and as coroutines in ROUTINE_METHODS, so a new state has
    // to be added in all three places.
    enum class State : int { Init = 0, MainUpdate = 1, Load = 2 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, Load)

    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<GalleryPopupUIBridge> onComplete);

    void SetGallery(GallerySystem* gallery);
    // Holds one callback; a later call replaces it. Close runs it, but OnDestroy does not, so a
    // scene change passes without it.
    void SetEvent(std::function<void()> onClose) { _onClose = std::move(onClose); }
    void Close();
    void SetTexture(std::shared_ptr<platform::Texture> texture);
    void LoadTexture();
    void Register();

    State CurrentState() const { return _stateMachine.Current(); }
    bool SaveRequest() const { return _saveRequest; }
    const PhotoWindow& Window() const { return _window; }
    // The three layers are null until the sprites have loaded, and stay so where the set has no
    // sprite for them.
    platform::RawImage* IconLayer() const { return _image.get(); }
    platform::Image* ColorLayer() const { return _colorLayer.get(); }
    platform::Image* DesignLayer() const { return _designLayer.get(); }
    const platform::Material& FilterMaterial() const { return _matFilter; }

    platform::Ref<platform::Button> CloseBtn;
    platform::Ref<platform::Button> ReadBtn;
    platform::Ref<platform::Button> RegistBtn;
    platform::Ref<platform::RectTransform> Image;
    platform::Ref<platform::RectTransform> BottomUI;

protected:
    void Awake() override;
    void Update() override;
    // Gone by any road (a scene change included), the grid behind takes taps again.
    void OnDestroy() override { CustomItemPanel::ViewDetail = true; }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine Load();
    // Started by Register through StartCoroutine and not a state, so the state machine keeps
    // running beside it.
    platform::Routine Registration();
    ROUTINE_METHODS(GalleryPopupUIBridge, Init, MainUpdate, Load)

    void BuildLayers(const std::shared_ptr<SpriteResources>& sprites);
    platform::Image* CreateLayer(platform::RectTransform* parent, const std::string& name, int width, int height);
    void Touch();
    void ShowFrameLayers(bool shown);

    StateMachine<State> _stateMachine{State::Init};
    // Not owned: the gallery has to outlive the popup, since Registration reads the selection from
    // it late.
    GallerySystem* _gallerySystem = nullptr;
    platform::Ref<platform::Image> _colorLayer;
    platform::Ref<platform::Image> _designLayer;
    platform::Ref<platform::RawImage> _image;
    platform::Material _matFilter{"Custom/PhotoFilterShader"};
    PhotoWindow _window{IconSize};
    // Pointer position of the previous drag frame; a drag moves the window by the difference.
    platform::Vector2 _prePosition;
    // The two _pre values stay fixed at the start of a pinch, while the other two follow the
    // fingers each frame.
    platform::Vector2 _preMultiPos0, _preMultiPos1, _multiPos0, _multiPos1;
    platform::Vector2 _preScale{1.0f, 1.0f};
    // True means the next frame of that gesture is its first and must store new starting values.
    bool _firstSingleTouch = true;
    bool _firstMultiTouch = true;
    std::optional<std::string> _filePath;
    bool _saveRequest = false;
    std::function<void()> _onClose;
};

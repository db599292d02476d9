/*
 * Declares the panel and the state its frame loop shares. The sliders are the source of the filter
 * values: Update copies them into the plain fields, then into _matFilter and _window, so a field
 * set by other means lasts until the next read. Call Initialize before the player can press a
 * button, since a picked path or saved picture is dropped while its callback is empty.
 */
#pragma once
// A panel that shows a picture through a 512 by 512 window, pans it by a
// drag, scales it and turns its hue, saturation, brightness and colour
// balance with seven sliders, reads a picture from the player's gallery and
// saves the filtered window. It keeps nothing: its owner gets the picked
// path and the saved picture.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/SliderUI.h"
#include "game/screens/PhotoWindow.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"

class PhotoFilterBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PhotoFilterBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/PhotoFilter";
    // Width is also the side of the square PhotoWindow below, so Width and Height have to stay
    // equal for the view and the saved picture to have the same shape.
    static constexpr int Width = 512;
    static constexpr int Height = 512;
    using OnLoad = std::function<void(std::optional<std::string> path)>;
    using OnSave = std::function<void(std::shared_ptr<platform::Texture> picture)>;

    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<PhotoFilterBridge> onComplete);

    void Initialize(OnLoad onLoad, OnSave onSave) {
        _onLoad = std::move(onLoad);
        _onSave = std::move(onSave);
    }
    void ResetValue();
    void SetTexture(std::shared_ptr<platform::Texture> texture);
    // With a scale slider present, the next Update overwrites this value. A SetTexture called
    // before then still centres the picture by it.
    void SetScale(platform::Vector2 scale) { _window.scale = scale; }
    void Load();
    void Save();
    void SetActive(bool shown) { gameObject()->SetActive(shown); }

    const PhotoWindow& Window() const { return _window; }
    const platform::Material& FilterMaterial() const { return _matFilter; }
    platform::RawImage* View() const { return _image.get(); }
    bool SaveRequest() const { return _saveRequest; }
    SliderUI* ScaleSlider() const { return _sliderScale.get(); }
    SliderUI* HueSlider() const { return _sliderHue.get(); }
    SliderUI* SaturateSlider() const { return _sliderSaturate.get(); }
    SliderUI* BrightSlider() const { return _sliderBright.get(); }
    SliderUI* RSlider() const { return _sliderR.get(); }
    SliderUI* GSlider() const { return _sliderG.get(); }
    SliderUI* BSlider() const { return _sliderB.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine SaveRoutine();
    void ReadSliders();
    void Drag();

    platform::Ref<platform::RawImage> _image;
    platform::Ref<platform::Button> _load;
    platform::Ref<platform::Button> _save;
    platform::Ref<SliderUI> _sliderScale, _sliderHue, _sliderSaturate, _sliderBright, _sliderR, _sliderG, _sliderB;
    // These defaults match the sliders' start values, 0 / 180 = 0 and 100 / 100 = 1, so the filter
    // starts neutral even where a slider is missing.
    float _hue = 0.0f;
    float _saturate = 1.0f;
    float _bright = 1.0f;
    platform::Color _colorBalance = platform::Color::White();
    OnLoad _onLoad;
    OnSave _onSave;
    platform::Material _matFilter{"Custom/PhotoFilterShader"};
    PhotoWindow _window{Width};
    // Pointer position at the last drag step, in screen pixels.
    platform::Vector2 _prePosition;
    // True from an accepted Save until _onSave has returned.
    bool _saveRequest = false;
};

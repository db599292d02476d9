/*
 * Runs a photo panel in which sliders and a drag steer a PhotoWindow and its filter material.
 * Awake wires the buttons and gives the sliders their ranges; after that Update reads the sliders
 * and the pointer once a frame, copies the results into the material and the window, and lets the
 * window redraw its target. SetTexture brings in a picture and points the view at the window's new
 * target. Load and Save finish later and hand their results to the callbacks given to Initialize.
 */
#include "game/screens/PhotoFilterBridge.h"

#include "platform/device/PicturePicker.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

// The references can be left unset: the methods below test them for null before use.
PLATFORM_REGISTER_COMPONENT(PhotoFilterBridge, "PhotoFilterBridge") {
    type.Field("_image", &PhotoFilterBridge::_image)
        .Field("_load", &PhotoFilterBridge::_load)
        .Field("_save", &PhotoFilterBridge::_save)
        .Field("_sliderScale", &PhotoFilterBridge::_sliderScale)
        .Field("_sliderHue", &PhotoFilterBridge::_sliderHue)
        .Field("_sliderSaturate", &PhotoFilterBridge::_sliderSaturate)
        .Field("_sliderBright", &PhotoFilterBridge::_sliderBright)
        .Field("_sliderR", &PhotoFilterBridge::_sliderR)
        .Field("_sliderG", &PhotoFilterBridge::_sliderG)
        .Field("_sliderB", &PhotoFilterBridge::_sliderB);
}

void PhotoFilterBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<PhotoFilterBridge> onComplete) {
    CustomResourceSystem::Instantiate<PhotoFilterBridge>(PrefabPath, std::move(onComplete));
}

void PhotoFilterBridge::Awake() {
    if (_image) {
        if (auto* rect = dynamic_cast<platform::RectTransform*>(_image->transform()))
            rect->SetSizeDelta({static_cast<float>(Width), static_cast<float>(Height)});
        // Gives the view a blank target until SetTexture swaps in the window's own.
        _image->texture = std::make_shared<platform::RenderTexture>(Width, Height);
    }
    // The listeners go through a Ref tested at the click, not through a bare this pointer.
    platform::Ref<PhotoFilterBridge> self(this);
    if (_load) _load->onClick.AddListener([self] {
        if (self) self->Load();
    });
    if (_save) _save->onClick.AddListener([self] {
        if (self) self->Save();
    });
    struct Setting {
        SliderUI* slider;
        const char* label;
        // Note the order, max before min: {0.1f, 20, 5, 10} means unit scale 0.1, range 5 to 20,
        // start at 10.
        float scale, max, min, value;
    };
    const Setting settings[] = {
        {_sliderScale.get(), "スケール", 0.1f, 20, 5, 10}, {_sliderHue.get(), "色相", 1, 180, -180, 0},
        {_sliderSaturate.get(), "彩度", 1, 100, 0, 100},   {_sliderBright.get(), "明度", 1, 100, 0, 100},
        {_sliderR.get(), "R", 1, 255, 0, 255},             {_sliderG.get(), "G", 1, 255, 0, 255},
        {_sliderB.get(), "B", 1, 255, 0, 255},
    };
    for (const Setting& s : settings) {
        if (s.slider == nullptr) continue;
        s.slider->SetLabel(s.label);
        s.slider->SetUnitScale(s.scale);
        s.slider->SetMaxRange(s.max);
        s.slider->SetMinRange(s.min);
        s.slider->SetValue(s.value);
    }
}

// Repeats the start values of the table in Awake, so change both together. The filter fields
// follow at the next Update through ReadSliders; the pan position is left as it is.
void PhotoFilterBridge::ResetValue() {
    const std::pair<SliderUI*, float> defaults[] = {{_sliderScale.get(), 10},     {_sliderHue.get(), 0},
                                                    {_sliderSaturate.get(), 100}, {_sliderBright.get(), 100},
                                                    {_sliderR.get(), 255},        {_sliderG.get(), 255},
                                                    {_sliderB.get(), 255}};
    for (const auto& [slider, value] : defaults)
        if (slider != nullptr) slider->SetValue(value);
}

void PhotoFilterBridge::SetTexture(std::shared_ptr<platform::Texture> texture) {
    _window.SetTexture(std::move(texture));
    // PhotoWindow makes a new target for a new picture, so the view must be pointed at it again.
    // The target stays undrawn until the next Update.
    if (_image && _window.Target()) _image->texture = _window.Target();
}

// Turns raw slider values into filter values; where a slider is missing, the field keeps what it
// had.
void PhotoFilterBridge::ReadSliders() {
    if (_sliderScale) {
        // The reciprocal, because a smaller UV window shows the picture larger: 20 gives 0.5,
        // twice the size, and 5 gives 2, half the size.
        const float s = 1.0f / (static_cast<float>(_sliderScale->GetValue()) / 10.0f);
        _window.scale = {s, s};
    }
    // -180 to 180 becomes -1 to 1.
    if (_sliderHue) _hue = static_cast<float>(_sliderHue->GetValue()) / 180.0f;
    if (_sliderSaturate) _saturate = static_cast<float>(_sliderSaturate->GetValue()) / 100.0f;
    if (_sliderBright) _bright = static_cast<float>(_sliderBright->GetValue()) / 100.0f;
    if (_sliderR) _colorBalance.r = static_cast<float>(_sliderR->GetValue()) / 255.0f;
    if (_sliderG) _colorBalance.g = static_cast<float>(_sliderG->GetValue()) / 255.0f;
    if (_sliderB) _colorBalance.b = static_cast<float>(_sliderB->GetValue()) / 255.0f;
    _colorBalance.a = 1.0f;
}

void PhotoFilterBridge::Drag() {
    using platform::Input;
    auto* rect = _image ? dynamic_cast<platform::RectTransform*>(_image->transform()) : nullptr;
    if (rect == nullptr) return;
    const platform::Vector2 pointer = Input::MousePosition();
    if (!rect->GetRect().Contains(rect->ScreenPointToLocalPoint(pointer))) return;
    // On the frame of the press the two positions become equal, so the first step of a drag is
    // zero and the picture does not jump.
    if (Input::GetMouseButtonDown(0)) _prePosition = pointer;
    if (Input::GetMouseButton(0)) {
        // The window moves against the pointer, so the picture follows it: 100 pixels to the right
        // lowers position.x by 0.1.
        _window.position.x += (_prePosition.x - pointer.x) * 0.001f;
        _window.position.y += (_prePosition.y - pointer.y) * 0.001f;
        _prePosition = pointer;
    }
}

void PhotoFilterBridge::Update() {
    // Sliders and drag come first, so that UvRect and the material below use this frame's values.
    ReadSliders();
    Drag();
    if (_window.Texture()) {
        _matFilter.SetColor("_ColorBalance", _colorBalance);
        _matFilter.SetFloat("_Hue", _hue);
        _matFilter.SetFloat("_Saturate", _saturate);
        _matFilter.SetFloat("_Bright", _bright);
        // Pan and zoom change just this rectangle, so they need no new filter pass.
        if (_image) _image->uvRect = _window.UvRect();
        _window.Render(_matFilter);
    }
}

void PhotoFilterBridge::Load() {
    platform::Ref<PhotoFilterBridge> self(this);
    // The path is handed on as it comes, empty optional included; reading the file and calling
    // SetTexture is left to the receiver.
    platform::PicturePicker::Pick("", "image/*", [self](std::optional<std::string> path) {
        if (self && self->_onLoad) self->_onLoad(std::move(path));
    });
}

void PhotoFilterBridge::Save() {
    // A second press is ignored while a save is still pending.
    if (_saveRequest) return;
    _saveRequest = true;
    StartCoroutine(SaveRoutine());
}

platform::Routine PhotoFilterBridge::SaveRoutine() {
    // Waits for the end of the frame, so the capture comes after that frame's Update has drawn the
    // target.
    co_yield platform::WaitForEndOfFrame{};
    std::shared_ptr<platform::Texture> picture = _window.CaptureTexture();
    if (_onSave) _onSave(std::move(picture));
    // Cleared after the callback, so a Save called from inside _onSave is refused.
    _saveRequest = false;
}

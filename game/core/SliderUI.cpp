/*
 * Keeps a slider on whole multiples of _minValue and its text in step with it. The buttons and the
 * setters change the slider, and Relabel then snaps the value and rewrites the text;
 * OnValueChanged also tells the owner.
 */
#include "game/core/SliderUI.h"

#include <string>

void SliderUI::Awake() {
    if (_minValue < 1) _minValue = 1;
    // The listeners hold a Ref instead of a bare this, so a click after the component is gone does
    // nothing.
    platform::Ref<SliderUI> self(this);
    if (_up) _up->onClick.AddListener([self] {
        if (self) self->Inc();
    });
    if (_dn) _dn->onClick.AddListener([self] {
        if (self) self->Dec();
    });
    if (_slider) _slider->onValueChanged.AddListener([self](float) {
        if (self) self->OnValueChanged();
    });
}

void SliderUI::OnValueChanged() {
    Relabel();
    if (_onValueChanged) _onValueChanged();
}

void SliderUI::Relabel() {
    if (!_slider) return;
    int step = _minValue < 1 ? 1 : _minValue;
    // Integer division drops the remainder: 17 with a step of 5 gives 17 / 5 * 5 = 15.
    float snapped = static_cast<float>(static_cast<int>(_slider->value()) / step * step);
    // A notifying set here would call OnValueChanged, and so Relabel, again from inside itself.
    _slider->SetValueWithoutNotify(snapped);
    // The scale affects only the text: value 3 of 20 at scale 10 reads "30/200", while GetValue
    // still returns 3.
    if (_value)
        _value->SetText(std::to_string(static_cast<int>(_unitScale * snapped)) + "/" +
                        std::to_string(static_cast<int>(_unitScale * _slider->maxValue())));
}

void SliderUI::SetLabel(const std::string& label) {
    if (_label) _label->SetText(label);
}

void SliderUI::SetMinRange(float min) {
    if (!_slider) return;
    _slider->SetValue(min);
    _slider->SetMinValue(min);
    Relabel();
}

void SliderUI::SetMaxRange(float max) {
    if (!_slider) return;
    _slider->SetMaxValue(max);
    Relabel();
}

void SliderUI::SetValue(float value) {
    if (!_slider) return;
    _slider->SetValue(value);
    Relabel();
}

int SliderUI::GetValue() const { return _slider ? static_cast<int>(_slider->value()) : 0; }

void SliderUI::ResetValue() {
    if (_slider) _slider->SetValue(0.0f);
}

void SliderUI::Inc() {
    // No bounds check here; the range is left to the slider.
    if (_slider) _slider->SetValue(static_cast<float>(static_cast<int>(_slider->value()) + _minValue));
}

void SliderUI::Dec() {
    if (_slider) _slider->SetValue(static_cast<float>(static_cast<int>(_slider->value()) - _minValue));
}

PLATFORM_REGISTER_COMPONENT(SliderUI, "SliderUI") {
    type.Field("_slider", &SliderUI::_slider)
        .Field("_label", &SliderUI::_label)
        .Field("_value", &SliderUI::_value)
        .Field("_up", &SliderUI::_up)
        .Field("_dn", &SliderUI::_dn)
        .Field("_minValue", &SliderUI::_minValue)
        .Field("_unitScale", &SliderUI::_unitScale);
}

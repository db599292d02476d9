#pragma once
// A slider with a label, a "value/maximum" text and up and down buttons; the
// value snaps to multiples of the step.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SliderUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(SliderUI);

public:
    void SetLabel(const std::string& label);
    void SetMinRange(float min);
    void SetMaxRange(float max);
    void SetValue(float value);
    int GetValue() const;
    void ResetValue();
    // A step below 1 would divide by zero when snapping: it is taken as 1.
    void SetMinValue(int value) { _minValue = value < 1 ? 1 : value; }
    int GetMinValue() const { return _minValue; }
    void SetUnitScale(float scale) { _unitScale = scale; }
    void SetOnValueChanged(std::function<void()> action) { _onValueChanged = std::move(action); }
    void Inc();
    void Dec();

protected:
    void Awake() override;

private:
    void OnValueChanged();
    void Relabel();

    platform::Ref<platform::Slider> _slider;
    platform::Ref<platform::Text> _label;
    platform::Ref<platform::Text> _value;
    platform::Ref<platform::Button> _up;
    platform::Ref<platform::Button> _dn;
    std::function<void()> _onValueChanged;
    int _minValue = 1;
    float _unitScale = 1.0f;
};

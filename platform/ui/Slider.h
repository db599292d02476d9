#pragma once
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// A value between a minimum and a maximum, dragged left to right. Every change
// raises the change event, also one made by code, and moves the fill's right
// edge to the value.
class Slider final : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    float value() const { return _value; }
    // Clamped into the range (and rounded with whole numbers).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Changing the range clamps the value again (reporting a change).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

private:
    void UpdateVisuals();
    float Clamp(float v) const;
    void SetFromPointer(const Vector2& screenPoint);
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
};

}  // namespace platform

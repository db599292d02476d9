/*
 * Maps a pointer position along the track to a value in a range and shows it through the fill's
 * anchors. Pointer-down and drag events go through SetFromPointer to SetValue, which limits the
 * value, moves the fill and then notifies, so listeners find the fill already in place. Changing a
 * limit takes the same path with the current value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/asset/ComponentRegistry.h"

namespace platform {

float Slider::Clamp(float v) const {
    // The limits may be reversed, and std::clamp requires the lower bound first.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    // Compared after limiting and rounding, so a whole-number drag raises an event only when it
    // reaches another step.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamp(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // The fill spans the track from its left edge to the value.
    if (RectTransform* fill = fillRect.get()) {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({NormalizedValue(), fill->AnchorMax().y});
    }
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works: 2 between 10 and 0 gives -8 / -10
    // = 0.8.
    if (_maxValue == _minValue) return 0.0f;
    return (_value - _minValue) / (_maxValue - _minValue);
}

bool Slider::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Drag || type == PointerEventType::BeginDrag || Selectable::HandlesPointerEvent(type);
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (rect == nullptr || !IsInteractable()) return;
    Rect r = rect->GetRect();
    if (r.width <= 0) return;
    // Local x counts from the pivot, so the left edge is taken off first. With r.x at -100, width
    // 200 and local x 50, t is 0.75.
    float t = std::clamp((rect->ScreenPointToLocalPoint(screenPoint).x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    Selectable::OnPointerEvent(type, data);
    if (type == PointerEventType::PointerDown || type == PointerEventType::Drag) SetFromPointer(data.position);
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Slider, "Slider") {
    using platform::Slider;
    type.Base<platform::Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("minValue", [](Slider& s, const platform::Json& j) {
            float v = 0;
            if (!platform::FromJson(j, v)) return false;
            s.SetMinValue(v);
            return true;
        })
        .Property("maxValue", [](Slider& s, const platform::Json& j) {
            float v = 0;
            if (!platform::FromJson(j, v)) return false;
            s.SetMaxValue(v);
            return true;
        })
        .Property("value", [](Slider& s, const platform::Json& j) {
            float v = 0;
            if (!platform::FromJson(j, v)) return false;
            // Limited by the range held at this moment: under the default 0 to 1, a 5 read before
            // maxValue is stored as 1.
            s.SetValueWithoutNotify(v);
            return true;
        });
}

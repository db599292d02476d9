/*
 * Keeps a scroll value and a visible share, both held between 0 and 1, and turns vertical drags
 * into value changes. Drags go through SetValue, which notifies listeners, while an owner that
 * mirrors its own position uses SetValueWithoutNotify to avoid being called back.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/asset/ComponentRegistry.h"

namespace platform {

void Scrollbar::SetValue(float value) {
    float v = std::clamp(value, 0.0f, 1.0f);
    // Tested after clamping, so pushing further against either end raises no event.
    if (v == _value) return;
    _value = v;
    onValueChanged.Invoke(_value);
}

void Scrollbar::SetValueWithoutNotify(float value) { _value = std::clamp(value, 0.0f, 1.0f); }

void Scrollbar::SetSize(float size) { _size = std::clamp(size, 0.0f, 1.0f); }

bool Scrollbar::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || Selectable::HandlesPointerEvent(type);
}

void Scrollbar::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    Selectable::OnPointerEvent(type, data);
    if (type != PointerEventType::Drag || !IsInteractable()) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (rect == nullptr) return;
    // The part of the bar the handle does not cover. At height 200 and size 0.25 it is 150, so 30
    // pixels at scale 2 add 15 / 150 = 0.1.
    float travel = rect->Height() * (1.0f - _size);
    if (travel <= 0) return;
    // The delta is in screen pixels; the bar's height is in its own units.
    float scale = rect->LossyScale().y;
    if (scale == 0) return;
    SetValue(_value + data.delta.y / scale / travel);
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Scrollbar, "Scrollbar") {
    using platform::Scrollbar;
    type.Base<platform::Selectable>()
        .Field("handleRect", &Scrollbar::handleRect)
        .Property("value", [](Scrollbar& s, const platform::Json& j) {
            float v = 0;
            if (!platform::FromJson(j, v)) return false;
            s.SetValueWithoutNotify(v);
            return true;
        })
        .Property("size", [](Scrollbar& s, const platform::Json& j) {
            float v = 0;
            if (!platform::FromJson(j, v)) return false;
            s.SetSize(v);
            return true;
        });
}

/*
 * Keeps an on/off value and the enabled state of an optional graphic in step, flipping the value
 * on a click while the control is interactable. The notifying setter raises its event last, so
 * listeners already see the new value and graphic.
 */
#include "platform/ui/Toggle.h"

#include "platform/asset/ComponentRegistry.h"

namespace platform {

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    _isOn = value;
    ShowGraphic();
    onValueChanged.Invoke(value);
}

// Refreshes the graphic even when the value is unchanged, unlike SetIsOn.
void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(_isOn);
}

bool Toggle::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerClick || Selectable::HandlesPointerEvent(type);
}

void Toggle::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    Selectable::OnPointerEvent(type, data);
    if (type == PointerEventType::PointerClick && IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace platform

// Loading uses the silent setter, so it raises no change event.
PLATFORM_REGISTER_COMPONENT(platform::Toggle, "Toggle") {
    type.Base<platform::Selectable>()
        .Field("graphic", &platform::Toggle::graphic)
        .Property("isOn", [](platform::Toggle& t, const platform::Json& j) {
            bool v = true;
            if (!platform::FromJson(j, v)) return false;
            t.SetIsOnWithoutNotify(v);
            return true;
        });
}

/*
 * Adds clicks to the pointer events a selectable handles and runs the onClick listeners for them.
 */
#include "platform/ui/Button.h"

#include "platform/asset/ComponentRegistry.h"

namespace platform {

bool Button::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerClick || Selectable::HandlesPointerEvent(type);
}

void Button::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    // The base handles the event first, so the checks below see the state it leaves behind.
    Selectable::OnPointerEvent(type, data);
    if (type == PointerEventType::PointerClick && IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Button, "Button") { type.Base<platform::Selectable>(); }

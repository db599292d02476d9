/*
 * Tracks pointer presses and hovering and turns them, with the interactable state, into a tint.
 * OnPointerEvent only records flags; the state is worked out afresh at each query, so a change to
 * a canvas group shows without any event. The slider and scrollbar pass their events here first
 * and add their own handling after.
 */
#include "platform/ui/Selectable.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    // Starts at the control's own object and goes up to the root. Disabled groups have no say, and
    // one enabled group that blocks is enough.
    for (const GameObject* o = gameObject(); o != nullptr; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: a blocked control that is held down and hovered reports Disabled.
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

Color Selectable::StateTint() const {
    Color c;
    switch (CurrentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too: the default disabled alpha of 0.5 becomes 1 with a
    // multiplier of 2.
    return Color(c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
                 c.a * colors.colorMultiplier);
}

bool Selectable::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::PointerDown || type == PointerEventType::PointerUp ||
           type == PointerEventType::PointerEnter || type == PointerEventType::PointerExit;
}

void Selectable::OnPointerEvent(PointerEventType type, const PointerEventData&) {
    switch (type) {
        // A press on a blocked control is not recorded, so enabling it before release does not
        // make it look pressed.
        case PointerEventType::PointerDown: _pressed = IsInteractable(); break;
        case PointerEventType::PointerUp: _pressed = false; break;
        case PointerEventType::PointerEnter: _hovered = true; break;
        case PointerEventType::PointerExit: _hovered = false; break;
        default: break;
    }
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Selectable, "Selectable") {
    type.Field("targetGraphic", &platform::Selectable::targetGraphic)
        .Property("interactable",
                  [](platform::Selectable& s, const platform::Json& j) {
                      // Read into a local first, so a failed conversion leaves the flag as it was.
                      bool v = true;
                      if (!platform::FromJson(j, v)) return false;
                      s.SetInteractable(v);
                      return true;
                  })
        .Property("normalColor",
                  [](platform::Selectable& s, const platform::Json& j) { return platform::FromJson(j, s.colors.normalColor); })
        .Property("pressedColor",
                  [](platform::Selectable& s, const platform::Json& j) { return platform::FromJson(j, s.colors.pressedColor); });
}

#pragma once
// The base of the interactive controls: an interactable flag, a target graphic
// and per-state tint colours. The state tint is kept apart from the graphic's
// own colour; the drawing side multiplies the two.
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    State CurrentState() const;
    Color StateTint() const;
    bool IsPressed() const { return _pressed; }

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace platform

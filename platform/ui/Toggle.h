#pragma once
#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// On or off; a click flips it. Its graphic (the check mark) shows while on.
class Toggle final : public Selectable {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Raises the change event when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

private:
    void ShowGraphic();
    bool _isOn = true;
};

}  // namespace platform

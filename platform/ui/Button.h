#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// Runs its click listeners when pressed and released on it without a drag.
class Button final : public Selectable {
public:
    UIEvent<> onClick;

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;
};

}  // namespace platform

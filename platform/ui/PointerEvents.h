#pragma once
#include "platform/math/Vector2.h"

namespace platform {

enum class PointerEventType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

struct PointerEventData {
    // Screen pixels, origin at the lower left.
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous frame.
    Vector2 delta;
};

// A component that takes pointer events. The event system hands each kind to
// the nearest object, from the hit element upward, with a handler for it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, const PointerEventData& data) = 0;
};

}  // namespace platform

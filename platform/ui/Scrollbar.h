#pragma once
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// A vertical bar: value 0 at the bottom, 1 at the top; size is the share of
// the content that is visible. Dragging its handle scrolls.
class Scrollbar final : public Selectable {
public:
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return _size; }
    void SetSize(float size);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

private:
    float _value = 0.0f;
    float _size = 0.2f;
};

}  // namespace platform

#pragma once
// A vertical scroll view: a content rectangle moved inside a viewport, kept
// within its bounds, with an optional vertical scrollbar. A drag that starts
// on anything inside it scrolls it.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class ScrollRect final : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> verticalScrollbar;
    bool horizontal = false;
    bool vertical = true;
    UIEvent<float> onValueChanged;

    // 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    bool IsDragging() const { return _dragging; }

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;

private:
    RectTransform* View() const;
    // Content bottom and top, and view bottom and top, in the view's space.
    bool Bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
    void Clamp();
    void UpdateScrollbar();
    // The scrollbar may be assigned after wake-up; it is hooked on first sight.
    void Listen();
    bool _dragging = false;
    bool _listening = false;
};

}  // namespace platform

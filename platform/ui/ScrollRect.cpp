/*
 * Scrolls by moving the content's anchored position and works the scroll position back out from
 * the rectangles, so no separate scroll value is stored. Drags and scrollbar changes both end in a
 * content move, a scrollbar refresh and a change event; only drags pass through Clamp. The
 * scrollbar is written without notification, since its listener leads back into
 * SetVerticalNormalizedPosition.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/asset/ComponentRegistry.h"

namespace platform {

RectTransform* ScrollRect::View() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(transform());
}

// Goes through world corners, so the content's own scale and parents are accounted for. On false
// the four outputs are unset and must not be read.
bool ScrollRect::Bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const {
    RectTransform* view = View();
    if (!content || view == nullptr) return false;
    auto corners = content->GetWorldCorners();
    float lo = view->InverseTransformPoint(corners[0]).y;
    float hi = view->InverseTransformPoint(corners[1]).y;
    contentMin = std::min(lo, hi);
    contentMax = std::max(lo, hi);
    Rect r = view->GetRect();
    viewMin = r.YMin();
    viewMax = r.YMax();
    return true;
}

float ScrollRect::VerticalNormalizedPosition() const {
    float cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return 0.0f;
    float hidden = (cMax - cMin) - (vMax - vMin);
    // Zero or less means everything fits, so the division below never sees a zero.
    if (hidden <= 0) return vMin > cMin ? 1.0f : 0.0f;
    return (vMin - cMin) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    float cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    float hidden = (cMax - cMin) - (vMax - vMin);
    // With content from -300 to 100 and a view from -100 to 100, 200 is hidden; 0.5 gives a target
    // bottom of -200, so the content rises by 100. The value is not clamped here.
    float target = vMin - value * hidden;
    float offset = target - cMin;
    Vector2 p = content->AnchoredPosition();
    content->SetAnchoredPosition(Vector2{p.x, p.y + offset});
    UpdateScrollbar();
    onValueChanged.Invoke(VerticalNormalizedPosition());
}

void ScrollRect::Clamp() {
    float cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    float hidden = (cMax - cMin) - (vMax - vMin);
    // Content from -350 to 50 in a view from -100 to 100 leaves a gap at the top and is raised by
    // 50.
    float offset = 0;
    if (hidden <= 0)
        offset = vMax - cMax;  // short content hangs at the top
    else if (cMax < vMax)
        offset = vMax - cMax;
    else if (cMin > vMin)
        offset = vMin - cMin;
    if (offset != 0) {
        Vector2 p = content->AnchoredPosition();
        content->SetAnchoredPosition(Vector2{p.x, p.y + offset});
    }
}

void ScrollRect::UpdateScrollbar() {
    if (!verticalScrollbar) return;
    float cMin, cMax, vMin, vMax;
    if (!Bounds(cMin, cMax, vMin, vMax)) return;
    float contentHeight = cMax - cMin;
    // A view of 200 over content of 400 gives 0.5; content that fits gives 1, which leaves the bar
    // no travel to drag.
    verticalScrollbar->SetSize(contentHeight > 0 ? std::min(1.0f, (vMax - vMin) / contentHeight) : 1.0f);
    verticalScrollbar->SetValueWithoutNotify(VerticalNormalizedPosition());
}

void ScrollRect::Awake() { Listen(); }

void ScrollRect::Listen() {
    if (verticalScrollbar && !_listening) {
        _listening = true;
        // The scrollbar is a separate component and may outlive this one, so the listener tests
        // its Ref before use.
        Ref<ScrollRect> self(this);
        verticalScrollbar->onValueChanged.AddListener([self](float v) {
            if (self) self->SetVerticalNormalizedPosition(v);
        });
    }
}

void ScrollRect::Update() {
    Listen();
    UpdateScrollbar();
}

bool ScrollRect::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

void ScrollRect::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    switch (type) {
        case PointerEventType::BeginDrag: _dragging = true; break;
        case PointerEventType::EndDrag: _dragging = false; break;
        case PointerEventType::Drag: {
            if (!vertical || !content) break;
            RectTransform* view = View();
            float scale = view != nullptr ? view->LossyScale().y : 1.0f;
            if (scale == 0) break;
            Vector2 p = content->AnchoredPosition();
            // The pointer moves in screen pixels, the content in layout units: 30 pixels at scale
            // 2 move it by 15.
            content->SetAnchoredPosition(Vector2{p.x, p.y + data.delta.y / scale});
            Clamp();
            UpdateScrollbar();
            onValueChanged.Invoke(VerticalNormalizedPosition());
            break;
        }
        default: break;
    }
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::ScrollRect, "ScrollRect") {
    using platform::ScrollRect;
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical);
}

/*
 * Places and sizes the content of a scroll view whose parts are registered fields; both methods do
 * nothing without a content.
 */
#include "game/core/ScrollViewUI.h"

void ScrollViewUI::SetLeft() {
    if (!_content) return;
    _content->SetAnchorMin(platform::Vector2{0, 0.5f});
    _content->SetAnchorMax(platform::Vector2{0, 0.5f});
    // Both anchors are the same point, so zero offsets shrink the content to nothing; call
    // SetContentSize after SetLeft, not before.
    _content->SetOffsetMin(platform::Vector2{0, 0});
    _content->SetOffsetMax(platform::Vector2{0, 0});
    _content->SetPivot(platform::Vector2{0, 0.5f});
    _content->SetLocalRotation(platform::Quaternion::Identity());
    _content->SetLocalScale(platform::Vector3{1, 1, 1});
}

void ScrollViewUI::SetContentSize(float width, float height) {
    if (!_content) return;
    using Axis = platform::RectTransform::Axis;
    // Zero is a real size here; only a negative value such as -1 skips the axis.
    if (width >= 0) _content->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
    if (height >= 0) _content->SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

PLATFORM_REGISTER_COMPONENT(ScrollViewUI, "ScrollViewUI") {
    type.Field("_scrollView", &ScrollViewUI::_scrollView)
        .Field("_content", &ScrollViewUI::_content)
        .Field("_scrollRect", &ScrollViewUI::_scrollRect);
}

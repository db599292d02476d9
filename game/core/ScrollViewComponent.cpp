#include "game/core/ScrollViewComponent.h"

#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"

ScrollViewComponent::ScrollViewComponent(platform::RectTransform* body, platform::RectTransform* viewport,
                                         platform::RectTransform* content, platform::Scrollbar* scroll)
    : Viewport(viewport), Content(content), _body(body), _scrollbar(scroll) {
    if (body == nullptr || viewport == nullptr || content == nullptr) return;
    if (scroll != nullptr) {
        if (platform::GameObject* handle = scroll->gameObject()->Find("Handle"))
            if (auto* image = handle->GetComponent<platform::Image>()) image->raycastTarget = true;
    }
    body->gameObject()->RemoveComponent<platform::Image>();
    content->gameObject()->RemoveComponent<platform::Image>();

    viewport->gameObject()->AddComponent<platform::Mask>()->showMaskGraphic = false;
    viewport->gameObject()->SetParent(body->gameObject());
    content->gameObject()->SetParent(viewport->gameObject());

    auto* scrollRect = body->gameObject()->AddComponent<platform::ScrollRect>();
    scrollRect->content = content;
    scrollRect->viewport = viewport;
    scrollRect->verticalScrollbar = scroll;
    scrollRect->horizontal = false;
    _scrollRect = scrollRect;
}

void ScrollViewComponent::SetContentHeight(float height) {
    if (!Content) return;
    Content->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
    SetScrollPosition(1.0f);
}

void ScrollViewComponent::ClearContent() {
    if (Content) Content->gameObject()->DestroyChildren();
}

float ScrollViewComponent::ScrollPosition() const {
    return _scrollRect ? _scrollRect->VerticalNormalizedPosition() : 1.0f;
}

void ScrollViewComponent::SetScrollPosition(float position) {
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(position);
}

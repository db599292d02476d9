/*
 * Builds a vertical scroll view out of existing layout elements by nesting content in viewport in
 * body and adding the mask and scroll area. Construction does all the wiring; the other methods
 * then act on the content or the scroll area and do nothing when it is absent.
 */
#include "game/core/ScrollViewComponent.h"

#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UILayout.h"

ScrollViewComponent::ScrollViewComponent(platform::RectTransform* body, platform::RectTransform* viewport,
                                         platform::RectTransform* content, platform::Scrollbar* scroll)
    : Viewport(viewport), Content(content), _body(body), _scrollbar(scroll) {
    // With one of the three missing no scroll area is made: GetScrollRect stays null and
    // ScrollPosition reports 1. The scrollbar alone is optional.
    if (body == nullptr || viewport == nullptr || content == nullptr) return;
    if (scroll != nullptr) {
        if (platform::GameObject* handle = scroll->gameObject()->Find("Handle"))
            if (auto* image = handle->GetComponent<platform::Image>()) image->raycastTarget = true;
    }
    body->gameObject()->RemoveComponent<platform::Image>();
    content->gameObject()->RemoveComponent<platform::Image>();

    viewport->gameObject()->AddComponent<platform::Mask>()->showMaskGraphic = false;
    // The content has to end up below the viewport, since the mask clips only what lies under it.
    viewport->gameObject()->SetParent(body->gameObject());
    content->gameObject()->SetParent(viewport->gameObject());

    auto* scrollRect = body->gameObject()->AddComponent<platform::ScrollRect>();
    scrollRect->content = content;
    scrollRect->viewport = viewport;
    scrollRect->verticalScrollbar = scroll;
    scrollRect->horizontal = false;
    _scrollRect = scrollRect;
}

// Takes the total height, such as RowStack::Stack returns. To keep the player's place, read
// ScrollPosition before this call and set it again after.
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

// The prefix "Item" finds "ItemScrollSet" and the elements below it. The result is never null,
// even if an element was not found, so test GetScrollRect.
std::unique_ptr<ScrollViewComponent> ScrollViewComponent::FromScrollSet(platform::GameObject* ui,
                                                                       const std::string& prefix) {
    using platform::UILayout;
    const std::string set = prefix + "ScrollSet";
    return std::make_unique<ScrollViewComponent>(UILayout::FindRect(ui, set), UILayout::FindRect(ui, set + "/Viewport"),
                                                 UILayout::FindRect(ui, set + "/Content"),
                                                 UILayout::Find<platform::Scrollbar>(ui, set + "/Scrollbar"));
}

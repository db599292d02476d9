/*
 * Initialize moves the drop-down into a layout's selector, copies the layout's look onto the
 * registered widgets and hooks up the change event. After that, options and selection pass
 * straight to the platform's drop-down, and the chosen text is read back from the caption. Every
 * Update matches the extra background and the selector's canvas to whether the list is open. Until
 * Initialize has run there is no drop-down to forward to, and the option calls do nothing.
 */
#include "game/core/DropdownComponent.h"

#include "platform/ui/Mask.h"
#include "platform/ui/UILayout.h"

// Run it once per object: each call adds another background and another change listener.
void DropdownComponent::Initialize(platform::RectTransform* parent, platform::Image* background,
                                   platform::Image* arrow, platform::Text* text, platform::Image* pullBack,
                                   platform::Image* pullButton, platform::Text* pullText, int itemCount) {
    using Axis = platform::RectTransform::Axis;
    using platform::Vector2;
    using platform::Vector3;
    // Checked before anything is touched, so an incomplete layout leaves the drop-down exactly as
    // it was.
    if (parent == nullptr || background == nullptr || arrow == nullptr || text == nullptr ||
        pullBack == nullptr || pullButton == nullptr || pullText == nullptr)
        return;
    const float h = pullButton->rectTransform()->Height();
    const float n = static_cast<float>(itemCount);
    // Each row is one unit taller than the button: with h = 40 and 5 items the list is 41 * 5 =
    // 205 high.
    const float listHeight = (h + 1.0f) * n;

    _dropdown = GetComponent<platform::Dropdown>();
    if (_itemCheck) platform::Object::Destroy(_itemCheck.get());
    // The caption takes no taps itself, so it does not get in the way of what lies beneath it.
    if (_label) _label->raycastTarget = false;

    platform::GameObject* backObject = platform::UILayout::CreateUIObject("Background", parent->gameObject());
    auto* back = backObject->AddComponent<platform::Image>();
    back->sprite = pullBack->sprite;
    back->type = platform::Image::Type::Sliced;
    auto* backRect = back->rectTransform();
    // The background is 30 taller than the list and placed half the list's height down: for a list
    // of 205 it is 235 high at y = -102.5.
    backRect->SetSizeDelta(Vector2{parent->Width(), listHeight + 30.0f});
    backRect->SetLocalPosition(Vector3{0, -listHeight / 2.0f, 0});
    _background = back;
    _layer = parent->gameObject()->GetComponent<platform::Canvas>();
    if (!_layer) _layer = parent->gameObject()->AddComponent<platform::Canvas>();

    if (auto* own = GetComponent<platform::Image>()) {
        own->sprite = background->sprite;
        own->rectTransform()->SetSizeDelta(Vector2{parent->Width(), parent->Height()});
    }
    // Position and scale are reset after the move, because local values count from the new parent.
    gameObject()->SetParent(parent->gameObject(), false);
    if (auto* rect = dynamic_cast<platform::RectTransform*>(transform())) {
        rect->SetLocalPosition(Vector3{0, 0, 0});
        rect->SetLocalScale(Vector3{1, 1, 1});
    }

    if (_arrow) {
        platform::RectTransform* from = arrow->rectTransform();
        platform::RectTransform* to = _arrow->rectTransform();
        to->SetSizeDelta(from->SizeDelta());
        _arrow->sprite = arrow->sprite;
        // Offsets are measured from the anchors, so the anchors are copied before them.
        to->SetAnchorMin(from->AnchorMin());
        to->SetAnchorMax(from->AnchorMax());
        to->SetOffsetMin(from->OffsetMin());
        to->SetOffsetMax(from->OffsetMax());
        to->SetLocalPosition(from->LocalPosition());
    }

    if (_label) {
        _label->font = text->font;
        _label->fontSize = text->fontSize;
        platform::RectTransform* rect = _label->rectTransform();
        // The caption gets the width the arrow leaves free: a selector 200 wide with an arrow of
        // 40 gives 160.
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, parent->Width() - arrow->rectTransform()->Width());
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, parent->Height());
        _label->alignment = platform::TextAnchor::MiddleCenter;
    }

    if (_itemBackground) {
        _itemBackground->sprite = pullButton->sprite;
        _itemBackground->type = platform::Image::Type::Sliced;
    }
    // The same h + 1 as in listHeight; change one and the rows no longer fit the list's height.
    if (_itemRect) _itemRect->SetSizeWithCurrentAnchors(Axis::Vertical, h + 1.0f);
    if (_content) _content->SetSizeWithCurrentAnchors(Axis::Vertical, h + 1.0f);
    if (_itemLabel) {
        _itemLabel->color = pullText->color;
        // Rows take only their colour from pullText; font and size come from text, so they match
        // the caption.
        _itemLabel->font = text->font;
        _itemLabel->fontSize = text->fontSize;
        _itemLabel->alignment = platform::TextAnchor::MiddleCenter;
    }

    if (_template) {
        _template->sprite = pullBack->sprite;
        auto* mask = _template->GetComponent<platform::Mask>();
        if (mask == nullptr) mask = _template->gameObject()->AddComponent<platform::Mask>();
        // The image that clips the list is also its visible frame, so it has to stay drawn.
        mask->showMaskGraphic = true;
        _template->rectTransform()->SetSizeWithCurrentAnchors(Axis::Vertical, listHeight);
    }

    if (_dropdown) {
        platform::Ref<DropdownComponent> self(this);
        // The listener looks up _onChange at each change, so SetEvents may be called before or
        // after Initialize. The index is ignored, as the callback gets the caption's text.
        _dropdown->onValueChanged.AddListener([self](int) {
            if (!self || !self->_onChange) return;
            // The callback may re-enter the drop-down or replace itself: run a copy.
            OnChange onChange = self->_onChange;
            onChange(self->GetOption());
        });
    }
    // Applied at once, so the new background does not stay visible until the first Update.
    ShowListBackground();
}

void DropdownComponent::ClearOption() {
    if (_dropdown) _dropdown->ClearOptions();
}

void DropdownComponent::AddOption(const std::string& option) {
    if (_dropdown) _dropdown->AddOption(option);
}

void DropdownComponent::SetOption(int id) {
    if (_dropdown) _dropdown->SetValue(id);
}

// Without a caption label the answer is an empty string.
std::string DropdownComponent::GetOption() const {
    return _label ? _label->text() : std::string();
}

void DropdownComponent::Update() {
    ShowListBackground();
}

void DropdownComponent::ShowListBackground() {
    if (!_background || !_dropdown) return;
    bool open = _dropdown->IsExpanded();
    _background->gameObject()->SetActive(open);
    if (open) _background->color.a = _dropdown->ListAlpha();
    // A root canvas has nothing above it to outrank. A nested one goes one step over its root
    // while open, for example 11 over 10, and returns to its normal order when the override is
    // cleared.
    if (_layer && !_layer->IsRootCanvas()) {
        _layer->overrideSorting = open;
        if (open) _layer->sortingOrder = _layer->RootCanvas()->sortingOrder + 1;
    }
}

PLATFORM_REGISTER_COMPONENT(DropdownComponent, "DropdownComponent") {
    // Only the template's own widgets are registered; the drop-down, background and canvas are
    // found or made in Initialize.
    type.Field("_label", &DropdownComponent::_label)
        .Field("_arrow", &DropdownComponent::_arrow)
        .Field("_template", &DropdownComponent::_template)
        .Field("_itemBackground", &DropdownComponent::_itemBackground)
        .Field("_itemLabel", &DropdownComponent::_itemLabel)
        .Field("_itemCheck", &DropdownComponent::_itemCheck)
        .Field("_itemRect", &DropdownComponent::_itemRect)
        .Field("_itemToggle", &DropdownComponent::_itemToggle)
        .Field("_content", &DropdownComponent::_content);
}

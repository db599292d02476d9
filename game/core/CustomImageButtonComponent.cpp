/*
 * Turns pointer events on a background image into a press-and-release click. A press darkens the
 * image and sets _down; a release or an exit acts only while _down is set and clears it, so
 * dragging off the image cancels the click. The two concrete constructors install the hooks as
 * their last step.
 */
#include "game/core/CustomImageButtonComponent.h"

#include "game/core/ComponentUtil.h"
#include "game/core/MultiText.h"
#include "platform/ui/EventTrigger.h"

CustomImageButtonComponent::CustomImageButtonComponent(platform::RectTransform* btn, platform::Image* back)
    : _button(btn), _background(back), _self(std::make_shared<CustomImageButtonComponent*>(this)) {}

void CustomImageButtonComponent::SetupTrigger() {
    if (!_background) return;
    platform::GameObject* o = _background->gameObject();
    auto* trigger = o->GetComponent<platform::EventTrigger>();
    if (trigger == nullptr) trigger = o->AddComponent<platform::EventTrigger>();
    // The handlers capture a weak_ptr to _self instead of `this`: once the wrapper's destruction
    // has released _self, lock() yields nothing and the event is dropped.
    std::weak_ptr<CustomImageButtonComponent*> self = _self;
    auto hook = [self](void (CustomImageButtonComponent::*handler)()) {
        return [self, handler](const platform::PointerEventData&) {
            if (auto alive = self.lock()) ((*alive)->*handler)();
        };
    };
    trigger->AddEntry(platform::PointerEventType::PointerDown, hook(&CustomImageButtonComponent::OnDown));
    trigger->AddEntry(platform::PointerEventType::PointerUp, hook(&CustomImageButtonComponent::OnUp));
    trigger->AddEntry(platform::PointerEventType::PointerExit, hook(&CustomImageButtonComponent::OnExit));
}

void CustomImageButtonComponent::SetActive(bool flg) {
    if (_button) _button->gameObject()->SetActive(flg);
}

bool CustomImageButtonComponent::IsActive() const {
    return _button && _button->gameObject()->ActiveSelf();
}

void CustomImageButtonComponent::OnDown() {
    if (_background) _background->color = ComponentUtil::DarkColor();
    _down = true;
}

void CustomImageButtonComponent::OnUp() {
    // A release counts only after a press that is still held: the sequence down, exit, up runs no
    // action.
    if (!_down) return;
    if (_background) _background->color = ComponentUtil::NormalColor();
    // Cleared before the action runs, because no member may be touched afterwards.
    _down = false;
    // The action may destroy this wrapper (a tab switching screens): run a copy.
    if (Action action = _onClick) action();
}

void CustomImageButtonComponent::OnExit() {
    if (!_down) return;
    if (_background) _background->color = ComponentUtil::NormalColor();
    _down = false;
}

ImageButtonComponent::ImageButtonComponent(platform::RectTransform* btn, platform::Image* back,
                                           platform::Text* label, const std::string& text)
    : CustomImageButtonComponent(btn, back), _label(label) {
    if (label != nullptr) {
        // A label lying over the background would otherwise take the pointer events meant for it.
        label->raycastTarget = false;
        if (MultiText* multi = MultiText::Add(label, true)) multi->SetText(text);
    }
    SetupTrigger();
}

ImageButtonImgComponent::ImageButtonImgComponent(platform::RectTransform* btn, platform::Image* back)
    : CustomImageButtonComponent(btn, back) {
    SetupTrigger();
}

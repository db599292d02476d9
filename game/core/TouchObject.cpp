/*
 * Feeds one press state machine from two sources: event trigger entries, and polling in Update.
 * OnDown arms the click and the hold timer, and OnUp fires the click if it is still armed. Update
 * cancels both when the pointer strays, or turns a long hold into the long-press action.
 */
#include "game/core/TouchObject.h"

#include "platform/object/Time.h"
#include "platform/ui/EventTrigger.h"

void TouchObject::Awake() {
    _image = GetComponent<platform::Image>();
    auto* trigger = GetComponent<platform::EventTrigger>();
    if (trigger == nullptr) trigger = gameObject()->AddComponent<platform::EventTrigger>();
    // The handlers test this reference on each event instead of capturing a bare this.
    platform::Ref<TouchObject> self(this);
    trigger->AddEntry(platform::PointerEventType::PointerDown, [self](const platform::PointerEventData&) {
        if (self) self->OnDown();
    });
    trigger->AddEntry(platform::PointerEventType::PointerUp, [self](const platform::PointerEventData&) {
        if (self) self->OnUp();
    });
}

void TouchObject::SetEvents(OnEvent onClick, OnEvent onDown) {
    _onClick = std::move(onClick);
    _onDown = std::move(onDown);
}

void TouchObject::SetEvents2(OnEvent onEnter, OnEvent onLeave, OnEvent onMouseDown, OnEvent onUp) {
    _onEnter = std::move(onEnter);
    _onLeave = std::move(onLeave);
    _onMouseDown = std::move(onMouseDown);
    _onUp = std::move(onUp);
}

void TouchObject::SetColor(platform::Color color) {
    if (_image) _image->color = color;
}

platform::RectTransform* TouchObject::GetRectTransform() const { return _image ? _image->rectTransform() : nullptr; }

void TouchObject::SetRaycastTarget(bool raycastTarget) {
    if (_image) _image->raycastTarget = raycastTarget;
}

// Afterwards presses can come only from the polling in Update, which needs an image that is not a
// raycast target.
void TouchObject::RemoveEventTrigger() {
    if (auto* trigger = GetComponent<platform::EventTrigger>()) trigger->ClearEntries();
}

bool TouchObject::IsTouch(platform::Vector2 pos) const {
    platform::RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !rect->ContainsScreenPoint(pos)) return false;
    return !_parentRect || _parentRect->ContainsScreenPoint(pos);
}

void TouchObject::OnDown() {
    _down = true;
    _click = true;
    platform::Vector2 p = platform::Input::MousePosition();
    _mouseDownPosition = platform::Vector3{p.x, p.y, 0};
    if (_onMouseDown) _onMouseDown();
}

void TouchObject::OnUp() {
    _down = false;
    _downTime = 0.0f;
    if (_onUp) _onUp();
    // One click per press: a release whose press this object never saw
    // (made on a dialog above it, say) is no click.
    const bool click = _click;
    // Cleared before _onClick runs, so the handler already sees IsClick() as false.
    _click = false;
    if (click && _onClick) _onClick();
}

float TouchObject::SqrDistanceFromPress() const {
    platform::Vector2 p = platform::Input::MousePosition();
    return (platform::Vector3{p.x, p.y, 0} - _mouseDownPosition).SqrMagnitude();
}

void TouchObject::Update() {
    platform::Vector2 pointer = platform::Input::MousePosition();
    // Polling covers only images that are no raycast target; the others are left to the trigger
    // entries, so one press is not handled twice.
    if (!_touchLock && _image && !_image->raycastTarget) {
        if (platform::Input::GetMouseButtonDown(0) && IsTouch(pointer)) OnDown();
        if (platform::Input::GetMouseButtonUp(0) && IsTouch(pointer)) OnUp();
    }
    if (!_touchLock && platform::Input::GetMouseButton(0)) {
        // The distance is squared, so the limit is 10 units: an offset of (6, 8) gives exactly 100
        // and still counts as near, while (8, 8) gives 128 and counts as left. One of the two
        // callbacks runs on every frame of the hold, not once per crossing.
        if (SqrDistanceFromPress() > 100.0f || !IsTouch(pointer)) {
            if (_onLeave) _onLeave();
        } else if (_onEnter) {
            _onEnter();
        }
    }
    if (_down) {
        // Straying too far drops the click as well as the long press, so a drag that starts here
        // selects nothing.
        if (SqrDistanceFromPress() > 100.0f) {
            _down = false;
            _click = false;
            _downTime = 0.0f;
            return;
        }
        _downTime += platform::Time::DeltaTime();
        // With the click flag cleared here, the later release still runs _onUp but not _onClick.
        if (_downTime > 0.5f) {
            if (_onDown) _onDown();
            _down = false;
            _click = false;
            _downTime = 0.0f;
        }
    }
}

PLATFORM_REGISTER_COMPONENT(TouchObject, "TouchObject") { type.Field("_parentRect", &TouchObject::_parentRect); }

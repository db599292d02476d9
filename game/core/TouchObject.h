/*
 * Keeps the state of one press and the callbacks it can lead to. A press can end as a click or as
 * a long press, never both, and moving away cancels the two. The image is looked up in Awake, so
 * the colour and raycast setters have no effect before that.
 */
#pragma once
// Turns pointer input on an image into click, long-press, press, release,
// enter and leave callbacks, optionally only inside a parent rectangle (for
// elements inside scroll views).
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class TouchObject : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TouchObject);

public:
    using OnEvent = std::function<void()>;

    // Here onDown is the long-press action, run after more than 0.5 s; the immediate one is
    // onMouseDown below.
    void SetEvents(OnEvent onClick, OnEvent onDown);
    void SetEvents2(OnEvent onEnter, OnEvent onLeave, OnEvent onMouseDown, OnEvent onUp);
    void SetParentRect(platform::RectTransform* rect) { _parentRect = rect; }
    // Holds back polled presses and enter/leave callbacks; trigger events and a running hold timer
    // go on.
    void SetLock(bool flg) { _touchLock = flg; }
    void SetColor(platform::Color color);
    platform::RectTransform* GetRectTransform() const;
    void SetRaycastTarget(bool raycastTarget);
    void RemoveEventTrigger();
    bool IsTouch(const platform::Touch& touch) const { return IsTouch(touch.position); }
    bool IsTouch(platform::Vector2 pos) const;

    bool IsDown() const { return _down; }
    bool IsClick() const { return _click; }
    float DownTime() const { return _downTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnDown();
    void OnUp();
    float SqrDistanceFromPress() const;

    platform::Ref<platform::RectTransform> _parentRect;
    platform::Ref<platform::Image> _image;
    bool _down = false;
    bool _click = false;
    float _downTime = 0.0f;
    OnEvent _onClick, _onDown, _onUp, _onEnter, _onLeave, _onMouseDown;
    platform::Vector3 _mouseDownPosition;
    bool _touchLock = false;
};

/*
 * Loads the effect template once in Awake, then adds a new instance under this object at the
 * pointer for each fresh press of button 0.
 */
#include "game/core/TouchEffectUIBridge.h"

#include "platform/asset/Resources.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

void TouchEffectUIBridge::Awake() {
    _prefabTouchEffect = platform::Resources::Load<platform::Template>(PrefabPath);
}

void TouchEffectUIBridge::Update() {
    // GetMouseButtonDown is true only in the frame of the press, so holding the button adds no
    // further effects.
    if (!_prefabTouchEffect || !platform::Input::GetMouseButtonDown(0)) return;
    platform::GameObject* effect = platform::Instantiate(_prefabTouchEffect, gameObject());
    if (effect == nullptr) return;
    platform::Vector2 p = platform::Input::MousePosition();
    platform::Vector3 at{p.x, p.y, 0};
    // UI world space is screen pixels, so the pointer's position is the effect's.
    if (auto* rect = dynamic_cast<platform::RectTransform*>(effect->transform()))
        rect->SetPosition(at);
    else
        effect->transform()->SetPosition(at);
}

PLATFORM_REGISTER_COMPONENT(TouchEffectUIBridge, "TouchEffectUIBridge") {}

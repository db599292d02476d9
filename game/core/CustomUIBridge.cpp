/*
 * Builds a layout from a prefab and prepares its root for display. The full-screen bridge builds
 * under its own canvas and then adjusts the canvas scaler; the panel bridge expects _ui to be
 * filled before its Setup, as InstantiateRow does, and afterwards moves and measures the layout
 * through _root. Missing pieces are skipped: without a root, position and size read as zero and
 * moves do nothing.
 */
#include "game/core/CustomUIBridge.h"

#include "game/core/InitializeSystem.h"
#include "game/core/SafeArea.h"
#include "platform/ui/UILayout.h"

void CustomUIBridge::Setup() {
    if (!_canvas) return;
    _ui = platform::UILayout::Build(_prefab, _canvas->gameObject());
    if (!_ui) return;
    if (auto* root = dynamic_cast<platform::RectTransform*>(_ui->transform())) root->Stretch();
    // A layout without a "SafeArea" fits itself (the battle HUD does).
    platform::GameObject* safeObject = _ui->Find("SafeArea");
    if (platform::RectTransform* safe = safeObject != nullptr ? safeObject->GetComponent<platform::RectTransform>() : nullptr) {
        safe->Stretch();
        safe->gameObject()->AddComponent<SafeArea::SafeAreaAdjuster>();
    }
    // Scale and Tablet are read once, at this call, so they have to hold their final values before
    // a screen wakes; this code does not pass on later changes.
    if (auto* scaler = _canvas->GetComponent<platform::CanvasScaler>()) {
        scaler->scaleFactor = InitializeSystem::Scale;
        if (InitializeSystem::Tablet) scaler->matchWidthOrHeight = 1.0f;
    }
}

void CustomPUIBridge::Setup(platform::RectTransform*) {
    _root = platform::UILayout::FindRect(_ui.get(), "SafeArea");
    if (_root) _root->SetLocalPosition(platform::Vector3{0, 0, 0});
}

void CustomPUIBridge::Destroy() { platform::Object::Destroy(_ui); }

void CustomPUIBridge::SetPosition(platform::Vector2 pos) {
    if (_root) _root->SetLocalPosition(platform::Vector3{pos.x, pos.y, 0});
}

platform::Vector2 CustomPUIBridge::GetPosition() const {
    if (!_root) return {};
    platform::Vector3 p = _root->LocalPosition();
    return platform::Vector2{p.x, p.y};
}

float CustomPUIBridge::GetWidth() const { return _root ? _root->SizeDelta().x : 0.0f; }
float CustomPUIBridge::GetHeight() const { return _root ? _root->SizeDelta().y : 0.0f; }

PLATFORM_REGISTER_COMPONENT(CustomUIBridge, "CustomUIBridge") {
    type.Field("_canvas", &CustomUIBridge::_canvas).Field("_prefab", &CustomUIBridge::_prefab);
}

PLATFORM_REGISTER_COMPONENT(CustomPUIBridge, "CustomPUIBridge") { type.Field("_prefab", &CustomPUIBridge::_prefab); }

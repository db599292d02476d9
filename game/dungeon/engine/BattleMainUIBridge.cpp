/*
 * Loads the dungeon HUD, fits it to the screen in Awake and switches its message parts on and off.
 * The references come from the fields registered at the end, and the methods pass over those that
 * are unset. The move mode is just stored for others to read.
 */
#include "game/dungeon/engine/BattleMainUIBridge.h"

#include "game/core/InitializeSystem.h"
#include "game/core/SafeArea.h"
#include "game/scenario/MessageWindow.h"
#include "platform/ui/Canvas.h"

void BattleMainUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<BattleMainUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<BattleMainUIBridge>(PrefabPath, std::move(onComplete));
}

void BattleMainUIBridge::Awake() {
    // The scale is applied before the safe area is checked, so a layout without a safe area is
    // still scaled.
    if (auto* scaler = GetComponent<platform::CanvasScaler>()) {
        scaler->scaleFactor = InitializeSystem::Scale;
        if (InitializeSystem::Tablet) scaler->matchWidthOrHeight = 1.0f;
    }
    if (!_safeArea) return;
    _safeArea->Stretch();
    _safeArea->gameObject()->AddComponent<SafeArea::SafeAreaAdjuster>();
}

void BattleMainUIBridge::SetViewMessage(bool flag) {
    if (_messageWindow) _messageWindow->gameObject()->SetActive(flag);
    // The link works one way: showing the panel again does not bring the skip button back, which
    // needs its own SetViewSkip(true). Hiding reaches the button even when no panel is set.
    if (!flag) SetViewSkip(false);
}

void BattleMainUIBridge::SetViewSkip(bool flag) {
    if (_btnSkip) _btnSkip->gameObject()->SetActive(flag);
}

// The pads of the two modes come with the pad layout; the mode itself is
// what the input controller's hold threshold reads.
void BattleMainUIBridge::SetMoveMode(MoveMode mode) { _mode = mode; }

PLATFORM_REGISTER_COMPONENT(BattleMainUIBridge, "BattleMainUIBridge") {
    type.Field("_safeArea", &BattleMainUIBridge::_safeArea)
        .Field("_window", &BattleMainUIBridge::_window)
        .Field("_messageWindow", &BattleMainUIBridge::_messageWindow)
        .Field("_txtMessage", &BattleMainUIBridge::_txtMessage)
        .Field("_nameLabel", &BattleMainUIBridge::_nameLabel)
        .Field("_txtNameLabel", &BattleMainUIBridge::_txtNameLabel)
        .Field("_locateMessage", &BattleMainUIBridge::_locateMessage)
        .Field("_btnSkip", &BattleMainUIBridge::_btnSkip)
        .Field("_btnLog", &BattleMainUIBridge::_btnLog);
}

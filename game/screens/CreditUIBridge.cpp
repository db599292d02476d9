/*
 * Creates the credits screen from its prefab; Awake runs Setup before it searches UI(), adds the
 * full-screen scaling to the picture if there is one, and looks up the close button.
 */
#include "game/screens/CreditUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SafeArea.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(CreditUIBridge, "CreditUIBridge") { type.Base<CustomUIBridge>(); }

void CreditUIBridge::Instantiate(std::function<void(CreditUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<CreditUIBridge>(PrefabPath, std::move(onComplete));
}

void CreditUIBridge::Awake() {
    Setup();
    if (platform::GameObject* image = platform::UILayout::FindObject(UI(), "SafeArea/image"))
        image->AddComponent<FullScreenScale>();
    CloseBtn = platform::UILayout::Find<platform::Button>(UI(), "CloseButton");
}

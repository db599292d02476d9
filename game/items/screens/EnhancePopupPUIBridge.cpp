/*
 * Loads the row prefab as a template and makes rows from it, each of which finds its own slot
 * frames in Setup.
 */
#include "game/items/screens/EnhancePopupPUIBridge.h"

PLATFORM_REGISTER_COMPONENT(EnhancePopupPUIBridge, "EnhancePopupPUIBridge") { type.Base<CustomPUIBridge>(); }

void EnhancePopupPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        // Answers with null when there is no loader, since a popup waiting for its row template
        // would otherwise never report back.
        onComplete(nullptr);
    }
}

EnhancePopupPUIBridge* EnhancePopupPUIBridge::Instantiate(platform::GameObject* parent,
                                                  const std::shared_ptr<platform::Template>& rowTemplate,
                                                  platform::RectTransform* parentRect) {
    return InstantiateRow<EnhancePopupPUIBridge>(parent, rowTemplate, parentRect);
}

void EnhancePopupPUIBridge::Setup(platform::RectTransform* parentRect) {
    CustomPUIBridge::Setup(parentRect);
    // The base Setup runs first, then the frames are collected under this path.
    BuildFrames("SafeArea/EnhancePopPUI/Item/ItemFrame");
}

/*
 * Loads the row template, creates rows from it and sets up each row's item frames.
 */
#include "game/items/screens/ItemListPUIBridge.h"

PLATFORM_REGISTER_COMPONENT(ItemListPUIBridge, "ItemListPUIBridge") { type.Base<CustomPUIBridge>(); }

void ItemListPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        // Without a loader the callback gets null at once, so a caller waiting for the template
        // can still go on.
        onComplete(nullptr);
    }
}

ItemListPUIBridge* ItemListPUIBridge::Instantiate(platform::GameObject* parent,
                                                  const std::shared_ptr<platform::Template>& rowTemplate,
                                                  platform::RectTransform* parentRect) {
    return InstantiateRow<ItemListPUIBridge>(parent, rowTemplate, parentRect);
}

void ItemListPUIBridge::Setup(platform::RectTransform* parentRect) {
    // The base setup runs first; the frames are then built from this row's own path.
    CustomPUIBridge::Setup(parentRect);
    BuildFrames("SafeArea/ItemListPUI/Item/ItemFrame");
}

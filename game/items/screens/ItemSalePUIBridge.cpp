/*
 * Loads the sale list's row template and creates rows from it; the slot handling itself comes from
 * ItemRowBridge.
 */
#include "game/items/screens/ItemSalePUIBridge.h"

PLATFORM_REGISTER_COMPONENT(ItemSalePUIBridge, "ItemSalePUIBridge") { type.Base<CustomPUIBridge>(); }

void ItemSalePUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        // Without a loader the callback still gets an answer, a null template, so the caller is
        // not left waiting.
        onComplete(nullptr);
    }
}

ItemSalePUIBridge* ItemSalePUIBridge::Instantiate(platform::GameObject* parent,
                                                  const std::shared_ptr<platform::Template>& rowTemplate,
                                                  platform::RectTransform* parentRect) {
    return InstantiateRow<ItemSalePUIBridge>(parent, rowTemplate, parentRect);
}

void ItemSalePUIBridge::Setup(platform::RectTransform* parentRect) {
    CustomPUIBridge::Setup(parentRect);
    // The stem gets the slot number and a slash, from "ItemFrame1/" to "ItemFrame5/". It needs
    // _ui, so it comes after the base Setup.
    BuildFrames("SafeArea/ItemSalePUI/Item/ItemFrame");
}

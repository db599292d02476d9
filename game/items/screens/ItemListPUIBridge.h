/*
 * Declares a list row whose slot handling comes from ItemRowBridge, with EnhanceItemFrameComponent
 * as the type of each slot's frame.
 */
#pragma once
// One row of the item list: five slots with selected, lock and level marks.
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/items/screens/EnhanceItemFrameComponent.h"
#include "game/items/screens/ItemRowBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"

class ItemListPUIBridge : public ItemRowBridge<EnhanceItemFrameComponent> {
    PLATFORM_REGISTRABLE(ItemListPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemListPUI";

    // Fetches the template for the rows. A caller keeps the result and hands it to Instantiate for
    // each row, as ItemListUIBridge does through its lists.
    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static ItemListPUIBridge* Instantiate(platform::GameObject* parent,
                                          const std::shared_ptr<platform::Template>& rowTemplate,
                                          platform::RectTransform* parentRect);
    void Setup(platform::RectTransform* parentRect) override;
};

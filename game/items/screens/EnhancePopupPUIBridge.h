/*
 * Ties the shared row code of ItemRowBridge to the slot type EnhanceItemFrameComponent and to one
 * prefab. Load fetches the template once, and Instantiate then makes as many rows from it as a
 * list needs. Setup is overridden to build the slot frames from this prefab's layout.
 */
#pragma once
// One row of the enhancement choice popups: five slots with selected, lock
// and level marks.
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/items/screens/EnhanceItemFrameComponent.h"
#include "game/items/screens/ItemRowBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"

class EnhancePopupPUIBridge : public ItemRowBridge<EnhanceItemFrameComponent> {
    PLATFORM_REGISTRABLE(EnhancePopupPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/EnhancePopupPUI";

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static EnhancePopupPUIBridge* Instantiate(platform::GameObject* parent,
                                              const std::shared_ptr<platform::Template>& rowTemplate,
                                              platform::RectTransform* parentRect);
    void Setup(platform::RectTransform* parentRect) override;
};

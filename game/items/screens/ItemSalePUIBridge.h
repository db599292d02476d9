#pragma once
// One row of the sale list: five slots with the numbered selection badge,
// the lock mark and the level badge.
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/items/screens/ItemRowBridge.h"
#include "game/items/screens/ItemSalePUIFrameComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"

class ItemSalePUIBridge : public ItemRowBridge<ItemSalePUIFrameComponent> {
    PLATFORM_REGISTRABLE(ItemSalePUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemSalePUI";

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static ItemSalePUIBridge* Instantiate(platform::GameObject* parent,
                                          const std::shared_ptr<platform::Template>& rowTemplate,
                                          platform::RectTransform* parentRect);
    void Setup(platform::RectTransform* parentRect) override;
};

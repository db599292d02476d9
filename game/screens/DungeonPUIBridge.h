#pragma once
// One row of the stage selection; a click picks its dungeon.
#include <memory>

#include "game/screens/DungeonRowPUIBridge.h"
#include "platform/asset/ComponentRegistry.h"

class DungeonPUIBridge : public DungeonRowPUIBridge {
    PLATFORM_REGISTRABLE(DungeonPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/DungeonPUI";

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
        LoadRow(PrefabPath, std::move(onComplete));
    }
    // The row's layout goes under parent (the list content); its touches
    // count inside parentRect only. None for a template without a row.
    static DungeonPUIBridge* Instantiate(platform::GameObject* parent, const std::shared_ptr<platform::Template>& rowTemplate,
                                         platform::RectTransform* parentRect) {
        return InstantiateRow<DungeonPUIBridge>(parent, rowTemplate, parentRect);
    }

    void Setup(platform::RectTransform* parentRect) override { SetupRow(parentRect, "SafeArea/DungeonPUI/Panel/"); }
};

#pragma once
// One row of the ranking list; a click opens the dungeon's ranking.
#include <memory>

#include "game/screens/DungeonRowPUIBridge.h"
#include "platform/asset/ComponentRegistry.h"

class RankingListPUIBridge : public DungeonRowPUIBridge {
    PLATFORM_REGISTRABLE(RankingListPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/RankingListPUI";

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
        LoadRow(PrefabPath, std::move(onComplete));
    }
    // The row's layout goes under parent (the list content); its touches
    // count inside parentRect only. None for a template without a row.
    static RankingListPUIBridge* Instantiate(platform::GameObject* parent,
                                             const std::shared_ptr<platform::Template>& rowTemplate,
                                             platform::RectTransform* parentRect) {
        return InstantiateRow<RankingListPUIBridge>(parent, rowTemplate, parentRect);
    }

    void Setup(platform::RectTransform* parentRect) override;
    void Normal() { Restore(); }
    void Dark() { Darken(); }
    void OnClick() { Click(); }
};

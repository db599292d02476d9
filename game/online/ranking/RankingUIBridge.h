#pragma once
// The ranking view: the dungeon's name, the total / monthly / last-month tab
// strip and a scrolling list with one row per ranked player, in the order
// the service sent them.
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/ScrollViewComponent.h"
#include "game/online/ranking/RankingTab.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

class RankingPUIBridge;
class ResponseGetRankingData;

class RankingUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(RankingUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/RankingUI";

    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<RankingUIBridge> onComplete);
    void SetEvents(RankingTab::Action onTotal, RankingTab::Action onMonthly, RankingTab::Action onLast);
    void SetDungeonTitle(const std::string& title);
    // Replaces the rows a frame later.
    platform::Routine SetRankingData(std::shared_ptr<ResponseGetRankingData> rankingData);

    ~RankingUIBridge() override;

    std::unique_ptr<::RankingTab> RankingTab;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    platform::Ref<platform::Text> DungeonTitle;
    const std::vector<RankingPUIBridge*>& Rows() const { return _puiPanel; }

protected:
    void Awake() override;

private:
    std::vector<RankingPUIBridge*> _puiPanel;
    std::shared_ptr<platform::Template> _prefabPUI;
    float _scrollSizeY = 0;
};

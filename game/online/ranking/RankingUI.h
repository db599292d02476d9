#pragma once
// A second ranking display: a horizontal strip of dungeon tiles over a list
// of player rows. No scene of the game opens it; it is made from its
// template. Its controls are assigned in the template.
#include <functional>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/ScrollViewUI.h"
#include "game/online/ranking/DungeonPanelBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

class PlayerPanelBridge;
class RankingDataResponse;

class RankingUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(RankingUI);

public:
    static constexpr const char* PrefabPath = "Prefab/RankingUI";

    static void Instantiate(std::function<void(RankingUI*)> onComplete);
    platform::Routine AddRankingData(RankingDataResponse response);
    platform::Routine AddDungeonData(int dungeonId, DungeonPanelBridge::OnClick onClick);
    void ClearPlayerPanels();
    void AlignmentPlayerPanel();
    void AlignmentDungeonPanel();
    void SetDungeonTitle(const std::string& title);
    void SetRankType(const std::string& type);

    const std::vector<PlayerPanelBridge*>& PlayerPanels() const { return _listPlayerPanels; }
    const std::vector<DungeonPanelBridge*>& DungeonPanels() const { return _listDungeonPanels; }
    ScrollViewUI* DungeonView() const { return _dungeonView.get(); }
    platform::Text* DungeonName() const { return _dungeonName.get(); }
    platform::Text* RankType() const { return _rankType.get(); }

private:
    platform::Ref<platform::Text> _rankType, _dungeonName;
    platform::Ref<ScrollViewUI> _rankingView, _dungeonView;
    std::vector<PlayerPanelBridge*> _listPlayerPanels;
    std::vector<DungeonPanelBridge*> _listDungeonPanels;
};

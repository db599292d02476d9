#pragma once
// The ranking list: the story and extra tabs over a scrolling list of the
// dungeons the player may look up, newest first. A row opens that dungeon's
// ranking view.
#include <memory>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/ScrollViewComponent.h"
#include "game/screens/DungeonTab.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"

class DungeonJsonData;
class RankingListPUIBridge;
class ResponseGetClearDungeonList;

class RankingListUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(RankingListUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/RankingListUI";

    // Passes the screen on once its row template has loaded too.
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<RankingListUIBridge> onComplete);
    // Keeps the clear data and shows the story list without its sound.
    void SetClearData(std::shared_ptr<ResponseGetClearDungeonList> clearData);
    void OnClickStory();
    void OnClickExtra();

    ~RankingListUIBridge() override;

    std::unique_ptr<::DungeonTab> DungeonTab;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    const std::vector<RankingListPUIBridge*>& Rows() const { return _puiPanel; }
    // A row has requested the ranking view; no other row reacts from then on.
    bool Requested() const { return _next; }

protected:
    void Awake() override;

private:
    void BuildList(bool extra);
    void Open(const std::shared_ptr<DungeonJsonData>& dungeon, bool extra);

    std::shared_ptr<ResponseGetClearDungeonList> _clearData;
    std::vector<RankingListPUIBridge*> _puiPanel;
    std::shared_ptr<platform::Template> _prefabPUI;
    bool _next = false;
    float _scrollSizeY = 0;
};

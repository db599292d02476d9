#pragma once
// The stage selection screen: the story and extra tabs over a scrolling
// list of dungeon rows, newest first. Picking a row starts the carry-in
// scene for that dungeon.
#include <memory>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/ScrollViewComponent.h"
#include "game/screens/DungeonTab.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"

class DungeonJsonData;
class DungeonPUIBridge;
class ResponseGetClearDungeonList;

class DungeonUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(DungeonUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/DungeonUI";

    // Passes the screen on once its row template has loaded too.
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<DungeonUIBridge> onComplete);
    // Keeps the clear data and shows the story list.
    void SetClearData(std::shared_ptr<ResponseGetClearDungeonList> clearData);
    void OnClickStory();
    void OnClickExtra();
    // Picks count only once the scene has checked the player's stock.
    void SetPickable(bool flg) { _pickable = flg; }

    ~DungeonUIBridge() override;

    std::unique_ptr<::DungeonTab> DungeonTab;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    const std::vector<DungeonPUIBridge*>& Rows() const { return _puiPanel; }
    bool Picked() const { return _next; }

protected:
    void Awake() override;

private:
    // Builds the rows of the dungeons the filter admits, last master entry first.
    void BuildList(bool extra);
    void Pick(const std::shared_ptr<DungeonJsonData>& dungeon, bool extra);

    std::shared_ptr<ResponseGetClearDungeonList> _clearData;
    std::vector<DungeonPUIBridge*> _puiPanel;
    std::shared_ptr<platform::Template> _rowTemplate;
    bool _next = false;
    bool _pickable = false;
    float _scrollSizeY = 0;
};

#pragma once
// The result panel shown over the dungeon at the end of a run: it drops in
// from above over a darkening background with the sentence about the run,
// this run's and the best record, the player's stand image in the run's
// colour, the items the run ended with by tab, a confirm and a share button.
// Its bag button opens the item page over it, where the player changes what
// goes into the next run or sells what was found.
#include <functional>
#include <vector>

#include "game/core/CustomUIBridge.h"
#include "game/core/FunctionCurve.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CustomItemPanel;
class ItemBringBridge;
class ItemData;
class ItemFrameComponent;
class RequestUploadDungeonScore;

class ResultUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ResultUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ResultUI";
    static constexpr int FrameCount = 8;
    enum class Tab { Equip, Skill, Item };

    static void Instantiate(std::function<void(ResultUIBridge*)> onComplete);
    // Fills the screen for the run and ends a frame later; onFinish runs on every confirm press.
    platform::Routine Execute(bool clear, const RequestUploadDungeonScore& result, std::function<void()> onFinish);
    void Equip() { ShowTab(Tab::Equip); }
    void Skill() { ShowTab(Tab::Skill); }
    void Item() { ShowTab(Tab::Item); }
    Tab CurrentTab() const { return _tab; }

    platform::Text* DungeonName() const { return _dungeonName.get(); }
    platform::Text* Message() const { return _message.get(); }
    platform::RectTransform* NowRecord() const { return _nowRecord.get(); }
    platform::RectTransform* NewRecord() const { return _newRecord.get(); }
    platform::Text* BestScore() const { return _bestScore.get(); }
    platform::Text* NewScore() const { return _newScore.get(); }
    platform::Text* NowScore() const { return _nowScore.get(); }
    platform::Button* DecideBtn() const { return _decideBtn.get(); }
    platform::Button* TwitterMiniBtn() const { return _twitterMiniBtn.get(); }
    platform::Button* ItemBagBtn() const { return _itemBagBtn.get(); }
    // The item page, hidden until the bag button shows it; none until it has loaded.
    ItemBringBridge* ItemBring() const;
    platform::RectTransform* Locate() const { return _locate.get(); }
    platform::Image* BackBG() const { return _backBG.get(); }
    const std::vector<ItemFrameComponent*>& ItemFrames() const { return _itemFrames; }
    // The items shown in the cells, in cell order.
    std::vector<std::shared_ptr<ItemData>> ShownItems() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowTab(Tab tab, bool sound = true);
    void ClearCells();
    void ApplyCurves();
    // Loads the item page under the screen and fills it from the owned items.
    void LoadItemBring();
    platform::Routine InitItemBring();

    platform::Ref<platform::Image> _backBG;
    platform::Ref<platform::RectTransform> _locate;
    platform::Ref<platform::Text> _dungeonName, _message;
    platform::Ref<platform::RectTransform> _charaWdgt;
    platform::Ref<platform::RectTransform> _nowRecord, _newRecord;
    platform::Ref<platform::Text> _bestScore, _newScore, _nowScore;
    platform::Ref<platform::Button> _decideBtn, _twitterMiniBtn, _itemBagBtn;
    platform::Ref<ItemBringBridge> _itemBring;
    platform::Ref<platform::Button> _tabButtons[3];
    std::vector<ItemFrameComponent*> _itemFrames;
    std::vector<platform::Ref<CustomItemPanel>> _panels;
    FunctionCurve _alphaCurve, _moveCurve;
    Tab _tab = Tab::Equip;
};

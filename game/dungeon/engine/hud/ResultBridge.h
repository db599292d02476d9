#pragma once
// The result scene's screen: the dungeon's name, the previous and this
// run's record with the new-record mark, the places next to the player's in
// that dungeon's ranking, the items now in the stock, the bag button and
// the way back. Its controls are assigned in its template.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/ScrollViewUI.h"
#include "game/core/StateMachine.h"
#include "game/items/model/ItemStock.h"
#include "game/items/model/ScrollContentBody.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class RankingPanelBridge;

class ResultBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ResultBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/Result";
    static constexpr int ItemGridWidth = 180;
    using Action = std::function<void()>;
    enum class State : int { Idle = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Idle, MainUpdate)

    static void Instantiate(std::function<void(ResultBridge*)> onComplete);
    // Fills the screen from the items and the last score upload.
    platform::Routine Init(Action onBagClick, Action onBacktoHome,
                           std::vector<std::shared_ptr<ItemStock::Item>> items);
    void AlignmentRankingPanel();

    State CurrentState() const { return _stateMachine.Current(); }
    const std::vector<RankingPanelBridge*>& RankingPanels() const { return _rankingPanels; }
    const ScrollContentBody& ItemListContent() const { return _itemListContent; }
    platform::Text* DungeonName() const { return _dungeonName.get(); }
    platform::Text* LastRecord() const { return _lastRecord.get(); }
    platform::Text* NowRecord() const { return _nowRecord.get(); }
    platform::Text* NewRecord() const { return _newRecord.get(); }
    platform::Button* ButtonItemBag() const { return _buttonItemBag.get(); }
    platform::Button* ButtonBacktoHome() const { return _buttonBacktoHome.get(); }
    platform::RectTransform* ScrollRanking() const { return _scrollRanking.get(); }
    platform::Text* RankingText() const { return _rankingText.get(); }

protected:
    void Awake() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Idle();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(ResultBridge, Idle, MainUpdate)

    platform::Ref<platform::RectTransform> _rankingContent;
    platform::Ref<platform::Button> _buttonItemBag;
    platform::Ref<ScrollViewUI> _itemScroll;
    platform::Ref<platform::Text> _dungeonName, _lastRecord, _nowRecord, _newRecord;
    platform::Ref<platform::Button> _buttonBacktoHome;
    platform::Ref<platform::RectTransform> _scrollRanking;
    platform::Ref<platform::Text> _rankingText;
    ScrollContentBody _itemListContent;
    StateMachine<State> _stateMachine{State::Idle};
    std::vector<RankingPanelBridge*> _rankingPanels;
};

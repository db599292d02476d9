#pragma once
// The stone exchange screen: red, green and blue stones first, then the
// service's exchange items, each a row. A tap opens the count popup; a
// confirmed count is paid in rainbow stones (free ones first), the balance is
// fetched again and the exchange reported. A refused exchange ends there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/EnumNames.h"
#include "game/core/ScrollViewComponent.h"
#include "game/core/StateMachine.h"
#include "game/online/wire/StoneRecords.h"
#include "game/online/shop/ItemExchangePopupUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ItemExchangePUIBridge;

class ItemExchangeUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemExchangeUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemExchangeUI";
    enum class State : int { Idle = 0, Buy = 1, MainUpdate = 2 };
    CLASS_ENUM_NAMES(State, Idle, Buy, MainUpdate)
    using OnExchange = std::function<void(bool exchange, int count)>;

    // Passes the screen on once its row template and its popup exist too.
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemExchangeUIBridge> onComplete);
    // The three coloured-stone rows at the game's rates and one rainbow stone each.
    static std::vector<ExchangeItemDataResponse> ColorStoneRows();

    platform::Routine Initialize(std::shared_ptr<ResponseGetExchangeItemList> exchangeItemList, HomeUIBridge* homeUI);
    void OnClick(const ExchangeItemDataResponse& itemData);
    platform::Routine Exchange(std::string productName, std::string hasCount, int rate, int price,
                               int vezudovStoneCount, OnExchange onExchange);

    ~ItemExchangeUIBridge() override;

    State CurrentState() const { return _stateMachine.Current(); }
    const std::vector<ItemExchangePUIBridge*>& Rows() const { return _puiPanel; }
    ItemExchangePopupUIBridge* Popup() const { return _itemExchangePopupUI.get(); }

    std::unique_ptr<ScrollViewComponent> ScrollView;

protected:
    void Awake() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Idle();
    platform::Routine Buy();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(ItemExchangeUIBridge, Idle, Buy, MainUpdate)

    void LockRows(bool flg);

    std::shared_ptr<platform::Template> _prefabPUI;
    std::vector<ItemExchangePUIBridge*> _puiPanel;
    platform::Ref<HomeUIBridge> _homeUI;
    platform::Ref<ItemExchangePopupUIBridge> _itemExchangePopupUI;
    StateMachine<State> _stateMachine{State::Idle};
    ExchangeItemDataResponse _buySelect;
    float _scrollSizeY = 0;
};

/*
 * Drives each exchange through a small state machine that Update advances. The screen starts in
 * Idle, rests in MainUpdate once Initialize has built the buttons, and is in Buy from a tap until
 * the exchange ends. Callers create it with Instantiate and then run Initialize with the service's
 * items; the buttons do the rest through OnClick.
 */
#pragma once
// A second exchange screen over the same service operation: a column of
// product buttons (the coloured stones, then the service's items) and a
// slider panel for the amount. Each exchange is paid at its record's price,
// free rainbow stones first. No scene opens it.
#include <functional>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "game/online/shop/ExchangeSliderUI.h"
#include "game/online/shop/ProductButtonUI.h"
#include "game/online/wire/StoneRecords.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ExchangeStoneUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ExchangeStoneUI);

public:
    static constexpr const char* PrefabPath = "Prefab/ExchangeStoneUI";
    enum class State : int { Idle = 0, Buy = 1, MainUpdate = 2 };
    CLASS_ENUM_NAMES(State, Idle, Buy, MainUpdate)
    using OnExchange = ExchangeSliderUI::OnExchange;

    static void Instantiate(std::function<void(ExchangeStoneUI*)> onComplete);

    // Adds to the existing buttons without removing any, so a second run would list the products
    // twice.
    platform::Routine Initialize(std::vector<ExchangeItemDataResponse> items);
    void OnClick(const ExchangeItemDataResponse& itemData);
    // Shows the panel, waits for the player and hides it again. The callback gets (false, 0) on a
    // cancel or when there is no panel.
    platform::Routine Exchange(std::string productName, int hasCount, int rate, int price, int vezudovStoneCount,
                               OnExchange onExchange);
    void SetTitle(const std::string& title);
    void SetLabel(const std::string& label);
    // Also rewrites the stone label, replacing text given to SetLabel.
    void SetVezudovStoneCount(int count);
    void AlignmentPlayerPanel();

    State CurrentState() const { return _stateMachine.Current(); }
    const std::vector<ProductButtonUI*>& Buttons() const { return _listProductButtons; }
    ExchangeSliderUI* SliderPanel() const { return _exchangeSlider.get(); }
    platform::Text* StoneLabel() const { return _vezudovStoneLabel.get(); }

protected:
    void Awake() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Idle();
    platform::Routine Buy();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(ExchangeStoneUI, Idle, Buy, MainUpdate)

    platform::Ref<platform::Text> _title;
    platform::Ref<platform::Text> _vezudovStoneLabel;
    platform::Ref<ExchangeSliderUI> _exchangeSlider;
    platform::Ref<platform::RectTransform> _content;
    int _vezudovStoneCount = 0;
    // Kept in the order the buttons were created, which is also their order in the column.
    std::vector<ProductButtonUI*> _listProductButtons;
    // Written by OnClick just before the state changes, and read once at the start of Buy.
    ExchangeItemDataResponse _buySelect;
    StateMachine<State> _stateMachine{State::Idle};
};

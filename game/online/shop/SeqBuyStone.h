#pragma once
// The stone pack scene: the compact menu bar over the pack list. A tap on a
// pack buys it through the store behind a screen lock; an OK dialog says
// whether it was bought, and the balance in the menu bar is fetched again.
// The rows take taps only while no purchase runs or waits at the store.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/NetworkSystem.h"
#include "game/online/shop/ShopUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"


class SeqBuyStone : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqBuyStone);

public:
    enum class State : int { Init = 0, BuyStone10 = 1, BuyStone50 = 2, BuyStone100 = 3, MainUpdate = 4 };
    CLASS_ENUM_NAMES(State, Init, BuyStone10, BuyStone50, BuyStone100, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    ShopUIBridge* Screen() const { return _buyStoneUI.get(); }
    HomeUIBridge* HomeUI() const { return _homeUI.get(); }

    void OnBuyStone10() { OnBuy(State::BuyStone10); }
    void OnBuyStone50() { OnBuy(State::BuyStone50); }
    void OnBuyStone100() { OnBuy(State::BuyStone100); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine BuyStone10();
    platform::Routine BuyStone50();
    platform::Routine BuyStone100();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqBuyStone, Init, BuyStone10, BuyStone50, BuyStone100, MainUpdate)

    void OnBuy(State state);
    platform::Routine Buy(NetworkSystem::StoneType type);
    platform::Routine buyStone(NetworkSystem::StoneType type);

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<ShopUIBridge> _buyStoneUI;
    platform::Ref<HomeUIBridge> _homeUI;
};

#pragma once
// The shop menu scene, opened by the menu bar's shop button: the compact
// menu bar over the shop menu, whose two buttons lead to the stone packs and
// to the stone exchange. Only the first click after the set-up counts.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/shop/ShopMenuUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"


class SeqShop : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqShop);

public:
    enum class State : int { Init = 0, BuyStone = 1, ExchangeStone = 2, MainUpdate = 3 };
    CLASS_ENUM_NAMES(State, Init, BuyStone, ExchangeStone, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    ShopMenuUIBridge* Screen() const { return _shopMenuUI.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine BuyStone();
    platform::Routine ExchangeStone();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqShop, Init, BuyStone, ExchangeStone, MainUpdate)

    void OnButton(State next);

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<ShopMenuUIBridge> _shopMenuUI;
};

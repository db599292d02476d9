#pragma once
// The stone exchange scene: the compact menu bar over the exchange screen,
// built from the service's list of exchange items.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/shop/ItemExchangeUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"


class SeqExchangeStone : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqExchangeStone);

public:
    enum class State : int { Init = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    ItemExchangeUIBridge* Screen() const { return _itemExchangeUI.get(); }
    HomeUIBridge* HomeUI() const { return _homeUI.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqExchangeStone, Init, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<HomeUIBridge> _homeUI;
    platform::Ref<ItemExchangeUIBridge> _itemExchangeUI;
};

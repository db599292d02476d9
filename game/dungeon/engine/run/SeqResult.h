#pragma once
// The result scene: a finished run's records and ranking places from the
// end-of-run reports the network system holds, the stock, the carry-in
// screen on top behind the bag button, and the way back to the stage
// selection.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/dungeon/engine/hud/ResultBridge.h"
#include "game/items/screens/ItemBringBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"


class SeqResult : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqResult);

public:
    enum class State : int { Init = 0, Decide = 1, MainUpdate = 2 };
    CLASS_ENUM_NAMES(State, Init, Decide, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    ResultBridge* Screen() const { return _resultBridge.get(); }
    ItemBringBridge* ItemBring() const { return _itemBringBridge.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine Decide();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqResult, Init, Decide, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<ResultBridge> _resultBridge;
    platform::Ref<ItemBringBridge> _itemBringBridge;
};

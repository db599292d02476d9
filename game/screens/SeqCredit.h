/*
 * Declares the credits scene, whose work is done by the state routines; Update just advances the
 * state machine.
 */
#pragma once
// The credits scene, opened from the title; its close button goes back there.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/screens/CreditUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class SeqCredit : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqCredit);

public:
    enum class State : int { Init = 0, MainUpdate = 1, Close = 2 };
    // The same names appear in ROUTINE_METHODS below, so a new state needs an entry in both and a
    // routine.
    CLASS_ENUM_NAMES(State, Init, MainUpdate, Close)

    State CurrentState() const { return _stateMachine.Current(); }
    CreditUIBridge* CreditUI() const { return _creditUI.get(); }

protected:
    void Awake() override;
    // Overridden as empty, so the base class's Start does not run here.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine Close();
    ROUTINE_METHODS(SeqCredit, Init, MainUpdate, Close)

    StateMachine<State> _stateMachine{State::Init};
    // Null until the callback in Init delivers the screen.
    platform::Ref<CreditUIBridge> _creditUI;
};

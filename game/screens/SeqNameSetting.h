#pragma once
// The name-setting scene: creates the account of a new player (who is
// "Dizi" until they choose a name on the start screen) and goes back to the
// login scene, which then logs in with it.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/routine/Routine.h"

class SeqNameSetting : public SeqBasic {
public:
    enum class State { Init = 0, CreateAccount = 1, MainUpdate = 2 };
    CLASS_ENUM_NAMES(State, Init, CreateAccount, MainUpdate)

protected:
    void Awake() override;
    // No screen of its own: no fade-in permission to grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine CreateAccount();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqNameSetting, Init, CreateAccount, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
};

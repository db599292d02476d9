#pragma once
// A development scene for the generic state machine: three routine states
// bound by name cycle for ever, each waiting a frame or handing over at once.
// It shows nothing; its trace tells which state's routine began in which frame.
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class StateMachineTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(StateMachineTestMain);

public:
    enum class State : int { Init = 0, Login = 1, MainTest = 2, UpdateMain = 3 };
    CLASS_ENUM_NAMES(State, Init, Login, MainTest, UpdateMain)

    struct Entry {
        long Frame = 0;
        State Started = State::Init;
        bool operator==(const Entry&) const = default;
    };
    const std::vector<Entry>& Trace() const { return _trace; }
    State CurrentState() const { return _stateMachine.Current(); }

    // Not registered with the machine.
    void OnInitEnter() {}
    void OnInitLeave() {}

protected:
    void Start() override { _stateMachine.RegisterCoroutineThis(*this); }
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine Login();
    platform::Routine MainTest();
    platform::Routine UpdateMain();
    ROUTINE_METHODS(StateMachineTestMain, Init, Login, MainTest, UpdateMain)
    void Began(State state);

    StateMachine<State> _stateMachine{State::Init};
    std::vector<Entry> _trace;
};

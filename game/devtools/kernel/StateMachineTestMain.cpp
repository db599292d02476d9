/*
 * Each state routine records its start and then names its successor through the state machine.
 * Init passes to Login without yielding, while Login and MainTest each yield once before moving
 * on, and MainTest leads back to Init.
 */
#include "game/devtools/kernel/StateMachineTestMain.h"

#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(StateMachineTestMain, "StateMachineTestMain") {}

void StateMachineTestMain::Began(State state) {
    // A trace of a few thousand frames is enough to look at; it stops growing there.
    if (_trace.size() < 4096) _trace.push_back({platform::Time::FrameCount(), state});
}

platform::Routine StateMachineTestMain::Init() {
    Began(State::Init);
    _stateMachine.Next(State::Login);
    // Makes this function a coroutine even though it never waits.
    co_return;
}

platform::Routine StateMachineTestMain::Login() {
    Began(State::Login);
    co_yield nullptr;
    _stateMachine.Next(State::MainTest);
}

platform::Routine StateMachineTestMain::MainTest() {
    Began(State::MainTest);
    co_yield nullptr;
    _stateMachine.Next(State::Init);
}

platform::Routine StateMachineTestMain::UpdateMain() {
    Began(State::UpdateMain);
    _stateMachine.Next(State::Init);
    co_yield nullptr;
}

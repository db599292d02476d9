#pragma once
// The login scene: checks that the service answers, logs in with the saved
// account, refuses banned accounts and outdated clients, fetches newer master
// data when the service announces it, sends a new player to account creation,
// finishes a purchase left pending, loads the carry-in items, the player data
// and the present-box flag, and opens the start scene. Every failure is a
// dialog after which the login is tried again.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/NetworkSystem.h"
#include "platform/routine/Routine.h"

class SeqLogin : public SeqBasic {
public:
    enum class State {
        Init = 0,
        Login = 1,
        ErrorHandle = 2,
        UpdateResource = 3,
        MainUpdate = 4,
        FailNetwork = 5,
        FailResource = 6,
    };
    CLASS_ENUM_NAMES(State, Init, Login, ErrorHandle, UpdateResource, MainUpdate, FailNetwork, FailResource)

    // The name a new player has until they choose one.
    static constexpr const char* DefaultName = "Dizi";

protected:
    void Awake() override;
    // The scene shows only the overlay's indicators and dialogs: no fade-in
    // permission to grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine Login();
    platform::Routine ErrorHandle();
    platform::Routine UpdateResource();
    platform::Routine MainUpdate();
    platform::Routine FailNetwork();
    platform::Routine FailResource();
    ROUTINE_METHODS(SeqLogin, Init, Login, ErrorHandle, UpdateResource, MainUpdate, FailNetwork, FailResource)

    platform::Routine SuccessLogin(NetworkSystem& network);
    // An OK dialog; once it is closed, the login starts again from Init.
    platform::Routine RetryDialog(std::string message);

    StateMachine<State> _stateMachine{State::Init};
    NetworkSystem::LoginState _loginState = NetworkSystem::LoginState::FailServer;
};

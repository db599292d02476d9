#pragma once
// A development console that walks the game's own start-up path through the
// network system on the local server: login, account creation with a random
// name when the login fails, a second login, then a small loop in which
// buttons add stones, give any master item with random colours and use owned
// items. Its lists show the local server's tables.
#include <memory>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "game/devtools/common/ConfirmButton.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/ui/immediate/Gui.h"

class SocialSvTestWithLocalSvMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(SocialSvTestWithLocalSvMain);

public:
    enum class State : int { Init = 0, Login = 1, NameEntry = 2, Home = 3, Game = 4 };
    CLASS_ENUM_NAMES(State, Init, Login, NameEntry, Home, Game)

    void SetConsole(const std::string& text) { _console = text; }
    const std::string& Console() const { return _console; }
    State CurrentState() const { return _stateMachine.Current(); }

    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine Login();
    platform::Routine NameEntry();
    platform::Routine Home();
    platform::Routine Game();
    ROUTINE_METHODS(SocialSvTestWithLocalSvMain, Init, Login, NameEntry, Home, Game)

    platform::Routine GetStone(bool& flag, RequestStone request, std::string done);
    platform::Routine ReturnToInit();

    NetworkSystem::LoginState _loginState = NetworkSystem::LoginState::FailServer;
    std::string _console;
    StateMachine<State> _stateMachine{State::Init};
    platform::Vector2 _scrollItemList;
    platform::Vector2 _scrollItemDatabase;
    bool _reqRedStone = false;
    bool _reqGreenStone = false;
    bool _reqBlueStone = false;
    bool _reqFullStone = false;
    std::shared_ptr<RequestGetItem> _requestGetItem;
    std::shared_ptr<RequestUseItem> _requestUseItem;
    ConfirmButton _clear;
};

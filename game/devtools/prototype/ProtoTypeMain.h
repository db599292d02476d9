#pragma once
// The prototype scene: a whole dungeon run in development mode, outside the
// player's flow, that returns to the developer scene when it ends. Nothing is
// reported to the server.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class ProtoTypeMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ProtoTypeMain);

public:
    enum class State : int { Init = 0, GameUpdate = 1, Finish = 2 };
    CLASS_ENUM_NAMES(State, Init, GameUpdate, Finish)

    State CurrentState() const { return _stateMachine.Current(); }
    GameEngine* Engine() const { return _gameEngine.get(); }
    const GameEngine::SettingData& Setting() const { return _settingData; }

protected:
    void Awake() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine Finish();
    ROUTINE_METHODS(ProtoTypeMain, Init, Finish)
    void GameUpdate();

    std::unique_ptr<GameEngine> _gameEngine;
    GameEngine::SettingData _settingData;
    StateMachine<State> _stateMachine{State::Init};
};

#pragma once
// A development scene that gives the logged-in account a cleared record of
// every dungeon of the master data, one after the other. Each dungeon is an
// ordinary run played with the normal controls; when the engine reports the
// run over, the run is reported as the game scene reports it, but its score
// always as a clear with a fixed turn count. Then the scene reloads itself
// for the next dungeon; after the last one the world-tree rank goes to 2.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class DemoAccountCreaterMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DemoAccountCreaterMain);

public:
    enum class State : int { Init = 0, SelectDungeon = 1, GameUpdate = 2, GameFinish = 3, Complete = 4, Retry = 5 };
    CLASS_ENUM_NAMES(State, Init, SelectDungeon, GameUpdate, GameFinish, Complete, Retry)

    // The fixed turn count of every uploaded score.
    static constexpr int DemoUseTurn = 9999999;

    State CurrentState() const { return _stateMachine.Current(); }
    GameEngine* Engine() const { return _gameEngine.get(); }
    static int ActiveDungeonIndex() { return _activeDungeonIndex; }
    // A new program start, for tests that launch many in one process.
    static void ResetLaunch() { _activeDungeonIndex = -1; }
    // The score record of a finished run: always a clear of DemoUseTurn turns.
    static RequestUploadDungeonScore MakeScore(GameEngine& engine);

protected:
    void Awake() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine SelectDungeon();
    platform::Routine GameFinish();
    platform::Routine Complete();
    platform::Routine Retry();
    ROUTINE_METHODS(DemoAccountCreaterMain, Init, SelectDungeon, GameFinish, Complete, Retry)
    void GameUpdate();

    std::unique_ptr<GameEngine> _gameEngine;
    StateMachine<State> _stateMachine{State::Init};
    int _retryCount = 0;
    static inline int _activeDungeonIndex = -1;
};

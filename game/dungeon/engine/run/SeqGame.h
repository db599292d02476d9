#pragma once
// The controller of the dungeon scene: takes the run parameter, preloads the
// dungeon, creates the game singleton and the engine, drives the engine once
// a frame, and at the run's end reports it to the server in a fixed order,
// offering a retry when a report fails, before leaving the scene.
#include <memory>
#include <string_view>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/online/wire/ScoreRecords.h"
#include "platform/object/Ref.h"

class ResultUIBridge;

class SeqGame : public SeqBasic {
public:
    enum class State { Init = 0, GameUpdate = 1, Finish = 2, Retry = 3 };
    CLASS_ENUM_NAMES(State, Init, GameUpdate, Finish, Retry)

    State CurrentState() const { return _stateMachine.Current(); }
    GameEngine* Engine() const { return _gameEngine.get(); }
    int RetryCount() const { return _retryCount; }
    // The in-run result screen once the reports went through; none before.
    ResultUIBridge* ResultUI() const;

    // The score record of the finished run.
    static RequestUploadDungeonScore MakeScore(GameEngine& engine);

protected:
    void Awake() override;
    // The fade-in is granted at the end of Init, not before the first frame.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine Finish();
    platform::Routine Retry();
    ROUTINE_METHODS(SeqGame, Init, Finish, Retry)
    void GameUpdate();
    static void Leave(std::string_view scene);
    // The result music and screen; its confirm leaves for home after a rank
    // update, else for the stage selection.
    platform::Routine ShowResult(RequestUploadDungeonScore score, bool changeHome);

    std::unique_ptr<GameEngine> _gameEngine;
    StateMachine<State> _stateMachine{State::Init};
    int _retryCount = 0;
    platform::Ref<ResultUIBridge> _resultUI;
};

#pragma once
// The scene component through which code outside the engine reaches the
// running engine. It lives only during a run: the run scene creates it and
// it is not kept across scene changes.
#include "game/core/SingletonBehaviour.h"

class GameEngine;

class GameSingleton : public SingletonBehaviour<GameSingleton> {
public:
    ::GameEngine* GameEngine() const { return _gameEngine; }
    void SetGameEngine(::GameEngine* gameEngine) { _gameEngine = gameEngine; }

private:
    ::GameEngine* _gameEngine = nullptr;
};

#pragma once
// The ways an enemy picks its one-cell step: the base answers Newtral; the
// chase kinds follow the shortest route to the player; the roaming kind walks
// rooms by weighted chance, follows corridors, and walks to a remembered cell.
#include <memory>

#include "game/dungeon/map/MapGeometry.h"
#include "game/dungeon/map/PathFinder.h"

class EnemyObject;
class GameEngine;
class MapObject;

class EnemyBasicMove {
public:
    virtual ~EnemyBasicMove() = default;
    virtual void Initialize(MapObject& mapObject) { _pathFinder = std::make_unique<PathFinder>(mapObject); }
    virtual StickDirection Execute(GameEngine& gameEngine, EnemyObject& enemyObject);

protected:
    // The route toward the player's cell, never into the cell the player is
    // moving to; without a route, a roaming step.
    StickDirection Chase(GameEngine& gameEngine, EnemyObject& enemyObject);

    std::unique_ptr<PathFinder> _pathFinder;
};

class EnemyFirstLockMove : public EnemyBasicMove {
public:
    StickDirection Execute(GameEngine& gameEngine, EnemyObject& enemyObject) override {
        return Chase(gameEngine, enemyObject);
    }
};

class EnemyLockMove : public EnemyBasicMove {
public:
    StickDirection Execute(GameEngine& gameEngine, EnemyObject& enemyObject) override {
        return Chase(gameEngine, enemyObject);
    }
};

class EnemyNotLockMove : public EnemyBasicMove {
public:
    void Initialize(MapObject& mapObject) override;
    StickDirection Execute(GameEngine& gameEngine, EnemyObject& enemyObject) override;
    void Setup(bool path, int tgtX, int tgtY) {
        _path = path;
        _targetX = tgtX;
        _targetY = tgtY;
    }
    void Reset() {
        Setup(false, -1, -1);
        _turn = 0;
    }

    bool IsPath() const { return _path; }
    int TargetX() const { return _targetX; }
    int TargetY() const { return _targetY; }
    int Turn() const { return _turn; }

private:
    bool _path = false;
    int _targetX = -1;
    int _targetY = -1;
    int _turn = 0;
};

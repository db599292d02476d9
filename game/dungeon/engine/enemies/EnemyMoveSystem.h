#pragma once
// Whether an enemy sees the player, and which kind of move picks its step:
// roaming while the player is out of sight, a chase while in sight, and a
// walk to the player's cell of the moment sight was lost.
#include <vector>

#include "game/dungeon/engine/enemies/EnemyBasicMove.h"

class CharacterObject;
class MapChip;

class EnemyMoveSystem {
public:
    enum class MoveMode { Default = 0, LockMove = 1 };

    void Initialize(MapObject& mapObject);
    bool IsHomingRange(GameEngine& gameEngine, CharacterObject& playerObject, EnemyObject& enemyObject);
    StickDirection Execute(GameEngine& gameEngine, EnemyObject& enemyObject, bool isHomingRange);

    MoveMode Mode() const { return _moveMode; }
    const EnemyNotLockMove& NotLockMove() const { return _enemyNotLockMove; }

private:
    EnemyNotLockMove _enemyNotLockMove;
    EnemyFirstLockMove _enemyFirstLockMove;
    EnemyLockMove _enemyLockMove;
    MoveMode _moveMode = MoveMode::Default;
    bool _isPreHomingRange = false;
    std::vector<MapChip*> _calcSphereChip;
};

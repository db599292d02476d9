/*
 * Decides whether an enemy sees the player and hands its step to the matching move object.
 * EnemyObject asks IsHomingRange first and passes the answer to Execute, which remembers it to
 * notice when sight is lost. Initialize has to run before, as it gives each move its PathFinder.
 */
#include "game/dungeon/engine/enemies/EnemyMoveSystem.h"

#include "game/data/SystemFactor.h"
#include "game/dungeon/engine/rules/CollisionCalc.h"
#include "game/dungeon/engine/enemies/EnemyAI.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/MapChip.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/TileObject.h"

void EnemyMoveSystem::Initialize(MapObject& mapObject) {
    _enemyNotLockMove.Initialize(mapObject);
    _enemyFirstLockMove.Initialize(mapObject);
    _enemyLockMove.Initialize(mapObject);
}

bool EnemyMoveSystem::IsHomingRange(GameEngine& gameEngine, CharacterObject& player, EnemyObject& enemy) {
    ::MapObject* map = gameEngine.MapObject();
    if (!map) return false;
    // Measured to the cell the player is moving into, not the one being left.
    const float range = EnemyAI::CalcRange(enemy.X, enemy.Y, player.TargetX, player.TargetY);
    const bool onStreet = map->MapData().GetMapChip(enemy.X, enemy.Y).Type == MapChip::ChipType::Street;
    // In a corridor a fixed range replaces the enemy's own.
    const int limit = onStreet ? SystemFactor::EnemyStreetHomingRange : enemy.SearchRange();
    if (range > static_cast<float>(limit) || player.Param->Invisible) return false;

    map->CalcSphereChip(_calcSphereChip, enemy.X, enemy.Y, enemy.SearchRange());
    const float size = TileObject::ChipSize();
    const platform::Vector2 start{static_cast<float>(enemy.X) * size, static_cast<float>(enemy.Y) * size};
    const platform::Vector2 end{static_cast<float>(player.TargetX) * size, static_cast<float>(player.TargetY) * size};
    const CollisionCalc::Segment sight{start, {end.x - start.x, end.y - start.y}};
    // One chip touched by the line between the two cells is enough to block sight.
    for (const MapChip* chip : _calcSphereChip)
        if (CollisionCalc::ColSegmentVsMapChip(sight, *chip)) return false;
    return true;
}

StickDirection EnemyMoveSystem::Execute(GameEngine& gameEngine, EnemyObject& enemy, bool isHomingRange) {
    EnemyBasicMove* move = &_enemyNotLockMove;
    if (isHomingRange) {
        // The first turn in sight takes the first-lock move, later ones the lock move; losing
        // sight resets the mode, so the next sighting is a first one again.
        move = _moveMode == MoveMode::LockMove ? static_cast<EnemyBasicMove*>(&_enemyLockMove) : &_enemyFirstLockMove;
        _moveMode = MoveMode::LockMove;
    } else {
        // Sight just lost: walk to where the player was heading.
        if (_isPreHomingRange)
            if (const CharacterObject* player = gameEngine.Player())
                _enemyNotLockMove.Setup(true, player->TargetX, player->TargetY);
        _moveMode = MoveMode::Default;
    }
    // Stored after the test above, so the walk target is set once when sight is lost and later
    // turns don't overwrite it.
    _isPreHomingRange = isHomingRange;
    return move->Execute(gameEngine, enemy);
}

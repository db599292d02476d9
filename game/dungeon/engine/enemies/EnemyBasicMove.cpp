/*
 * Chooses one-cell steps through a PathFinder that Initialize has to create first; without it or a
 * map the answer is Newtral. A chase tries the route to the player and roams when that fails. The
 * roaming move keeps a remembered target and a turn counter between calls.
 */
#include "game/dungeon/engine/enemies/EnemyBasicMove.h"

#include "game/data/SystemFactor.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/MapChip.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/Random.h"

StickDirection EnemyBasicMove::Execute(GameEngine&, EnemyObject&) { return StickDirection::Newtral; }

StickDirection EnemyBasicMove::Chase(GameEngine& gameEngine, EnemyObject& enemy) {
    ::MapObject* map = gameEngine.MapObject();
    const CharacterObject* player = gameEngine.Player();
    if (!map || !player || !_pathFinder) return StickDirection::Newtral;
    const StickDirection d =
        _pathFinder->CalcSearch(*map, enemy.X, enemy.Y, player->X, player->Y, player->TargetX, player->TargetY);
    // Only Fail starts the fallback; a Newtral answer is returned as it is.
    if (d != StickDirection::Fail) return d;
    return _pathFinder->CalcSearch(*map, enemy.X, enemy.Y, enemy.Direction);
}

void EnemyNotLockMove::Initialize(MapObject& mapObject) {
    EnemyBasicMove::Initialize(mapObject);
    // A random start spreads the first corridor searches of several enemies over different turns.
    _turn = platform::Random::Range(0, SystemFactor::EnemyMoveForceStreetSearchInit);
}

StickDirection EnemyNotLockMove::Execute(GameEngine& gameEngine, EnemyObject& enemy) {
    ::MapObject* map = gameEngine.MapObject();
    const CharacterObject* player = gameEngine.Player();
    if (!map || !_pathFinder) return StickDirection::Newtral;
    if (_path) {
        // Without a player, -1 names a cell outside the map, so no cell is forbidden.
        const int ngX = player ? player->TargetX : -1, ngY = player ? player->TargetY : -1;
        const StickDirection d = _pathFinder->CalcSearch(*map, enemy.X, enemy.Y, _targetX, _targetY, ngX, ngY);
        if (d != StickDirection::Fail && d != StickDirection::Newtral) return d;
        // Arrived, blocked by the player's next cell, or no route: roam again.
        Reset();
    }
    if (map->MapData().GetMapChip(enemy.X, enemy.Y).Type == MapChip::ChipType::Street) {
        // A corridor clears the count, so it measures turns spent in a room.
        _turn = 0;
        return _pathFinder->CalcSearchStreet(*map, enemy.X, enemy.Y, enemy.Direction);
    }
    if (++_turn > SystemFactor::EnemyMoveForceStreetSearch) {
        _turn = 0;
        if (platform::Random::Range(0, 100) < SystemFactor::EnemyMoveForceStreetSearchRate)
            if (const MapChip* street = map->CalcNearStreetChip(enemy.X, enemy.Y))
                Setup(true, street->X, street->Y);
    }
    // A target set just above takes effect on the next call; this step still roams.
    return _pathFinder->CalcSearch(*map, enemy.X, enemy.Y, enemy.Direction);
}

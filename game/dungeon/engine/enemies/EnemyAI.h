#pragma once
// An enemy's choice of action: a weighted draw among the actions that fit its
// life share, the distance to the player and the floor level, never the same
// action twice in a row unless that action allows it.
#include <memory>
#include <vector>

#include "game/dungeon/engine/enemies/EnemyAction.h"
#include "game/dungeon/map/MapGeometry.h"

class EnemyJsonData;

class EnemyAI {
public:
    // Draws before a repeat of the excluded action gives up.
    static constexpr int DrawMax = 100;

    EnemyAI(std::shared_ptr<EnemyJsonData> enemyData, int floorLevel, int enemyUniqueId);

    const std::vector<std::shared_ptr<EnemyAction>>& GetEnemyActions() const { return _enemyActions; }
    // The distance between two cell centres in cells; the homing test and the
    // reach limits measure with it.
    static float CalcRange(int x, int y, int playerX, int playerY);
    // The map's range measure, which the enemies' reach tests use too.
    static float CalcRangeSqrt(int x, int y, int playerX, int playerY) {
        return MapGeometry::CalcRangeSqrt(x, y, playerX, playerY);
    }
    // None: nothing fits, or only the excluded action kept coming.
    std::shared_ptr<EnemyAction> CalcRandomSelect(int life, int lifeMax, int x, int y, int playerX, int playerY);
    const EnemyAction* PreAction() const { return _preAction.get(); }

private:
    int _floorLevel = 0;
    std::shared_ptr<EnemyJsonData> _enemyData;
    std::vector<std::shared_ptr<EnemyAction>> _enemyActions;
    std::shared_ptr<EnemyAction> _preAction;
    std::vector<EnemyAction*> _pool;
};

#pragma once
#include "game/dungeon/map/MapGeometry.h"

// Enemy movement and attack choice.
class EnemyAI {
public:
    // The map's range measure, which the enemies' reach tests use too.
    static float CalcRangeSqrt(int x, int y, int playerX, int playerY) {
        return MapGeometry::CalcRangeSqrt(x, y, playerX, playerY);
    }
};

/*
 * Measures how far two cells lie apart as a squared distance in cells: 3 across and 4 down give
 * 25, not 5.
 */
#include "game/dungeon/engine/EnemyAI.h"

#include "game/dungeon/map/TileObject.h"

float EnemyAI::CalcRangeSqrt(int x, int y, int playerX, int playerY) {
    const float width = TileObject::Width(), height = TileObject::Height();
    const float dx = (static_cast<float>(x) * width - static_cast<float>(playerX) * width) / width;
    const float dz = (static_cast<float>(y) * height - static_cast<float>(playerY) * height) / height;
    return dx * dx + dz * dz;
}

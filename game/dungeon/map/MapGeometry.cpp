/*
 * Answers two grid questions without keeping state: whether the walk between two cells is blocked,
 * and how far apart two cells are, squared. The walk steps along the longer remaining axis until
 * both offsets are equal, then forks.
 */
#include "game/dungeon/map/MapGeometry.h"

#include <cstdlib>

#include "game/dungeon/map/MapData.h"

namespace {
// World size of one cell along x and along the depth axis.
constexpr float kTileWidth = 1.0f;
constexpr float kTileHeight = 1.0f;
}  // namespace

bool MapGeometry::IsSlashWall(const MapData& mapData, int sx, int sy, int ex, int ey) {
    for (;;) {
        if (!mapData.IsInside(sx, sy) || !mapData.GetMapChip(sx, sy).IsWalkable()) return true;
        const int dx = ex - sx, dy = ey - sy;
        if (dx == 0 && dy == 0) return false;
        const int stepX = dx < 0 ? -1 : 1;
        const int stepY = dy < 0 ? -1 : 1;
        // Equal offsets fork through both side cells, and one blocked fork blocks the whole: (0,0)
        // to (1,1) needs (1,0) and (0,1) walkable.
        if (std::abs(dx) == std::abs(dy))
            return IsSlashWall(mapData, sx + stepX, sy, ex, ey) || IsSlashWall(mapData, sx, sy + stepY, ex, ey);
        if (std::abs(dy) < std::abs(dx))
            sx += stepX;
        else
            sy += stepY;
    }
}

float MapGeometry::CalcRangeSqrt(int x, int y, int playerX, int playerY) {
    const float dx = (static_cast<float>(x) * kTileWidth - static_cast<float>(playerX) * kTileWidth) / kTileWidth;
    const float dz = (static_cast<float>(y) * kTileHeight - static_cast<float>(playerY) * kTileHeight) / kTileHeight;
    return dx * dx + dz * dz;
}

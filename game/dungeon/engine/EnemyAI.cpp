#include "game/dungeon/engine/EnemyAI.h"

namespace {
// World size of one cell along x and along the depth axis.
constexpr float kTileWidth = 1.0f;
constexpr float kTileHeight = 1.0f;
}  // namespace

float EnemyAI::CalcRangeSqrt(int x, int y, int playerX, int playerY) {
    const float dx = (static_cast<float>(x) * kTileWidth - static_cast<float>(playerX) * kTileWidth) / kTileWidth;
    const float dz = (static_cast<float>(y) * kTileHeight - static_cast<float>(playerY) * kTileHeight) / kTileHeight;
    return dx * dx + dz * dz;
}

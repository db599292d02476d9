#pragma once

// Enemy movement and attack choice. For now it holds the range measure the
// map's range queries share with the enemies.
class EnemyAI {
public:
    // Squared distance between two cells in cell units, over the ground plane.
    static float CalcRangeSqrt(int x, int y, int playerX, int playerY);
};

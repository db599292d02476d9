/*
 * Checks two pure grid calculations on plain cell coordinates, without any scene: whether walls
 * cut the walk between two cells, and how far apart two cells are.
 */
#include <gtest/gtest.h>

#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/enemies/EnemyAI.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

TEST(CharacterObject, SlashWallWalk) {
    // y = 4 on top.
    maptest::PaintedFloor painted({
        "#######",
        "#.....#",
        "#..#..#",
        "#.....#",
        "#######",
    });
    // The picture's top row is y = 4, which puts the single pillar at (3, 2).
    const MapData& g = painted.Map().MapData();
    struct Case {
        const char* Name;
        int Sx, Sy, Ex, Ey;
        bool Blocked;
    };
    // A diagonal step needs both cells beside it free. From (2, 2) to (3, 3) the end is open, but
    // the pillar at (3, 2) touches the step and blocks it.
    const Case cases[] = {
        {"same cell", 1, 1, 1, 1, false},
        {"start in a wall", 0, 0, 1, 1, true},
        {"straight past the pillar row", 1, 1, 5, 1, false},
        {"straight through the pillar", 1, 2, 5, 2, true},
        {"diagonal with free sides", 1, 1, 2, 2, false},
        {"diagonal near the pillar", 4, 1, 5, 2, false},
        {"diagonal with the pillar beside it", 2, 2, 3, 3, true},
        {"diagonal with the pillar on the other side", 4, 2, 3, 1, true},
        {"long diagonal round the pillar", 1, 1, 3, 3, true},
        // Two steps along x first, then the diagonal whose second path meets the pillar.
        {"longer axis first", 1, 1, 5, 3, true},
        {"end in a wall", 1, 1, 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterObject::IsSlashWall(g, c.Sx, c.Sy, c.Ex, c.Ey), c.Blocked) << c.Name;
}

// No root is taken: offsets 3 and 4 give 9 + 16 = 25, so callers must compare against squared
// limits.
TEST(EnemyAI, RangeIsTheSquaredCellDistance) {
    EXPECT_FLOAT_EQ(EnemyAI::CalcRangeSqrt(0, 0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(EnemyAI::CalcRangeSqrt(1, 2, 4, 6), 25.0f);
    EXPECT_FLOAT_EQ(EnemyAI::CalcRangeSqrt(-3, 0, 0, 0), 9.0f);
}

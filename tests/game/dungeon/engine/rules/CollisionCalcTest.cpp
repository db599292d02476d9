/*
 * Tests the geometry behind blocked lines: whether two segments cross, and whether a segment is
 * stopped by a map cell. The second depends on the cell's type as well as its outline, so the same
 * line is tried against wall and room.
 */
#include <gtest/gtest.h>

#include "game/dungeon/engine/rules/CollisionCalc.h"
#include "game/dungeon/map/MapChip.h"

namespace {
// A Segment holds a start and a direction, so the end point is turned into a difference.
CollisionCalc::Segment Seg(float sx, float sy, float ex, float ey) { return {{sx, sy}, {ex - sx, ey - sy}}; }
}  // namespace

TEST(CollisionCalc, SegmentCrossings) {
    struct Case {
        const char* Name;
        CollisionCalc::Segment A, B;
        bool Cross;
    };
    // Touching counts as crossing, while parallel segments do not cross even when they overlap on
    // one line.
    const Case cases[] = {
        {"an X", Seg(0, 0, 2, 2), Seg(0, 2, 2, 0), true},
        {"apart", Seg(0, 0, 1, 0), Seg(0, 1, 1, 2), false},
        {"parallel", Seg(0, 0, 2, 0), Seg(0, 1, 2, 1), false},
        {"collinear and overlapping", Seg(0, 0, 2, 0), Seg(1, 0, 3, 0), false},
        {"end on the other segment", Seg(0, 0, 1, 0), Seg(1, -1, 1, 1), true},
        {"ends touching", Seg(0, 0, 1, 1), Seg(1, 1, 2, 0), true},
        {"stops short of it", Seg(0, 0, 0.9f, 0), Seg(1, -1, 1, 1), false},
        {"passes beyond its end", Seg(0, 0, 2, 0), Seg(1, 0.1f, 1, 2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollisionCalc::ColSegment(c.A, c.B), c.Cross) << c.Name;
        // The answer must not depend on which segment comes first.
        EXPECT_EQ(CollisionCalc::ColSegment(c.B, c.A), c.Cross) << c.Name << " (swapped)";
    }
}

TEST(CollisionCalc, SegmentAgainstACell) {
    MapChip wall(2, 0);
    wall.SetChipType(MapChip::ChipType::Area);
    MapChip room(2, 0);
    room.SetChipType(MapChip::ChipType::Room);
    // The line (0, 0) to (1, 1) meets the cell (1, 0) only at its corner (0.5, 0.5).
    MapChip corner(1, 0);
    corner.SetChipType(MapChip::ChipType::None);
    struct Case {
        const char* Name;
        CollisionCalc::Segment S;
        const MapChip* Chip;
        bool Blocked;
    };
    // A cell reaches half a unit around its centre, so the wall at (2, 0) begins at x = 1.5: a
    // line ending there is blocked, one ending at 1.4 is not.
    const Case cases[] = {
        {"through a wall cell", Seg(0, 0, 4, 0), &wall, true},
        {"ending on its edge", Seg(0, 0, 1.5f, 0), &wall, true},
        {"ending before it", Seg(0, 0, 1.4f, 0), &wall, false},
        {"room cells never block", Seg(0, 0, 4, 0), &room, false},
        // A diagonal sight line that only touches a wall's corner counts as blocked.
        {"touching a corner", Seg(0, 0, 1, 1), &corner, true},
        {"passing beside it", Seg(0, 0, 0, 2), &corner, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CollisionCalc::ColSegmentVsMapChip(c.S, *c.Chip), c.Blocked) << c.Name;
}

/*
 * Tests whether a line crosses a blocking cell by checking it against the four edges of the cell's
 * square.
 */
#include "game/dungeon/engine/rules/CollisionCalc.h"

#include "game/dungeon/map/MapChip.h"

namespace {
constexpr float kEpsilon = 0.00001f;
constexpr float kChipSize = 1.0f;
}  // namespace

// Solves S1 + t1 * V1 = S2 + t2 * V2 and accepts t1 and t2 from 0 to 1. From (0, 0) along (2, 0)
// against (1, -1) along (0, 2), c is 4 and both are 0.5, so they cross.
bool CollisionCalc::ColSegment(const Segment& seg1, const Segment& seg2) {
    const platform::Vector2 v = seg2.S - seg1.S;
    const float c = Cross(seg1.V, seg2.V);
    if (c == 0.0f) return false;
    const float t2 = Cross(v, seg1.V) / c;
    if (t2 + kEpsilon < 0.0f) return false;
    const float t1 = Cross(v, seg2.V) / c;
    if (t1 + kEpsilon < 0.0f || t1 - kEpsilon > 1.0f) return false;
    return t2 - kEpsilon <= 1.0f;
}

// Only edges are tested, so a segment lying wholly inside the square does not count.
bool CollisionCalc::ColSegmentVsSquare(const Segment& segment, float x, float y, float h) {
    const platform::Vector2 tl{x - h, y + h}, tr{x + h, y + h}, br{x + h, y - h}, bl{x - h, y - h};
    const Segment edges[4] = {{tl, tr - tl}, {tr, br - tr}, {br, bl - br}, {bl, tl - bl}};
    for (const Segment& e : edges)
        if (ColSegment(segment, e)) return true;
    return false;
}

bool CollisionCalc::ColSegmentVsMapChip(const Segment& segment, const MapChip& chip) {
    if (chip.IsWalkable()) return false;
    return ColSegmentVsSquare(segment, static_cast<float>(chip.X) * kChipSize, static_cast<float>(chip.Y) * kChipSize,
                              kChipSize / 2.0f);
}

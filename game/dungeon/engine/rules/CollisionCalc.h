#pragma once
// Segment tests in the ground plane of the grid (cell units equal world
// units): whether a line of attack or sight crosses a wall cell.
#include "platform/math/Vector2.h"

class MapChip;

class CollisionCalc {
public:
    struct Segment {
        platform::Vector2 S;  // start point
        platform::Vector2 V;  // from the start to the end point
    };

    static float Cross(const platform::Vector2& a, const platform::Vector2& b) { return a.x * b.y - a.y * b.x; }
    // Parallel segments never cross, even when they overlap; touching ends
    // count as crossing within a small tolerance.
    static bool ColSegment(const Segment& seg1, const Segment& seg2);
    // Whether the segment meets one of the four edges of the square of
    // half-size `halfSize` around (x, y): top, right, bottom, left.
    static bool ColSegmentVsSquare(const Segment& segment, float x, float y, float halfSize);
    // True when the segment meets the cell's square and the cell blocks
    // (neither Room nor Street).
    static bool ColSegmentVsMapChip(const Segment& segment, const MapChip& chip);
};

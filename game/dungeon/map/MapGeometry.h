#pragma once
// Grid geometry the floor shares with the characters that walk it: directions,
// the diagonal wall rule and the range measure. The engine reaches these under
// its own names (StickDirection, MapGeometry::IsSlashWall,
// MapGeometry::CalcRangeSqrt), so the map never includes the engine.

class MapData;

// The direction of a move, a facing or a path step.
enum class StickDirection {
    Fail = 0,
    Newtral = 1,
    Left = 2,
    Right = 3,
    Top = 4,
    Bottom = 5,
    TopLeft = 6,
    TopRight = 7,
    BottomLeft = 8,
    BottomRight = 9,
};

class MapGeometry {
public:
    // Walks the grid from (sx, sy) to (ex, ey) and reports whether a visited
    // cell, the start included, is neither Room nor Street. A diagonal is
    // blocked when either cell beside it is. Cells outside the grid block.
    static bool IsSlashWall(const MapData& mapData, int sx, int sy, int ex, int ey);
    // Squared distance between two cells in cell units, over the ground plane.
    static float CalcRangeSqrt(int x, int y, int playerX, int playerY);
};

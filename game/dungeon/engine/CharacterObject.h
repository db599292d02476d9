#pragma once

class MapData;

// The common base of the fighting characters on a floor. For now it holds the
// grid geometry the map's move rule shares with the characters' moves.
class CharacterObject {
public:
    // Walks the grid from (sx, sy) to (ex, ey) and reports whether a visited
    // cell, the start included, is neither Room nor Street. A diagonal is
    // blocked when either cell beside it is. Cells outside the grid block.
    static bool IsSlashWall(const MapData& mapData, int sx, int sy, int ex, int ey);
};

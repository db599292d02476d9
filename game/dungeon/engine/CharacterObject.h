#pragma once
#include "game/dungeon/map/MapGeometry.h"

// The common base of the fighting characters on a floor.
class CharacterObject {
public:
    // The map's diagonal wall rule, which the characters' moves follow too.
    static bool IsSlashWall(const MapData& mapData, int sx, int sy, int ex, int ey) {
        return MapGeometry::IsSlashWall(mapData, sx, sy, ex, ey);
    }
};

#pragma once
#include <cstddef>
#include <vector>

#include "game/dungeon/map/MapChip.h"

// A rectangular grid of cells indexed [x, y]. Not copyable: readers keep
// references to its cells.
//
// A floor is generated again and again until it can be placed, each time with
// three fresh grids; their cell arrays come from a small shared store of
// released ones, so a new attempt touches memory that is already mapped
// instead of faulting in new pages.
class MapData {
public:
    MapData(int width, int height);
    ~MapData();
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Callers keep x and y inside the grid.
    MapChip& GetMapChip(int x, int y) { return _mapChips[Index(x, y)]; }
    const MapChip& GetMapChip(int x, int y) const { return _mapChips[Index(x, y)]; }
    // The whole array, column after column (x outer, y inner).
    std::vector<MapChip>& GetMapChips() { return _mapChips; }
    const std::vector<MapChip>& GetMapChips() const { return _mapChips; }

    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    void SetMaxRoomId(int max) { _maxRoomId = max; }
    int GetMaxRoomId() const { return _maxRoomId; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y); }

    int _width;
    int _height;
    std::vector<MapChip> _mapChips;
    int _maxRoomId = 0;
};

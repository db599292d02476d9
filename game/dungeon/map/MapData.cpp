#include "game/dungeon/map/MapData.h"

MapData::MapData(int width, int height) : _width(width < 0 ? 0 : width), _height(height < 0 ? 0 : height) {
    _mapChips.reserve(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y) _mapChips.emplace_back(x, y);
}

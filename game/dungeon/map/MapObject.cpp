#include "game/dungeon/map/MapObject.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapMaker.h"
#include "game/dungeon/map/MapPlace.h"
#include "platform/object/Random.h"

using ChipType = MapChip::ChipType;
using Stick = StickDirection;

MapObject::MapObject() = default;
MapObject::~MapObject() = default;

bool MapObject::Initialize(const DungeonJsonData* dungeonData, const ::FloorData& floorData, DebugOption option) {
    if (floorData.FloorJsonData() == nullptr || floorData.FloorJsonData()->Arranges.empty()) return false;
    _mapMaker = std::make_unique<::MapMaker>(floorData, DebugOption{});
    _floorDataCache = &floorData;
    _dungeonData = dungeonData;
    _mapPlace = std::make_unique<::MapPlace>();
    return _mapPlace->SetupPlace(*this, floorData, option);
}

void MapObject::DebugInitialize(const ::FloorData& floorData) {
    _mapMaker = std::make_unique<::MapMaker>(floorData, DebugOption{true});
    _floorDataCache = &floorData;
}

::MapData& MapObject::MapData() { return _mapMaker->MapData(); }
::MapData& MapObject::MapLayer() { return _mapMaker->MapLayer(); }
::MapData& MapObject::MapBlock() { return _mapMaker->MapBlock(); }
bool MapObject::AnalyzeRgb() const { return _mapMaker->AnalyzeRgb; }
void MapObject::SetAnalyzeRgb(bool value) { _mapMaker->AnalyzeRgb = value; }

bool MapObject::CheckWall(int x, int y, const ::MapData& cells) {
    return cells.IsInside(x, y) && cells.GetMapChip(x, y).IsWalkable();
}

bool MapObject::IsWall(int x, int y, const ::MapData& cells) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && CheckWall(x + dx, y + dy, cells)) return true;
    return false;
}

bool MapObject::IsMove(int x, int y, Stick direction) {
    ::MapData& terrain = MapData();
    ::MapData& layer = MapLayer();
    if (!terrain.IsInside(x, y)) return false;

    // Bit n of a mask is set when wall shape n has a wall on that side.
    uint16_t mask = 0;
    int tx = x, ty = y;
    switch (direction) {
        case Stick::Left: mask = 0x588E, tx = x - 1; break;
        case Stick::Right: mask = 0x38F0, tx = x + 1; break;
        case Stick::Top: mask = 0x6D24, ty = y + 1; break;
        case Stick::Bottom: mask = 0x7648, ty = y - 1; break;
        case Stick::TopLeft: tx = x - 1, ty = y + 1; break;
        case Stick::TopRight: tx = x + 1, ty = y + 1; break;
        case Stick::BottomLeft: tx = x - 1, ty = y - 1; break;
        case Stick::BottomRight: tx = x + 1, ty = y - 1; break;
        default: return false;
    }
    // A step off the grid is refused.
    if (!terrain.IsInside(tx, ty)) return false;
    const bool occupied = layer.GetMapChip(tx, ty).Type == ChipType::Object;

    if (mask != 0) {
        const int wall = static_cast<int>(terrain.GetMapChip(x, y).Wall);
        if (wall == static_cast<int>(MapChip::WallType::Full)) return false;
        if ((mask >> wall) & 1u) return false;
        return !occupied;
    }
    if (!terrain.GetMapChip(tx, ty).IsWalkable() || occupied) return false;
    return !MapGeometry::IsSlashWall(terrain, x, y, tx, ty);
}

void MapObject::CalcRoundChip(std::vector<MapChip*>& outList, int x, int y, int width, int height) {
    outList.clear();
    ::MapData& terrain = MapData();
    const int x0 = std::max(0, x - width), x1 = std::min(terrain.Width() - 1, x + width);
    const int y0 = std::max(0, y - height), y1 = std::min(terrain.Height() - 1, y + height);
    for (int i = x0; i <= x1; ++i)
        for (int j = y0; j <= y1; ++j) outList.push_back(&terrain.GetMapChip(i, j));
}

void MapObject::CalcSphereChip(std::vector<MapChip*>& outList, int x, int y, int range) {
    outList.clear();
    ::MapData& terrain = MapData();
    const float limit = static_cast<float>(range) * static_cast<float>(range);
    for (int i = 0; i < terrain.Width(); ++i)
        for (int j = 0; j < terrain.Height(); ++j)
            if (MapGeometry::CalcRangeSqrt(i, j, x, y) < limit) outList.push_back(&terrain.GetMapChip(i, j));
}

bool MapObject::IsEnterStreet(int x, int y) {
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    ::MapData& terrain = MapData();
    for (const auto& d : kNeighbours) {
        const int nx = x + d[0], ny = y + d[1];
        if (terrain.IsInside(nx, ny) && terrain.GetMapChip(nx, ny).Type == ChipType::Room) return true;
    }
    return false;
}

MapChip* MapObject::CalcNearStreetChip(int x, int y) {
    ::MapData& terrain = MapData();
    ::MapData& layer = MapLayer();
    MapChip* best = nullptr;
    int bestDistance = 1000000000;
    for (int i = 0; i < terrain.Width(); ++i)
        for (int j = 0; j < terrain.Height(); ++j) {
            MapChip& cell = terrain.GetMapChip(i, j);
            if (cell.Type != ChipType::Street || layer.GetMapChip(i, j).Type == ChipType::Object) continue;
            if (!IsEnterStreet(i, j)) continue;
            const int distance = std::abs(x - i) + std::abs(y - j);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &cell;
            }
        }
    return best;
}

MapChip* MapObject::CalcRandomJumpChip(int, int) {
    ::MapData& terrain = MapData();
    ::MapData& layer = MapLayer();
    std::vector<MapChip*> free;
    for (int i = 0; i < terrain.Width(); ++i)
        for (int j = 0; j < terrain.Height(); ++j) {
            MapChip& cell = terrain.GetMapChip(i, j);
            if (cell.Type == ChipType::Room && layer.GetMapChip(i, j).Type != ChipType::Object) free.push_back(&cell);
        }
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(free.size())))];
}

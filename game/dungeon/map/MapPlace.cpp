#include "game/dungeon/map/MapPlace.h"

#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/PathFinder.h"
#include "platform/object/Random.h"

using platform::Random;

int MapPlace::_enemyCount = 10;

namespace {
MapArrange Marker(MapArrange::ArrangeType type) {
    MapArrange arrange;
    arrange.SetArrangeType(type);
    return arrange;
}
}  // namespace

MapChip* MapPlace::FindRandomMapChip(MapData& mapData, bool itemLayer) {
    // A floor without rooms has nothing to choose from.
    if (mapData.GetMaxRoomId() <= 1 || mapData.Width() <= 0 || mapData.Height() <= 0) return nullptr;
    const int room = Random::Range(1, mapData.GetMaxRoomId());
    auto drawCell = [&]() -> MapChip& {
        const int x = Random::Range(0, mapData.Width());
        const int y = Random::Range(0, mapData.Height());
        return mapData.GetMapChip(x, y);
    };
    auto inRoom = [room](const MapChip& chip) { return chip.Type == MapChip::ChipType::Room && chip.RoomId == room; };

    MapChip* cell = &drawCell();
    for (int redraw = 0; redraw < 1000 && !inRoom(*cell); ++redraw) cell = &drawCell();
    if (!inRoom(*cell)) {
        // The last cell is still drawn, but is used only when it is a cell of
        // the room: nothing is ever placed in a wall or on a street.
        cell = &drawCell();
        if (!inRoom(*cell)) return nullptr;
    }
    const auto& marker = itemLayer ? cell->ItemArrange : cell->Arrange;
    return marker.has_value() ? nullptr : cell;
}

MapChip* MapPlace::FindRandomMapChipLoop(MapData& mapData, bool itemLayer) {
    for (int call = 0; call < 1002; ++call)
        if (MapChip* cell = FindRandomMapChip(mapData, itemLayer)) return cell;
    return nullptr;
}

MapChip* MapPlace::FindRandomMapChipLoopWithAster(MapObject& mapObject, const MapChip& start, bool itemLayer) {
    PathFinder finder(mapObject);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        MapChip* cell = FindRandomMapChipLoop(mapObject.MapData(), itemLayer);
        if (cell == nullptr) return nullptr;
        if (finder.IsEnablePath(mapObject, start.X, start.Y, cell->X, cell->Y)) return cell;
    }
    return nullptr;
}

bool MapPlace::SetupPlace(MapObject& mapObject, const FloorData& floorData, MapObject::DebugOption option) {
    const ArrangeJsonData* arrange = floorData.ArrangeJsonData().get();
    if (arrange == nullptr) return false;
    MapData& grid = mapObject.MapData();

    _enemyCount = arrange->EnemyCount.RandomValue();

    StartChip = FindRandomMapChipLoop(grid, false);
    if (StartChip == nullptr) return false;
    StartChip->SetArrange(Marker(MapArrange::ArrangeType::Start));
    StartChip->SetItemArrange(Marker(MapArrange::ArrangeType::Start));

    // The goal searches the item layer, which the start has marked: never the start cell.
    EndChip = FindRandomMapChipLoop(grid, true);
    if (EndChip == nullptr) return false;
    EndChip->SetArrange(Marker(MapArrange::ArrangeType::End));
    EndChip->SetItemArrange(Marker(MapArrange::ArrangeType::End));

    int placed = 0;
    for (int i = 0; i < _enemyCount; ++i) {
        MapChip* cell = FindRandomMapChipLoop(grid, false);
        if (cell == nullptr) continue;
        cell->SetArrange(Marker(MapArrange::ArrangeType::Enemy));
        _listEnemyChip.push_back(cell);
        ++placed;
    }
    // A full room may leave a few enemies out, but at least nine in ten must stand.
    if (0.9f * static_cast<float>(_enemyCount) > static_cast<float>(placed)) return false;

    const int bosses = arrange->BossCount.RandomValue();
    int bossesPlaced = 0;
    for (int i = 0; i < bosses; ++i) {
        MapChip* cell = FindRandomMapChipLoop(grid, false);
        if (cell == nullptr) continue;
        cell->SetArrange(Marker(MapArrange::ArrangeType::Boss));
        _bossChips.push_back(cell);
        ++bossesPlaced;
    }
    if (bossesPlaced < bosses) return false;

    return _itemManager.SetArrange(mapObject, floorData, *this, option);
}

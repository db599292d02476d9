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

namespace {

bool HasRooms(const MapData& mapData) {
    return mapData.GetMaxRoomId() > 1 && mapData.Width() > 0 && mapData.Height() > 0;
}

// One search: a room, then up to 1002 cells until one of that room; every draw
// is made in that order whatever the draws are taken from.
template <class DrawRoom, class DrawCoordinates>
MapChip* SearchRoomCell(MapData& mapData, bool itemLayer, DrawRoom&& drawRoom, DrawCoordinates&& drawCoordinates) {
    const int room = drawRoom();
    auto drawCell = [&]() -> MapChip& {
        int x = 0, y = 0;
        drawCoordinates(x, y);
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

// `searches` searches until one gives a cell. With the seeded generator the
// draws are taken from it directly, which gives the same values as going
// through Random at a fraction of the cost per cell tested.
MapChip* SearchRoomCells(MapData& mapData, bool itemLayer, int searches) {
    if (!HasRooms(mapData)) return nullptr;
    if (platform::SeededRandom* seeded = Random::Seeded()) {
        const platform::SeededRandom::FixedRange xs(0, mapData.Width()), ys(0, mapData.Height());
        const int maxRoomId = mapData.GetMaxRoomId();
        for (int search = 0; search < searches; ++search) {
            MapChip* cell = SearchRoomCell(
                mapData, itemLayer, [&] { return seeded->Range(1, maxRoomId); },
                [&](int& x, int& y) {
                    x = xs.Draw(*seeded);
                    y = ys.Draw(*seeded);
                });
            if (cell) return cell;
        }
        return nullptr;
    }
    for (int search = 0; search < searches; ++search) {
        MapChip* cell = SearchRoomCell(
            mapData, itemLayer, [&] { return Random::Range(1, mapData.GetMaxRoomId()); },
            [&](int& x, int& y) {
                x = Random::Range(0, mapData.Width());
                y = Random::Range(0, mapData.Height());
            });
        if (cell) return cell;
    }
    return nullptr;
}

}  // namespace

MapChip* MapPlace::FindRandomMapChip(MapData& mapData, bool itemLayer) {
    // A floor without rooms has nothing to choose from.
    return SearchRoomCells(mapData, itemLayer, 1);
}

MapChip* MapPlace::FindRandomMapChipLoop(MapData& mapData, bool itemLayer) {
    return SearchRoomCells(mapData, itemLayer, 1002);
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

#include "game/dungeon/map/MapPlace.h"

#include <limits>
#include <vector>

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
// is made in that order whatever the draws are taken from. roomAt(index) is
// the room id of a room cell and no room id elsewhere.
// Inlined, so the generator's state stays in registers across the draws.
template <class DrawRoom, class DrawCell, class RoomAt>
[[gnu::always_inline]] inline MapChip* SearchRoomCell(MapData& mapData, bool itemLayer, DrawRoom&& drawRoom, DrawCell&& drawCell, RoomAt&& roomAt) {
    const int room = drawRoom();
    size_t cell = drawCell();
    for (int redraw = 0; redraw < 1000 && roomAt(cell) != room; ++redraw) cell = drawCell();
    if (roomAt(cell) != room) {
        // The last cell is still drawn, but is used only when it is a cell of
        // the room: nothing is ever placed in a wall or on a street.
        cell = drawCell();
        if (roomAt(cell) != room) return nullptr;
    }
    MapChip& chip = mapData.GetMapChips()[cell];
    const auto& marker = itemLayer ? chip.ItemArrange : chip.Arrange;
    return marker.has_value() ? nullptr : &chip;
}

// Room ids are drawn from 1 up: this never matches.
constexpr int kNoRoom = std::numeric_limits<int>::min();

int RoomOf(const MapChip& chip) {
    return chip.Type == MapChip::ChipType::Room ? chip.RoomId : kNoRoom;
}

// The rooms of the cells of the grid a placement is working on, as a compact
// copy that stays in the nearest cache: a search draws dozens to hundreds of
// cells. Kinds and room ids do not change while a placement runs.
struct PlacingRooms {
    const MapData* Grid = nullptr;
    std::vector<int> Rooms;
};
thread_local PlacingRooms* gPlacing = nullptr;

class PlacingScope {
public:
    explicit PlacingScope(const MapData& grid) : _previous(gPlacing) {
        static thread_local PlacingRooms rooms;
        // A placement inside another keeps the outer one's copy untouched.
        _rooms = gPlacing == &rooms ? &_own : &rooms;
        _rooms->Grid = &grid;
        _rooms->Rooms.resize(grid.GetMapChips().size());
        for (size_t i = 0; i < _rooms->Rooms.size(); ++i) _rooms->Rooms[i] = RoomOf(grid.GetMapChips()[i]);
        gPlacing = _rooms;
    }
    ~PlacingScope() { gPlacing = _previous; }
    PlacingScope(const PlacingScope&) = delete;
    PlacingScope& operator=(const PlacingScope&) = delete;

private:
    PlacingRooms* _previous;
    PlacingRooms* _rooms;
    PlacingRooms _own;
};

// `searches` searches until one gives a cell. With the seeded generator the
// draws are taken from it directly, which gives the same values as going
// through Random; the rooms of the cells are read from the placement's
// compact copy, or, outside a placement, from one made once a search has
// failed, since a crowded floor makes every search draw hundreds of cells.
MapChip* SearchRoomCells(MapData& mapData, bool itemLayer, int searches) {
    if (!HasRooms(mapData)) return nullptr;
    const size_t height = static_cast<size_t>(mapData.Height());
    const std::vector<MapChip>& chips = mapData.GetMapChips();
    auto roomOfChip = [&](size_t index) { return RoomOf(chips[index]); };
    const std::vector<int>* placing = gPlacing != nullptr && gPlacing->Grid == &mapData ? &gPlacing->Rooms : nullptr;

    if (platform::SeededRandom* seeded = Random::Seeded()) {
        // The generator's state is worked on in a local copy, held in
        // registers, and given back when the searches end.
        platform::SeededRandom generator = *seeded;
        const platform::SeededRandom::FixedRange xs(0, mapData.Width()), ys(0, mapData.Height());
        const int maxRoomId = mapData.GetMaxRoomId();
        auto drawRoom = [&] { return generator.Range(1, maxRoomId); };
        auto drawCell = [&] {
            const auto x = static_cast<size_t>(xs.Draw(generator));
            const auto y = static_cast<size_t>(ys.Draw(generator));
            return x * height + y;
        };
        if (placing != nullptr) {
            auto roomOfCopy = [rooms = placing->data()](size_t index) { return rooms[index]; };
            MapChip* found = nullptr;
            for (int search = 0; search < searches && !found; ++search)
                found = SearchRoomCell(mapData, itemLayer, drawRoom, drawCell, roomOfCopy);
            *seeded = generator;
            return found;
        }
        MapChip* found = SearchRoomCell(mapData, itemLayer, drawRoom, drawCell, roomOfChip);
        if (!found && searches > 1) {
            static thread_local std::vector<int> rooms;
            rooms.resize(chips.size());
            for (size_t i = 0; i < chips.size(); ++i) rooms[i] = RoomOf(chips[i]);
            auto roomOfCopy = [&](size_t index) { return rooms[index]; };
            for (int search = 1; search < searches && !found; ++search)
                found = SearchRoomCell(mapData, itemLayer, drawRoom, drawCell, roomOfCopy);
        }
        *seeded = generator;
        return found;
    }
    auto drawRoom = [&] { return Random::Range(1, mapData.GetMaxRoomId()); };
    auto drawCell = [&] {
        const auto x = static_cast<size_t>(Random::Range(0, mapData.Width()));
        const auto y = static_cast<size_t>(Random::Range(0, mapData.Height()));
        return x * height + y;
    };
    for (int search = 0; search < searches; ++search)
        if (MapChip* cell = SearchRoomCell(mapData, itemLayer, drawRoom, drawCell, roomOfChip)) return cell;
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
    const PlacingScope placing(grid);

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

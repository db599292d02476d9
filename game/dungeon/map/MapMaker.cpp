/*
 * Generates one floor's terrain in a single chain run by the constructor: cut the grid into areas,
 * put rooms in some of them, paint both into the cells, dig corridors, trim loose lines, then
 * derive wall shapes. The passes talk through _mapAreas, _mapRooms and the chip types of _mapData,
 * so each depends on what the one before left behind. Division lines are the cells no area covers;
 * whatever is still None after the trimming becomes Street. The parameters are static and shared
 * by all instances, and a construction with an arrangement overwrites them.
 */
#include "game/dungeon/map/MapMaker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "game/dungeon/map/FloorData.h"
#include "platform/object/Random.h"

using platform::Random;
using ChipType = MapChip::ChipType;

int MapMaker::_mapWidth = 30;
int MapMaker::_mapHeight = 30;
int MapMaker::_minAreaSize = 6;
int MapMaker::_minRoomSize = 4;
int MapMaker::_minRoom = 1;
int MapMaker::_maxRoom = 12;
// A percentage: once _minRoom is met, an area is passed over when its draw reaches this value, so
// with 70 a draw of 69 gets a room and 70 does not.
int MapMaker::_createRoomRate = 70;
int MapMaker::_createRouteRate = 20;

MapMaker::Size MapMaker::ReadParameters(const ArrangeJsonData* arrange) {
    // A floor without an arrangement gets an empty grid: nothing can be placed
    // on it, so the placement reports failure instead of reading out of range.
    if (arrange == nullptr) return Size{0, 0, false};
    // Width is drawn before height; swapping the two lines would give a seeded floor another
    // shape. The statics are written before the size test below, so they keep a zero or negative
    // size as it came.
    _mapWidth = arrange->MapWidth.RandomValue();
    _mapHeight = arrange->MapHeight.RandomValue();
    _minAreaSize = arrange->MinAreaSize;
    _minRoomSize = arrange->MinRoomSize;
    _minRoom = arrange->MinRoom;
    _maxRoom = arrange->MaxRoom;
    _createRoomRate = arrange->CreateRoomRate;
    _createRouteRate = arrange->CreateRouteRate;
    // A size of 0 (or below) in one direction leaves no cell at all: the grid
    // is made 0 by 0 both ways, so no pass walks a border that is not there
    // and the placement finds no room.
    if (_mapWidth <= 0 || _mapHeight <= 0) return Size{0, 0, true};
    return Size{_mapWidth, _mapHeight, true};
}

// The delegated constructor takes a finished Size, so the parameters are read before the three
// grids are allocated from them.
MapMaker::MapMaker(const FloorData& floorData, MapObject::DebugOption option)
    : MapMaker(ReadParameters(floorData.ArrangeJsonData().get()), option) {}

MapMaker::MapMaker(Size size, MapObject::DebugOption option)
    : _mapData(size.Width, size.Height), _mapLayer(size.Width, size.Height), _mapBlock(size.Width, size.Height) {
    if (!size.HasArrange) return;
    // Area corners are inclusive, hence the minus one: a 30 by 30 grid starts as one area from 0,0
    // to 29,29.
    _mapAreas.emplace_back(0, 0, size.Width - 1, size.Height - 1);
    // Debug stops with this one area and an unpainted grid, ready for the single steps.
    if (option.Debug) return;
    DivideArea(_maxRoom);
    AreaToRoom();
    SetAttribute();
    // Wall shapes look for Area neighbours, so they come after the last change of a chip type.
    CalcWall();
}

// The pointers lead into the array of _mapData, so they hold only while this object lives.
std::vector<MapChip*> MapMaker::FindRoom(int roomId) {
    std::vector<MapChip*> cells;
    for (MapChip& cell : _mapData.GetMapChips())
        if (cell.RoomId == roomId) cells.push_back(&cell);
    return cells;
}

// Each round cuts across both axes before the count is tested, so the result can exceed maxArea;
// AreaToRoom stops at _maxRoom and leaves the surplus without rooms. The loop also ends when
// neither pass finds an area big enough to cut.
void MapMaker::DivideArea(int maxArea) {
    bool horizontal = false, vertical = false;
    do {
        horizontal = DivideAreaHorizonal();
        vertical = DivideAreaVertical();
    } while (static_cast<int>(_mapAreas.size()) < maxArea && (horizontal || vertical));
}

bool MapMaker::DivideAreaHorizonal() {
    const int m = _minAreaSize;
    std::vector<MapArea> next;
    next.reserve(_mapAreas.size() * 2);
    bool divided = false;
    for (const MapArea& area : _mapAreas) {
        const int d = area.Width();
        // Two pieces of m cells plus the line between them need 2m + 1; a smaller area is carried
        // over uncut.
        if (d < 2 * m + 1) {
            next.push_back(area);
            continue;
        }
        // With X 0, m 6 and f 3 the left piece covers columns 0 to 8, column 9 is the line, and
        // the right piece starts at 10.
        const int f = Random::Range(0, d - 2 * m);
        next.emplace_back(area.X(), area.Y(), area.X() + f + m - 1, area.yMax());
        next.emplace_back(area.X() + f + m + 1, area.Y(), area.xMax(), area.yMax());
        divided = true;
    }
    _mapAreas = std::move(next);
    return divided;
}

bool MapMaker::DivideAreaVertical() {
    const int m = _minAreaSize;
    std::vector<MapArea> next;
    next.reserve(_mapAreas.size() * 2);
    bool divided = false;
    for (const MapArea& area : _mapAreas) {
        const int d = area.Height();
        if (d < 2 * m + 1) {
            next.push_back(area);
            continue;
        }
        const int f = Random::Range(0, d - 2 * m);
        // The same cut along y: row Y + f + m goes to neither piece and becomes the line.
        next.emplace_back(area.X(), area.Y(), area.xMax(), area.Y() + f + m - 1);
        next.emplace_back(area.X(), area.Y() + f + m + 1, area.xMax(), area.yMax());
        divided = true;
    }
    _mapAreas = std::move(next);
    return divided;
}

void MapMaker::AreaToRoom() {
    const int n = static_cast<int>(_mapAreas.size());
    std::vector<std::pair<int, MapArea>> keyed;
    keyed.reserve(_mapAreas.size());
    // Each area gets a random key, and the stable sort keeps equal keys in their old order, so the
    // same draws give the same shuffle. The order decides which areas are reached before _maxRoom
    // and how the rooms are numbered.
    for (const MapArea& area : _mapAreas) keyed.emplace_back(Random::Range(0, n), area);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) _mapAreas[i] = keyed[i].second;

    int count = 0;
    for (const MapArea& area : _mapAreas) {
        if (count >= _maxRoom) break;
        const int r = Random::Range(0, 100);
        // Below _minRoom the draw is still made but its value is ignored, so the first areas get
        // rooms whatever it says.
        if (r >= _createRoomRate && count >= _minRoom) continue;
        const int w = area.Width(), h = area.Height();
        const int c = Random::Range(_minRoomSize, w - 1);
        const int e = Random::Range(_minRoomSize, h - 1);
        const int fx = Random::Range(0, w - 1 - c);
        const int fy = Random::Range(0, h - 1 - e);
        // The + 1 keeps the area's first column and row out of the room. With X 0, w 10, c 5 and
        // fx 2 the room covers columns 3 to 7, which is five cells.
        _mapRooms.emplace_back(area.X() + fx + 1, area.Y() + fy + 1, area.X() + fx + c, area.Y() + fy + e);
        ++count;
    }
}

void MapMaker::SetAttribute() {
    // Rooms must overwrite areas, corridors stop at lines that are still None, and the trimming
    // walks start from None cells. Turning the rest into Street any earlier would leave
    // EraseOutline nothing to trim.
    SetAreaAttr();
    SetRoomAttr();
    CreateRoute();
    EraseOutline();
    for (MapChip& cell : _mapData.GetMapChips())
        if (cell.Type == ChipType::None) cell.SetChipType(ChipType::Street);
}

void MapMaker::SetAreaAttr() {
    for (const MapArea& area : _mapAreas)
        for (int x = area.X(); x <= area.xMax(); ++x)
            for (int y = area.Y(); y <= area.yMax(); ++y) _mapData.GetMapChip(x, y).SetChipType(ChipType::Area);
}

void MapMaker::SetRoomAttr() {
    int roomId = 1;
    for (const MapRoom& room : _mapRooms) {
        // Arrangement values outside their limits can draw a room past the
        // grid; only its cells on the grid are marked.
        for (int x = std::max(room.X(), 0); x <= std::min(room.xMax(), _mapData.Width() - 1); ++x)
            for (int y = std::max(room.Y(), 0); y <= std::min(room.yMax(), _mapData.Height() - 1); ++y) {
                MapChip& cell = _mapData.GetMapChip(x, y);
                cell.SetChipType(ChipType::Room);
                cell.SetRoomId(roomId);
            }
        ++roomId;
    }
    // One past the highest id: three rooms get the ids 1 to 3, and the maximum is 4.
    _mapData.SetMaxRoomId(static_cast<int>(_mapRooms.size()) + 1);
}

void MapMaker::CreateRoute() {
    for (MapRoom& room : _mapRooms) {
        // Rooms go one at a time, so the grid passed for a later room already holds the corridors
        // dug before it.
        room.CreateRoute(_mapData, _createRouteRate);
        // Copies: digging never changes the room, but keep the dig independent of it.
        for (const std::optional<MapRoute>* route : {&room.UpRoute, &room.DownRoute, &room.LeftRoute, &room.RightRoute})
            if (route->has_value()) SetRouteAttribute(**route);
    }
}

void MapMaker::SetRouteAttribute(const MapRoute& route) {
    if (!_mapData.IsInside(route.X, route.Y)) return;
    _mapData.GetMapChip(route.X, route.Y).SetChipType(ChipType::Street);
    ExtensionRouteAttribute(route);
}

void MapMaker::ExtensionRouteAttribute(const MapRoute& route) {
    int dx = 0, dy = 0;
    route.GetVec(dx, dy);
    if (dx == 0 && dy == 0) return;
    int x = route.X, y = route.Y;
    while (_mapData.IsInside(x, y)) {
        MapChip& cell = _mapData.GetMapChip(x, y);
        // The type is noted before it is overwritten, since it decides whether the dig has
        // arrived. Going right from 3 through Area to a line at 9, cells 3 to 9 become Street and
        // the dig ends there.
        const ChipType noted = cell.Type;
        cell.SetChipType(ChipType::Street);
        x += dx;
        y += dy;
        if (!_mapData.IsInside(x, y)) break;
        if (noted == ChipType::None) break;  // joined a division line
        if (_mapData.GetMapChip(x, y).Type == ChipType::Street) break;
    }
}

bool MapMaker::IsCrossRoute(int x, int y, int width, int height) const {
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    int count = 0;
    for (const auto& d : kNeighbours) {
        const int nx = x + d[0], ny = y + d[1];
        if (IsOutside(nx, ny, width, height)) continue;
        const ChipType type = _mapData.GetMapChip(nx, ny).Type;
        if (type == ChipType::Street || type == ChipType::None) ++count;
    }
    // Two open neighbours mean the line carries on or meets another; a single one means a loose
    // end.
    return count >= 2;
}

bool MapMaker::IsStreet(MapChip& cell, int width, int height) {
    if (cell.Type == ChipType::Street) return true;
    const bool cross = IsCrossRoute(cell.X, cell.Y, width, height);
    // The verdict is written at once, so a cell turned to Area no longer counts for the next cell
    // of the walk. That eats a dead end back cell by cell: each has only the line ahead as an open
    // neighbour, until a junction offers two.
    cell.SetChipType(cross ? ChipType::Street : ChipType::Area);
    return cross;
}

void MapMaker::EraseOutline() {
    const int w = _mapData.Width(), h = _mapData.Height();
    // Each walk runs inward from a border cell that is None when visited and
    // ends after the first junction or at the opposite border.
    for (int x = 0; x < w; ++x) {
        if (_mapData.GetMapChip(x, 0).Type != ChipType::None) continue;
        for (int y = 0; y < h; ++y)
            if (IsStreet(_mapData.GetMapChip(x, y), w, h)) break;
    }
    for (int x = 0; x < w; ++x) {
        // A line the first walk took all the way across is no longer None here, so it is not
        // walked twice.
        if (_mapData.GetMapChip(x, h - 1).Type != ChipType::None) continue;
        for (int y = h - 1; y >= 0; --y)
            if (IsStreet(_mapData.GetMapChip(x, y), w, h)) break;
    }
    for (int y = 0; y < h; ++y) {
        if (_mapData.GetMapChip(0, y).Type != ChipType::None) continue;
        for (int x = 0; x < w; ++x)
            if (IsStreet(_mapData.GetMapChip(x, y), w, h)) break;
    }
    for (int y = 0; y < h; ++y) {
        if (_mapData.GetMapChip(w - 1, y).Type != ChipType::None) continue;
        for (int x = w - 1; x >= 0; --x)
            if (IsStreet(_mapData.GetMapChip(x, y), w, h)) break;
    }
}

void MapMaker::CalcWall() {
    // Neighbour bits Left 1, Right 2, Top 4, Bottom 8 to the named shape.
    using WT = MapChip::WallType;
    static constexpr WT kShape[16] = {
        WT::None,   WT::Left,        WT::Right,       WT::LeftRight,     WT::Top,      WT::LeftTop,
        WT::RightTop, WT::LeftTopRight, WT::Bottom,   WT::LeftBottom,    WT::RightBottom, WT::LeftBottomRight,
        WT::TopBottom, WT::TopLeftBottom, WT::TopRightBottom, WT::Full,
    };
    // An Area mask with a border of one cell: the four neighbours without bounds tests.
    const int w = _mapData.Width(), h = _mapData.Height();
    const size_t stride = static_cast<size_t>(h) + 2;
    static thread_local std::vector<uint8_t> area;
    // assign clears the reused buffer, so nothing of an earlier grid remains. The zero border
    // makes neighbours off the grid count as no wall.
    area.assign((static_cast<size_t>(w) + 2) * stride, 0);
    std::vector<MapChip>& chips = _mapData.GetMapChips();
    for (size_t x = 0; x < static_cast<size_t>(w); ++x)
        for (size_t y = 0; y < static_cast<size_t>(h); ++y)
            area[(x + 1) * stride + y + 1] = chips[x * static_cast<size_t>(h) + y].Type == ChipType::Area;
    for (size_t x = 0; x < static_cast<size_t>(w); ++x)
        for (size_t y = 0; y < static_cast<size_t>(h); ++y) {
            const uint8_t* c = area.data() + (x + 1) * stride + y + 1;
            // One column is stride bytes, so the first two terms are x - 1 and x + 1, the last two
            // y + 1 and y - 1. Area on the left and on top gives 1 + 4 = 5, which is LeftTop.
            const int bits = c[-static_cast<std::ptrdiff_t>(stride)] | (c[stride] << 1) | (c[1] << 2) | (c[-1] << 3);
            chips[x * static_cast<size_t>(h) + y].SetWallType(kShape[bits]);
        }
}

// The areas are painted here because the next step paints its rooms over them, as in SetAttribute.
void MapMaker::DebugDivideArea() {
    DivideArea(_maxRoom);
    SetAreaAttr();
}

void MapMaker::DebugAreaToRoom() {
    AreaToRoom();
    SetRoomAttr();
}

void MapMaker::DebugCreateRoute() { CreateRoute(); }

void MapMaker::DebugEraseOutline() { EraseOutline(); }

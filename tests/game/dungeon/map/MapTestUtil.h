#pragma once
// Helpers shared by the floor tests: floors built from arrangement values,
// grids drawn as text (top row first, so Top = y + 1 reads upward) and small
// fixture files that can be rewritten on purpose with QM_UPDATE_FIXTURES=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/DungeonJsonData.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapMaker.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/Random.h"
#include "support/ScriptedRandom.h"
#include "support/TestPaths.h"

namespace maptest {

struct Arrange {
    int Width = 20, Height = 20;
    int MinAreaSize = 6, MinRoomSize = 4, MinRoom = 1, MaxRoom = 12;
    int CreateRoomRate = 70, CreateRouteRate = 20;
    int Enemies = 0, Bosses = 0;
    int StatusItems = 0, EquipItems = 0, SkillItems = 0, UseItems = 0, CoinItems = 0, StoneItems = 0;
};

inline std::shared_ptr<ArrangeJsonData> MakeArrange(const Arrange& a) {
    auto r = std::make_shared<ArrangeJsonData>();
    r->MapWidth = {a.Width, a.Width};
    r->MapHeight = {a.Height, a.Height};
    r->MinAreaSize = a.MinAreaSize;
    r->MinRoomSize = a.MinRoomSize;
    r->MinRoom = a.MinRoom;
    r->MaxRoom = a.MaxRoom;
    r->CreateRoomRate = a.CreateRoomRate;
    r->CreateRouteRate = a.CreateRouteRate;
    r->EnemyCount = {a.Enemies, a.Enemies};
    r->BossCount = {a.Bosses, a.Bosses};
    r->StatusItemCount = {a.StatusItems, a.StatusItems};
    r->EquipItemCount = {a.EquipItems, a.EquipItems};
    r->SkillItemCount = {a.SkillItems, a.SkillItems};
    r->UseItemCount = {a.UseItems, a.UseItems};
    r->CoinItemCount = {a.CoinItems, a.CoinItems};
    r->StoneItemCount = {a.StoneItems, a.StoneItems};
    return r;
}

// A floor with exactly this arrangement. Building it draws the arrangement
// index, so seed the generator afterwards.
inline std::unique_ptr<FloorData> MakeFloor(std::shared_ptr<ArrangeJsonData> arrange) {
    auto record = std::make_shared<FloorJsonData>();
    if (arrange) record->Arranges.push_back(std::move(arrange));
    return std::make_unique<FloorData>(record);
}
inline std::unique_ptr<FloorData> MakeFloor(const Arrange& a) { return MakeFloor(MakeArrange(a)); }

// Terrain as text: '#' Area, ' ' None, '+' Street, room cells by room id
// ('a' for 1, 'b' for 2, ...), '?' for anything else.
inline char TerrainChar(const MapChip& c) {
    switch (c.Type) {
        case MapChip::ChipType::None: return ' ';
        case MapChip::ChipType::Area: return '#';
        case MapChip::ChipType::Street: return '+';
        case MapChip::ChipType::Room: return c.RoomId >= 1 && c.RoomId <= 26 ? static_cast<char>('a' + c.RoomId - 1) : '?';
        default: return '?';
    }
}

// Terrain with the placement on top: S start, G goal, E enemy, B boss and,
// for a cell with an item only, I.
inline char PlacedChar(const MapChip& c) {
    if (c.Arrange) {
        switch (c.Arrange->Type) {
            case MapArrange::ArrangeType::Start: return 'S';
            case MapArrange::ArrangeType::End: return 'G';
            case MapArrange::ArrangeType::Enemy: return 'E';
            case MapArrange::ArrangeType::Boss: return 'B';
            default: break;
        }
    }
    if (c.ItemArrange && c.ItemArrange->Type == MapArrange::ArrangeType::Item) return 'I';
    return TerrainChar(c);
}

template <typename F>
std::string Draw(const MapData& grid, F charOf) {
    std::string out;
    for (int y = grid.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.Width(); ++x) out += charOf(grid.GetMapChip(x, y));
        out += '\n';
    }
    return out;
}
inline std::string DrawTerrain(const MapData& grid) { return Draw(grid, TerrainChar); }
inline std::string DrawPlaced(const MapData& grid) { return Draw(grid, PlacedChar); }

// Paints a text drawing (top row first) onto a debug floor of the same size
// and computes its walls: '#' Area, '.' Room of room 1 (or a digit 1..9 for
// that room), '+' Street. Also marks 'o' cells as Room occupied in the object
// layer and 'x' cells as Street occupied.
class PaintedFloor {
public:
    explicit PaintedFloor(const std::vector<std::string>& rows, Arrange a = {}) {
        const int height = static_cast<int>(rows.size());
        const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
        a.Width = width;
        a.Height = height;
        _floor = MakeFloor(a);
        _map->DebugInitialize(*_floor);
        MapData& terrain = _map->MapData();
        int maxRoom = 0;
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const int y = height - 1 - row;
                MapChip& c = terrain.GetMapChip(x, y);
                const char ch = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (ch == '#') {
                    c.SetChipType(MapChip::ChipType::Area);
                } else if (ch == '+' || ch == 'x') {
                    c.SetChipType(MapChip::ChipType::Street);
                } else if (ch == '.' || ch == 'o' || (ch >= '1' && ch <= '9')) {
                    const int id = ch >= '1' && ch <= '9' ? ch - '0' : 1;
                    c.SetChipType(MapChip::ChipType::Room);
                    c.SetRoomId(id);
                    maxRoom = std::max(maxRoom, id);
                }
                if (ch == 'o' || ch == 'x') _map->MapLayer().GetMapChip(x, y).SetChipType(MapChip::ChipType::Object);
            }
        terrain.SetMaxRoomId(maxRoom + 1);
        _map->MapMaker()->CalcWall();
    }

    MapObject& Map() { return *_map; }
    // Hands the floor over (to a run engine); the painted floor then holds none.
    std::unique_ptr<MapObject> Release() { return std::move(_map); }
    const FloorData& Floor() const { return *_floor; }

private:
    std::unique_ptr<FloorData> _floor;
    std::unique_ptr<MapObject> _map = std::make_unique<MapObject>();
};

inline std::string FixturePath(const std::string& name) { return testsupport::FixtureDirectory().string() + "/floors/" + name; }

// Compares with the fixture file, or rewrites it when QM_UPDATE_FIXTURES is set.
inline void ExpectFixture(const std::string& name, const std::string& actual) {
    const std::string path = FixturePath(name);
    if (std::getenv("QM_UPDATE_FIXTURES") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing fixture " << path;
    std::stringstream buffer;
    buffer << in.rdbuf();
    EXPECT_EQ(buffer.str(), actual) << "fixture " << path;
}

// Every rule a finished floor keeps, whatever the seed.
inline void ExpectFloorInvariants(MapMaker& maker, const std::string& label) {
    MapData& grid = maker.MapData();
    const int w = grid.Width(), h = grid.Height();
    auto isArea = [&](int x, int y) { return grid.IsInside(x, y) && grid.GetMapChip(x, y).Type == MapChip::ChipType::Area; };
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const MapChip& c = grid.GetMapChip(x, y);
            ASSERT_TRUE(c.Type == MapChip::ChipType::Area || c.Type == MapChip::ChipType::Room || c.Type == MapChip::ChipType::Street)
                << label << " leftover kind at " << x << "," << y;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                ASSERT_EQ(c.Type, MapChip::ChipType::Area) << label << " open border at " << x << "," << y;
            }
            const int bits = (isArea(x - 1, y) ? 1 : 0) | (isArea(x + 1, y) ? 2 : 0) | (isArea(x, y + 1) ? 4 : 0) |
                             (isArea(x, y - 1) ? 8 : 0);
            static constexpr int kShape[16] = {0, 1, 4, 7, 8, 2, 5, 11, 9, 3, 6, 12, 10, 14, 13, 15};
            ASSERT_EQ(static_cast<int>(c.Wall), kShape[bits]) << label << " wall at " << x << "," << y;
            ASSERT_EQ(c.Type == MapChip::ChipType::Room, c.RoomId >= 1) << label << " room id at " << x << "," << y;
        }
    const auto& rooms = maker.Rooms();
    ASSERT_EQ(grid.GetMaxRoomId(), static_cast<int>(rooms.size()) + 1) << label;
    ASSERT_LE(static_cast<int>(rooms.size()), MapMaker::_maxRoom) << label;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const MapRoom& room = rooms[i];
        const int id = static_cast<int>(i) + 1;
        int cells = 0;
        for (int x = room.X(); x <= room.xMax(); ++x)
            for (int y = room.Y(); y <= room.yMax(); ++y) {
                ASSERT_EQ(grid.GetMapChip(x, y).Type, MapChip::ChipType::Room) << label << " room " << id;
                ASSERT_EQ(grid.GetMapChip(x, y).RoomId, id) << label << " room " << id;
                ++cells;
            }
        ASSERT_EQ(static_cast<int>(maker.FindRoom(id).size()), cells) << label << " room " << id;
        for (const auto* route : {&room.UpRoute, &room.DownRoute, &room.LeftRoute, &room.RightRoute})
            if (route->has_value()) {
                ASSERT_EQ(grid.GetMapChip((*route)->X, (*route)->Y).Type, MapChip::ChipType::Street)
                    << label << " route of room " << id;
            }
    }
}


// Every room cell is reachable from the start by straight steps between
// walkable cells (what the move rule allows; diagonals need both side cells).
inline void ExpectRoomsReachable(MapData& grid, const MapChip& start, const std::string& label) {
    std::vector<char> seen(grid.GetMapChips().size(), 0);
    std::vector<const MapChip*> stack = {&start};
    auto index = [&](int x, int y) { return static_cast<size_t>(x) * static_cast<size_t>(grid.Height()) + static_cast<size_t>(y); };
    seen[index(start.X, start.Y)] = 1;
    while (!stack.empty()) {
        const MapChip* c = stack.back();
        stack.pop_back();
        static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : kSteps) {
            const int nx = c->X + s[0], ny = c->Y + s[1];
            if (!grid.IsInside(nx, ny) || seen[index(nx, ny)] || !grid.GetMapChip(nx, ny).IsWalkable()) continue;
            seen[index(nx, ny)] = 1;
            stack.push_back(&grid.GetMapChip(nx, ny));
        }
    }
    for (const MapChip& c : grid.GetMapChips())
        if (c.Type == MapChip::ChipType::Room) {
            ASSERT_TRUE(seen[index(c.X, c.Y)]) << label << " room " << c.RoomId << " cut off at " << c.X << "," << c.Y;
        }
}

}  // namespace maptest

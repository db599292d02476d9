#include <gtest/gtest.h>

#include <set>

#include "game/dungeon/map/MapMaker.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

using maptest::Arrange;
using ChipType = MapChip::ChipType;

namespace {

struct GeneratorCase {
    const char* Name;
    uint32_t Seed;
    Arrange Params;
};

Arrange Params(int w, int h, int minArea, int minRoomSize, int minRoom, int maxRoom, int roomRate, int routeRate) {
    Arrange a;
    a.Width = w;
    a.Height = h;
    a.MinAreaSize = minArea;
    a.MinRoomSize = minRoomSize;
    a.MinRoom = minRoom;
    a.MaxRoom = maxRoom;
    a.CreateRoomRate = roomRate;
    a.CreateRouteRate = routeRate;
    return a;
}

// Small floors whose seeded grids pin the generator's draw order: a change in
// the order or count of draws moves rooms, corridors or streets.
const GeneratorCase kGeneratorCases[] = {
    {"gen_undivided", 1, Params(9, 8, 6, 4, 1, 12, 70, 20)},
    {"gen_two_areas", 2, Params(15, 8, 4, 2, 1, 4, 70, 20)},
    {"gen_small_grid", 3, Params(20, 16, 4, 2, 1, 8, 70, 20)},
    {"gen_all_routes", 4, Params(24, 14, 4, 2, 2, 12, 100, 100)},
    {"gen_sparse_rooms", 5, Params(24, 24, 5, 3, 1, 12, 30, 0)},
    {"gen_default_size", 6, Params(30, 30, 6, 4, 1, 12, 70, 20)},
};

}  // namespace

TEST(MapMaker, SeededFloorsMatchTheirFixtures) {
    for (const GeneratorCase& c : kGeneratorCases) {
        auto floor = maptest::MakeFloor(c.Params);
        testsupport::ScopedRandom scope(c.Seed);
        MapMaker maker(*floor, MapObject::DebugOption{});
        maptest::ExpectFloorInvariants(maker, c.Name);
        maptest::ExpectFixture(std::string(c.Name) + ".txt", maptest::DrawTerrain(maker.MapData()));
    }
}

TEST(MapMaker, DebugStepsShowEachStageOfTheGenerator) {
    auto floor = maptest::MakeFloor(Params(20, 12, 4, 2, 1, 6, 70, 20));
    testsupport::ScopedRandom scope(11);
    MapMaker maker(*floor, MapObject::DebugOption{true});
    // The debug construction stops after the whole-map area.
    ASSERT_EQ(maker.Areas().size(), 1u);
    EXPECT_TRUE(maker.Rooms().empty());
    std::string stages;
    maker.DebugDivideArea();
    stages += "divide\n" + maptest::DrawTerrain(maker.MapData());
    maker.DebugAreaToRoom();
    stages += "rooms\n" + maptest::DrawTerrain(maker.MapData());
    maker.DebugCreateRoute();
    stages += "routes\n" + maptest::DrawTerrain(maker.MapData());
    maker.DebugEraseOutline();
    stages += "erase\n" + maptest::DrawTerrain(maker.MapData());
    maptest::ExpectFixture("gen_debug_steps.txt", stages);
    // Without the final pass the surviving lines are still None and no walls exist.
    int none = 0;
    for (const MapChip& c : maker.MapData().GetMapChips()) {
        none += c.Type == ChipType::None;
        EXPECT_EQ(c.Wall, MapChip::WallType::None);
    }
    EXPECT_GT(none, 0);
}

namespace {
// Records every integer draw so a test can read the exact sequence.
class RecordingRandom : public platform::RandomGenerator {
public:
    explicit RecordingRandom(uint32_t seed) : _inner(seed) {}
    int Range(int a, int b) override {
        Calls.push_back({a, b});
        Results.push_back(_inner.Range(a, b));
        return Results.back();
    }
    float Range(float a, float b) override { return _inner.Range(a, b); }
    int RangeInclusive(int a, int b) override {
        Calls.push_back({a, b + 1});
        Results.push_back(_inner.RangeInclusive(a, b));
        return Results.back();
    }
    std::vector<std::pair<int, int>> Calls;  // half-open ranges
    std::vector<int> Results;

private:
    platform::SeededRandom _inner;
};
}  // namespace

TEST(MapMaker, UndividedFloorDrawsInTheDocumentedOrder) {
    // 9 x 8 with areas of at least 6: no split, one room, every route invalid.
    auto floor = maptest::MakeFloor(Params(9, 8, 6, 4, 1, 12, 70, 20));
    auto recorder = std::make_shared<RecordingRandom>(5);
    testsupport::ScopedRandom scope(recorder);
    MapMaker maker(*floor, MapObject::DebugOption{});
    const auto& calls = recorder->Calls;
    ASSERT_GE(calls.size(), 9u);
    using P = std::pair<int, int>;
    // Width, then height, then the shuffle key of the one area.
    EXPECT_EQ(calls[0], P(9, 10));
    EXPECT_EQ(calls[1], P(8, 9));
    EXPECT_EQ(calls[2], P(0, 1));
    // Room chance, width, height, x and y offsets.
    EXPECT_EQ(calls[3], P(0, 100));
    EXPECT_EQ(calls[4], P(4, 8));
    EXPECT_EQ(calls[5], P(4, 7));
    const MapRoom& room = maker.Rooms().at(0);
    EXPECT_EQ(calls[6], P(0, 9 - 1 - room.Width()));
    EXPECT_EQ(calls[7], P(0, 8 - 1 - room.Height()));
    // 1001 first-route attempts: a side, then its position along the side.
    size_t i = 8;
    for (int attempt = 0; attempt < 1001; ++attempt, i += 2) {
        ASSERT_EQ(calls[i], P(1, 5)) << attempt;
        const bool horizontal = calls[i + 1] == P(room.X(), room.xMax() + 1);
        const bool vertical = calls[i + 1] == P(room.Y(), room.yMax() + 1);
        ASSERT_TRUE(horizontal || vertical) << attempt;
    }
    // Four side chances at 20 %, each followed by a position draw when taken.
    for (int side = 0; side < 4; ++side) {
        ASSERT_EQ(calls[i], P(0, 100));
        i += recorder->Results[i] < 20 ? 2 : 1;
    }
    // Then exactly 100 side picks, each with a position draw (no side ever holds).
    int picks = 0;
    while (i < calls.size()) {
        ASSERT_EQ(calls[i], P(0, 4));
        i += 2;
        ++picks;
    }
    EXPECT_EQ(picks, 100);
    // No street anywhere: the room stands alone.
    for (const MapChip& c : maker.MapData().GetMapChips()) EXPECT_NE(c.Type, ChipType::Street);
    EXPECT_EQ(maker.MapData().GetMaxRoomId(), 2);
}

TEST(MapMaker, RoomCountRules) {
    // MinRoom 1 with a room chance of 0: only the first shuffled area gets a room.
    {
        auto floor = maptest::MakeFloor(Params(40, 40, 5, 3, 1, 12, 0, 20));
        testsupport::ScopedRandom scope(21);
        MapMaker maker(*floor, MapObject::DebugOption{});
        EXPECT_GT(maker.Areas().size(), 1u);
        EXPECT_EQ(maker.Rooms().size(), 1u);
        EXPECT_EQ(maker.MapData().GetMaxRoomId(), 2);
    }
    // MaxRoom 3 on a map of many areas: the area count passes it, rooms do not.
    {
        auto floor = maptest::MakeFloor(Params(40, 40, 5, 3, 1, 3, 100, 20));
        testsupport::ScopedRandom scope(22);
        MapMaker maker(*floor, MapObject::DebugOption{});
        EXPECT_GT(maker.Areas().size(), 3u);
        EXPECT_EQ(maker.Rooms().size(), 3u);
        EXPECT_EQ(maker.MapData().GetMaxRoomId(), 4);
    }
}

TEST(MapMaker, CorridorsStopAtLinesAndBeforeStreets) {
    // 9 x 3 debug floor, all Area but a division line at x = 6 and a street at (3, 2).
    auto floor = maptest::MakeFloor(Params(9, 3, 6, 4, 1, 12, 70, 20));
    MapMaker maker(*floor, MapObject::DebugOption{true});
    MapData& g = maker.MapData();
    for (MapChip& c : g.GetMapChips()) c.SetChipType(c.X == 6 ? ChipType::None : ChipType::Area);
    g.GetMapChip(3, 2).SetChipType(ChipType::Street);

    MapRoute toLine(1, 0);
    toLine.SetRouteType(MapRoute::RouteType::Right);
    maker.SetRouteAttribute(toLine);
    MapRoute toStreet(1, 2);
    toStreet.SetRouteType(MapRoute::RouteType::Right);
    maker.SetRouteAttribute(toStreet);
    // The first corridor converts the line cell and stops; the second stops
    // before the street it runs into.
    EXPECT_EQ(maptest::DrawTerrain(maker.MapData()),
              "#+++## ##\n"
              "###### ##\n"
              "#++++++##\n");
}

TEST(MapMaker, EraseOutlineFillsDeadLineEndsUpToTheFirstJunction) {
    // A vertical line x = 3 and a horizontal line y = 3 crossing it; a
    // corridor meets the vertical line at (2, 5). Everything else is Area.
    auto floor = maptest::MakeFloor(Params(7, 8, 6, 4, 1, 12, 70, 20));
    MapMaker maker(*floor, MapObject::DebugOption{true});
    MapData& g = maker.MapData();
    for (MapChip& c : g.GetMapChips())
        c.SetChipType(c.X == 3 || (c.Y == 3 && c.X <= 3) ? ChipType::None : ChipType::Area);
    g.GetMapChip(2, 5).SetChipType(ChipType::Street);
    maker.EraseOutline();
    // The vertical line is filled from both borders up to its junctions (the
    // crossing and the corridor), which become streets; the horizontal line
    // is filled from the left up to the crossing. Only (3, 4) is left None.
    EXPECT_EQ(maptest::DrawTerrain(maker.MapData()),
              "#######\n"
              "#######\n"
              "##++###\n"
              "### ###\n"
              "###+###\n"
              "#######\n"
              "#######\n"
              "#######\n");
}

TEST(MapMaker, ArrangementOutsideItsLimitsStillGivesAClosedGrid) {
    struct Case {
        const char* Name;
        Arrange Params;
    };
    const Case cases[] = {
        {"all zero", Params(0, 0, 0, 0, 0, 0, 0, 0)},
        {"map smaller than a room", Params(3, 3, 6, 4, 1, 12, 100, 100)},
        {"room size above area size", Params(20, 20, 4, 9, 1, 12, 100, 100)},
        {"no rooms allowed", Params(20, 20, 5, 3, 0, 0, 100, 100)},
    };
    for (const Case& c : cases) {
        auto floor = maptest::MakeFloor(c.Params);
        testsupport::ScopedRandom scope(3);
        MapMaker maker(*floor, MapObject::DebugOption{});
        const MapData& g = maker.MapData();
        EXPECT_EQ(g.GetMaxRoomId(), static_cast<int>(maker.Rooms().size()) + 1) << c.Name;
        for (const MapChip& ch : g.GetMapChips())
            EXPECT_TRUE(ch.Type == ChipType::Area || ch.Type == ChipType::Room || ch.Type == ChipType::Street)
                << c.Name;
    }
}

/*
 * Checks how start, goal, enemies, bosses and items are put on a dungeon floor, and how the random
 * cell searches choose their cells. Some tests let MapObject::Initialize generate the whole floor;
 * others paint the terrain from strings and call SetupPlace or a search directly, so that the
 * number of free cells is known beforehand. The results depend on the random draws, so a
 * ScopedRandom has to be in place before the call under test. _enemyCount and _equipItemCount are
 * static and shared between floors, so they are read right after the setup that sets them.
 */
#include <gtest/gtest.h>

#include "game/dungeon/map/MapPlace.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

using maptest::Arrange;
using ArrangeType = MapArrange::ArrangeType;

namespace {

// Name is also the stem of the fixture file. Changing Seed or Params changes the drawn floor, so
// the fixture has to change with them.
struct PlaceCase {
    const char* Name;
    uint32_t Seed;
    Arrange Params;
};

// SkillItems keeps its default here, and the item total checked in the fixture test leaves it out
// as well.
Arrange Placement(int w, int h, int enemies, int bosses, int status, int equip, int use) {
    Arrange a;
    a.Width = w;
    a.Height = h;
    a.MinAreaSize = 4;
    a.MinRoomSize = 2;
    a.MaxRoom = 6;
    a.Enemies = enemies;
    a.Bosses = bosses;
    a.StatusItems = status;
    a.EquipItems = equip;
    a.UseItems = use;
    return a;
}

// Seeded floors with their placement drawn over the terrain; the result of
// the placement heads each fixture.
const PlaceCase kPlaceCases[] = {
    {"place_small", 1, Placement(16, 12, 3, 0, 2, 1, 0)},
    {"place_boss", 2, Placement(20, 14, 4, 1, 3, 2, 1)},
    {"place_crowded", 3, Placement(14, 10, 12, 2, 6, 2, 2)},
    {"place_wide", 4, Placement(28, 12, 6, 1, 4, 3, 2)},
};

// Counts the cells that carry a marker of this type in one of the two layers. The && tests
// has_value() first, so an empty marker is not read and adds 0.
int CountArrange(MapData& grid, ArrangeType type, bool itemLayer) {
    int n = 0;
    for (const MapChip& c : grid.GetMapChips()) {
        const auto& marker = itemLayer ? c.ItemArrange : c.Arrange;
        n += marker.has_value() && marker->Type == type;
    }
    return n;
}

}  // namespace

TEST(MapPlace, SeededPlacementsMatchTheirFixtures) {
    for (const PlaceCase& c : kPlaceCases) {
        auto floor = maptest::MakeFloor(c.Params);
        testsupport::ScopedRandom scope(c.Seed);
        MapObject map;
        const bool placed = map.Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *floor, MapObject::DebugOption{});
        // Compared before the result is looked at, so a seed whose placement fails is pinned too,
        // with "failed" at the head of its drawing.
        maptest::ExpectFixture(std::string(c.Name) + ".txt", std::string(placed ? "placed\n" : "failed\n") +
                                                                 maptest::DrawPlaced(map.MapData()));
        MapPlace& place = *map.MapPlace();
        if (!placed) continue;
        ASSERT_NE(place.StartChip, nullptr) << c.Name;
        ASSERT_NE(place.EndChip, nullptr) << c.Name;
        EXPECT_NE(place.StartChip, place.EndChip) << c.Name;
        for (const MapChip* chip : {place.StartChip, place.EndChip}) EXPECT_TRUE(MapPlace::IsArrange(*chip)) << c.Name;
        // Bosses must match the request exactly. The enemy count is not compared here, because a
        // setup may pass with a few enemies short.
        EXPECT_EQ(static_cast<int>(place.BossChips().size()), c.Params.Bosses) << c.Name;
        // A placed floor holds each item asked for: place_crowded needs 6 + 2 + 2 = 10 markers in
        // the item layer.
        EXPECT_EQ(CountArrange(map.MapData(), ArrangeType::Item, true),
                  c.Params.StatusItems + c.Params.EquipItems + c.Params.UseItems)
            << c.Name;
    }
}

TEST(MapPlace, EnemyQuotaOfNineInTen) {
    // One room of 16 cells: start and goal take two of the character layer.
    const std::vector<std::string> room16 = {
        "######",
        "#....#",
        "#....#",
        "#....#",
        "#....#",
        "######",
    };
    // Ten free cells: start, goal and 8 enemies.
    const std::vector<std::string> room10 = {
        "#######",
        "#.....#",
        "#.....#",
        "#######",
    };
    // EnemiesPlaced is what stands on the grid afterwards, also when Placed is false: a failed
    // setup leaves its markers where they are.
    struct Case {
        const char* Name;
        const std::vector<std::string>* Rows;
        int Enemies;
        int Bosses;
        bool Placed;
        int EnemiesPlaced;
    };
    // The quota compares the placed enemies with 0.9 times the request. For 15 that is 13.5, so 14
    // are enough; for 16 it is 14.4, so the same 14 fail. In the small room 10 enemies need 9, but
    // start and goal leave room for 8.
    const Case cases[] = {
        {"14 of 14", &room16, 14, 0, true, 14},
        {"14 of 15 passes", &room16, 15, 0, true, 14},
        {"14 of 16 fails", &room16, 16, 0, false, 14},
        {"8 of 10 fails", &room10, 10, 1, false, 8},
        {"8 of 8", &room10, 8, 0, true, 8},
        // Bosses must all stand: none is left after 14 enemies.
        {"boss without a cell", &room16, 14, 1, false, 14},
    };
    for (const Case& c : cases) {
        Arrange a;
        a.Enemies = c.Enemies;
        a.Bosses = c.Bosses;
        // A new floor for each case, as markers left by the previous one would take up cells.
        maptest::PaintedFloor painted(*c.Rows, a);
        testsupport::ScopedRandom scope(7);
        MapPlace place;
        EXPECT_EQ(place.SetupPlace(painted.Map(), painted.Floor(), MapObject::DebugOption{}), c.Placed) << c.Name;
        MapData& grid = painted.Map().MapData();
        EXPECT_EQ(static_cast<int>(place.EnemyChips().size()), c.EnemiesPlaced) << c.Name;
        EXPECT_EQ(CountArrange(grid, ArrangeType::Enemy, false), c.EnemiesPlaced) << c.Name;
        // Holds the number requested, not the number placed: 15 in the case where 14 find a cell.
        EXPECT_EQ(MapPlace::_enemyCount, c.Enemies) << c.Name;
        // Start and goal are expected in the failing cases too, so they do not depend on the enemy
        // quota being met.
        EXPECT_EQ(CountArrange(grid, ArrangeType::Start, false), 1) << c.Name;
        EXPECT_EQ(CountArrange(grid, ArrangeType::End, false), 1) << c.Name;
        // A failed enemy quota stops before bosses are drawn.
        if (c.EnemiesPlaced < 0.9f * static_cast<float>(c.Enemies)) {
            // Reached by two cases, 14 of 16 (14 < 14.4) and 8 of 10 (8 < 9). The case without a
            // cell for its boss meets the quota (14 >= 12.6) and fails later.
            EXPECT_TRUE(place.BossChips().empty()) << c.Name;
        }
    }
}

TEST(MapPlace, NoBossesDrawnMeansTheItemManagerDecides) {
    const std::vector<std::string> rows = {
        "#####",
        "#...#",
        "#...#",
        "#####",
    };
    // Items counts the item markers of every kind together, including those left behind by a setup
    // that failed.
    struct Case {
        int Status, Equip, Skill;
        bool Placed;
        int Items;
    };
    // Six room cells, two taken in the item layer by start and goal: four for items.
    const Case cases[] = {
        {2, 2, 0, true, 4},
        // Status fits, equipment falls one short: false, and skill items are never tried.
        {2, 3, 1, false, 4},
        {0, 0, 4, true, 4},
        {5, 0, 0, false, 4},
    };
    for (const Case& c : cases) {
        Arrange a;
        a.StatusItems = c.Status;
        a.EquipItems = c.Equip;
        a.SkillItems = c.Skill;
        maptest::PaintedFloor painted(rows, a);
        testsupport::ScopedRandom scope(9);
        MapPlace place;
        EXPECT_EQ(place.SetupPlace(painted.Map(), painted.Floor(), MapObject::DebugOption{}), c.Placed);
        EXPECT_TRUE(place.BossChips().empty());
        EXPECT_EQ(CountArrange(painted.Map().MapData(), ArrangeType::Item, true), c.Items);
        // The requested number again: for {2, 3, 1} it is 3, although two status items leave just
        // two cells for equipment.
        EXPECT_EQ(ItemManager::_equipItemCount, c.Equip);
    }
}

// A search may give up and return null, which is allowed here; what it may not do is return a wall
// or street cell. The three room cells among 900 make such wrong hits likely if the type were not
// checked.
TEST(MapPlace, RandomCellIsAlwaysARoomCellOfTheDrawnRoom) {
    // A one-cell room on a large floor: most searches end in the fallback.
    std::vector<std::string> rows(30, std::string(30, '#'));
    rows[10][20] = '1';
    rows[20][5] = '2';
    rows[20][6] = '2';
    for (int x = 5; x <= 20; ++x) rows[15][static_cast<size_t>(x)] = '+';
    maptest::PaintedFloor painted(rows);
    testsupport::ScopedRandom scope(13);
    int found = 0;
    for (int i = 0; i < 300; ++i) {
        MapChip* c = MapPlace::FindRandomMapChip(painted.Map().MapData(), false);
        if (c == nullptr) continue;
        ++found;
        ASSERT_EQ(c->Type, MapChip::ChipType::Room);
    }
    // Without this the test would pass with nothing checked if each of the 300 searches returned
    // null.
    EXPECT_GT(found, 0);
}

TEST(MapPlace, FallbackCellOutsideTheRoomGivesNothing) {
    const std::vector<std::string> rows = {
        "#####",
        "#.###",
        "#####",
    };
    // Room 1, then 1001 cells on (0, 0), then the fallback cell.
    auto script = [](int fx, int fy) {
        std::vector<int> v = {1};
        for (int i = 0; i < 1001; ++i) v.insert(v.end(), {0, 0});
        v.insert(v.end(), {fx, fy});
        return v;
    };
    {
        maptest::PaintedFloor painted(rows);
        auto scripted = std::make_shared<testsupport::ScriptedRandom>(script(0, 0));
        scripted->ClampInts = true;
        testsupport::ScopedRandom scope(scripted);
        EXPECT_EQ(MapPlace::FindRandomMapChip(painted.Map().MapData(), false), nullptr);
        // The whole script is used up: 1 value for the room, 2 * 1001 for the failed tries and 2
        // for the fallback cell, 2005 in all. A changed limit of tries shows up here even where
        // the result stays null.
        EXPECT_EQ(scripted->IntsUsed, 1u + 2 * 1002);
    }
    {
        maptest::PaintedFloor painted(rows);
        auto scripted = std::make_shared<testsupport::ScriptedRandom>(script(1, 1));
        scripted->ClampInts = true;
        testsupport::ScopedRandom scope(scripted);
        MapChip* c = MapPlace::FindRandomMapChip(painted.Map().MapData(), false);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->X, 1);
        EXPECT_EQ(c->Y, 1);
    }
}

// The digits in the rows become room ids, and the search starts from (1, 1) in room 1. Twenty
// searches give room 2 many chances to be drawn; such a draw must neither be returned nor end the
// search with null.
TEST(MapPlace, ReachableSearchSkipsARoomCutOff) {
    // Room 1 and room 2 are not joined.
    const std::vector<std::string> rows = {
        "#########",
        "#11###22#",
        "#11###22#",
        "#########",
    };
    maptest::PaintedFloor painted(rows);
    MapChip& start = painted.Map().MapData().GetMapChip(1, 1);
    testsupport::ScopedRandom scope(17);
    for (int i = 0; i < 20; ++i) {
        MapChip* c = MapPlace::FindRandomMapChipLoopWithAster(painted.Map(), start, false);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->RoomId, 1);
    }
}

namespace {
// Passes each draw on to a seeded generator and counts the calls. A call counts once, whatever the
// inner generator does to answer it, since that is a separate object.
class CountingRandom : public platform::RandomGenerator {
public:
    int Range(int a, int b) override {
        ++Draws;
        return _inner.Range(a, b);
    }
    float Range(float a, float b) override {
        ++Draws;
        return _inner.Range(a, b);
    }
    int RangeInclusive(int a, int b) override {
        ++Draws;
        return _inner.RangeInclusive(a, b);
    }
    int Draws = 0;

private:
    platform::SeededRandom _inner{1};
};
}  // namespace

// Zero draws show that Initialize gives up before its first random choice, so the random sequence
// is not shifted for whatever draws next.
TEST(MapPlace, FloorRecordWithoutArrangementFailsAtOnce) {
    auto floor = maptest::MakeFloor(std::shared_ptr<ArrangeJsonData>{});
    auto counter = std::make_shared<CountingRandom>();
    testsupport::ScopedRandom scope(counter);
    MapObject map;
    EXPECT_FALSE(map.Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *floor, MapObject::DebugOption{}));
    EXPECT_EQ(counter->Draws, 0);
}

namespace {
// A seeded generator seen only through the general interface, so the
// search takes its general path, one virtual draw at a time.
class HiddenSeeded final : public platform::RandomGenerator {
public:
    explicit HiddenSeeded(uint32_t seed) : Inner(seed) {}
    int Range(int minInclusive, int maxExclusive) override { return Inner.Range(minInclusive, maxExclusive); }
    float Range(float minInclusive, float maxInclusive) override { return Inner.Range(minInclusive, maxInclusive); }
    // Public so that the test can read its next raw value and compare it with the generator of the
    // fast path.
    platform::SeededRandom Inner;
};
}  // namespace

// Runs each search twice from the same seed, once per path, and demands the same cell and the same
// number of draws. The rows hold 61 room cells: with FreeEvery 3 cells 3, 6 ... 60 stay free, 20
// in all; with 40 a single one does.
TEST(MapPlace, SeededSearchesDrawAndFindExactlyAsTheGeneralPath) {
    // Crowded rooms, so searches fail again and again; in the last case every
    // cell is taken and each search runs to its end.
    const std::vector<std::string> rows = {
        "##############################",
        "#111111#####22222##3#######4##",
        "#111111#####22222##3#######4##",
        "#111111#####22222+++++++++++##",
        "#######+######################",
        "#######+#####555555555555#####",
        "#######+#####555555555555#####",
        "##############################",
    };
    const struct {
        const char* Name;
        int FreeEvery;  // every n-th room cell is free; 0: none
    } cases[] = {{"one in three free", 3}, {"one in forty free", 40}, {"all taken", 0}};
    for (const auto& c : cases) {
        for (const bool itemLayer : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (itemLayer ? ", item layer" : ", character layer"));
            maptest::PaintedFloor painted(rows);
            MapData& grid = painted.Map().MapData();
            int n = 0;
            for (MapChip& cell : grid.GetMapChips()) {
                if (cell.Type != MapChip::ChipType::Room) continue;
                // The test for 0 has to come first, as it keeps the modulo from dividing by zero.
                if (c.FreeEvery == 0 || ++n % c.FreeEvery != 0) {
                    // Both layers are filled alike, so the same cells are free whichever layer the
                    // search looks at.
                    cell.SetArrange(MapArrange{});
                    cell.SetItemArrange(MapArrange{});
                }
            }
            for (uint32_t seed = 1; seed <= 6; ++seed) {
                auto seeded = std::make_shared<platform::SeededRandom>(seed);
                auto hidden = std::make_shared<HiddenSeeded>(seed);
                MapChip* fast = nullptr;
                MapChip* general = nullptr;
                {
                    testsupport::ScopedRandom scope(seeded);
                    fast = MapPlace::FindRandomMapChipLoop(grid, itemLayer);
                }
                {
                    testsupport::ScopedRandom scope(hidden);
                    // Comparable with the first search only while a search leaves the grid
                    // unchanged: a marker set by the first would take the cell from the second.
                    general = MapPlace::FindRandomMapChipLoop(grid, itemLayer);
                }
                ASSERT_EQ(fast, general) << "seed " << seed;
                if (c.FreeEvery == 0) {
                    EXPECT_EQ(fast, nullptr);
                }
                // The same number of draws: both generators are still in step.
                ASSERT_EQ(seeded->NextU32(), hidden->Inner.NextU32()) << "seed " << seed;
            }
        }
    }
}

TEST(MapPlace, FloorWithoutRoomsFailsWithoutSearching) {
    Arrange a;
    a.Width = 20;
    a.Height = 20;
    a.MaxRoom = 0;
    auto floor = maptest::MakeFloor(a);
    testsupport::ScopedRandom scope(1);
    MapObject map;
    EXPECT_FALSE(map.Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *floor, MapObject::DebugOption{}));
    // MapPlace() must be usable after a failed Initialize, with StartChip still null.
    EXPECT_EQ(map.MapPlace()->StartChip, nullptr);
}

// A side of zero or less must end as an empty grid, not as a negative cell count such as 12 * -3 =
// -36. The failure has to be reported by the return value, with the map still fit to be queried.
TEST(MapPlace, FloorOfNoWidthOrNoHeightFailsCleanly) {
    struct Case {
        const char* Name;
        int Width, Height;
    };
    // A record without MapHeight keeps its default range 0..0.
    const Case cases[] = {{"no height", 12, 0}, {"no width", 0, 12}, {"negative height", 12, -3},
                          {"negative width", -5, 12}, {"neither", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Arrange a;
        a.Width = c.Width;
        a.Height = c.Height;
        auto floor = maptest::MakeFloor(a);
        testsupport::ScopedRandom scope(1);
        MapObject map;
        EXPECT_FALSE(map.Initialize(DungeonJsonData::MapPattern::Ptn1, nullptr, *floor, MapObject::DebugOption{}));
        EXPECT_TRUE(map.MapData().GetMapChips().empty());
        EXPECT_EQ(map.MapPlace()->StartChip, nullptr);
    }
}

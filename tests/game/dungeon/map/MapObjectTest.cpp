#include <gtest/gtest.h>

#include "game/dungeon/map/MapGeometry.h"
#include "tests/game/dungeon/map/MapTestUtil.h"

using Stick = StickDirection;

namespace {
// Rows are drawn top first: y = 4 on top, y = 0 at the bottom.
const std::vector<std::string> kRoomAndStreet = {
    "########",
    "#...####",
    "#...++o#",
    "#...####",
    "########",
};
}  // namespace

TEST(MapObject, MoveRule) {
    maptest::PaintedFloor painted(kRoomAndStreet);
    MapObject& map = painted.Map();
    struct Case {
        const char* Name;
        int X, Y;
        Stick Direction;
        bool Allowed;
    };
    const Case cases[] = {
        {"free step in the room", 2, 2, Stick::Right, true},
        {"diagonal inside the room", 2, 2, Stick::TopRight, true},
        {"step into the wall side", 1, 2, Stick::Left, false},
        {"out of the room onto the street", 3, 2, Stick::Right, true},
        // (3, 2) to (4, 3): the target itself is a wall.
        {"diagonal onto a wall", 3, 2, Stick::TopRight, false},
        // (3, 3) to (4, 2): the corner cell (4, 3) is a wall, so the corner may not be cut.
        {"diagonal past a wall corner", 3, 3, Stick::BottomRight, false},
        {"street: walls above and below", 4, 2, Stick::Top, false},
        {"street: onto an occupied cell", 5, 2, Stick::Right, false},
        {"street: back into the room", 4, 2, Stick::Left, true},
        {"no direction", 2, 2, Stick::Newtral, false},
        {"fail", 2, 2, Stick::Fail, false},
        {"wall cell of shape Full", 0, 0, Stick::Right, false},
        {"off the grid", 0, 2, Stick::Left, false},
    };
    for (const Case& c : cases) EXPECT_EQ(map.IsMove(c.X, c.Y, c.Direction), c.Allowed) << c.Name;
}

TEST(MapObject, StraightStepsFollowTheWallShapeOfTheCurrentCell) {
    // (1, 1) is a street with walls left, above and below (TopLeftBottom).
    maptest::PaintedFloor painted({"####", "#++#", "####"});
    MapObject& map = painted.Map();
    ASSERT_EQ(map.MapData().GetMapChip(1, 1).Wall, MapChip::WallType::TopLeftBottom);
    EXPECT_TRUE(map.IsMove(1, 1, Stick::Right));
    EXPECT_FALSE(map.IsMove(1, 1, Stick::Left));
    EXPECT_FALSE(map.IsMove(1, 1, Stick::Top));
    EXPECT_FALSE(map.IsMove(1, 1, Stick::Bottom));
    // An isolated street cell is walled in on every side.
    maptest::PaintedFloor alone({"###", "#+#", "###"});
    ASSERT_EQ(alone.Map().MapData().GetMapChip(1, 1).Wall, MapChip::WallType::Full);
    for (Stick d : {Stick::Left, Stick::Right, Stick::Top, Stick::Bottom}) EXPECT_FALSE(alone.Map().IsMove(1, 1, d));
    // A room cell with no Area neighbour has no wall.
    maptest::PaintedFloor room({"#####", "#...#", "#...#", "#...#", "#####"});
    EXPECT_EQ(room.Map().MapData().GetMapChip(2, 2).Wall, MapChip::WallType::None);
    // Occupied targets are refused whatever the shape.
    room.Map().MapLayer().GetMapChip(2, 3).SetChipType(MapChip::ChipType::Object);
    EXPECT_FALSE(room.Map().IsMove(2, 2, Stick::Top));
}

TEST(MapObject, WallTestSeesDiagonalNeighbours) {
    maptest::PaintedFloor painted(kRoomAndStreet);
    const MapData& g = painted.Map().MapData();
    EXPECT_TRUE(MapObject::IsWall(0, 0, g));   // touches (1, 1) diagonally
    EXPECT_TRUE(MapObject::IsWall(4, 3, g));
    EXPECT_FALSE(MapObject::IsWall(7, 0, g));  // far from anything walkable
    EXPECT_FALSE(MapObject::CheckWall(-1, 0, g));
}

TEST(MapObject, RangeQueries) {
    maptest::PaintedFloor painted(kRoomAndStreet);
    MapObject& map = painted.Map();
    std::vector<MapChip*> cells;
    map.CalcRoundChip(cells, 2, 2, 0, 0);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->X, 2);
    map.CalcRoundChip(cells, 0, 0, 1, 2);
    // Clipped to the grid, x outer and y inner.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0]->X, 0);
    EXPECT_EQ(cells[0]->Y, 0);
    EXPECT_EQ(cells[2]->Y, 2);
    EXPECT_EQ(cells[3]->X, 1);
    map.CalcSphereChip(cells, 2, 2, 1);
    ASSERT_EQ(cells.size(), 1u);
    map.CalcSphereChip(cells, 2, 2, 2);
    EXPECT_EQ(cells.size(), 9u);  // squared distances 0, 1 and 2 are below 4
}

// The sphere query looks only near its centre; it must find exactly what a
// scan of the whole grid finds, in the same order, wherever the centre lies.
TEST(MapObject, SphereQueryMatchesAWholeGridScan) {
    std::vector<std::string> rows(23, std::string(31, '.'));
    maptest::PaintedFloor painted(rows);
    MapObject& map = painted.Map();
    const MapData& g = map.MapData();
    std::vector<MapChip*> cells;
    for (int range : {-1, 0, 1, 2, 3, 5, 8, 40})
        for (int x = -3; x <= g.Width() + 2; x += 2)
            for (int y = -3; y <= g.Height() + 2; y += 3) {
                std::vector<const MapChip*> expected;
                const float limit = static_cast<float>(range) * static_cast<float>(range);
                for (int i = 0; i < g.Width(); ++i)
                    for (int j = 0; j < g.Height(); ++j)
                        if (MapGeometry::CalcRangeSqrt(i, j, x, y) < limit) expected.push_back(&g.GetMapChip(i, j));
                map.CalcSphereChip(cells, x, y, range);
                ASSERT_EQ(std::vector<const MapChip*>(cells.begin(), cells.end()), expected)
                    << "centre " << x << "," << y << " range " << range;
            }
}

TEST(MapObject, NearestStreetAtARoomEntrance) {
    // Two entrances at the same distance from (3, 3): (3, 1) and (3, 5). The
    // scan runs x outer, y inner, so the lower one wins the tie.
    maptest::PaintedFloor painted({
        "#######",
        "###+###",
        "##...##",
        "##...##",
        "##...##",
        "###+###",
        "#######",
    });
    MapObject& map = painted.Map();
    MapChip* c = map.CalcNearStreetChip(3, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->X, 3);
    EXPECT_EQ(c->Y, 1);
    // An occupied entrance is passed over.
    map.MapLayer().GetMapChip(3, 1).SetChipType(MapChip::ChipType::Object);
    c = map.CalcNearStreetChip(3, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Y, 5);
    map.MapLayer().GetMapChip(3, 5).SetChipType(MapChip::ChipType::Object);
    EXPECT_EQ(map.CalcNearStreetChip(3, 3), nullptr);
    EXPECT_TRUE(map.IsEnterStreet(3, 1));
    EXPECT_FALSE(map.IsEnterStreet(0, 0));
}

TEST(MapObject, RandomJumpLandsOnAFreeRoomCellOrNowhere) {
    maptest::PaintedFloor painted({"#####", "#o.+#", "#####"});
    MapObject& map = painted.Map();
    testsupport::ScopedRandom scope(4);
    for (int i = 0; i < 10; ++i) {
        MapChip* c = map.CalcRandomJumpChip(0, 0);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->X, 2);
    }
    map.MapLayer().GetMapChip(2, 1).SetChipType(MapChip::ChipType::Object);
    EXPECT_EQ(map.CalcRandomJumpChip(0, 0), nullptr);
}

TEST(MapObject, AnalyzeFlagStartsOffOnEveryFloor) {
    maptest::PaintedFloor painted(kRoomAndStreet);
    EXPECT_FALSE(painted.Map().AnalyzeRgb());
    painted.Map().SetAnalyzeRgb(true);
    EXPECT_TRUE(painted.Map().AnalyzeRgb());
    EXPECT_FALSE(painted.Map().IsFullOpenRemyra());
}

#include <gtest/gtest.h>

#include "game/dungeon/map/MapArea.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapRoute.h"

TEST(MapGrid, NewGridCellsKnowTheirPositionAndStartEmpty) {
    MapData grid(3, 2);
    ASSERT_EQ(grid.Width(), 3);
    ASSERT_EQ(grid.Height(), 2);
    EXPECT_EQ(grid.GetMaxRoomId(), 0);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            const MapChip& c = grid.GetMapChip(x, y);
            EXPECT_EQ(c.X, x);
            EXPECT_EQ(c.Y, y);
            EXPECT_EQ(c.RoomId, -1);
            EXPECT_EQ(c.Type, MapChip::ChipType::None);
            EXPECT_EQ(c.Wall, MapChip::WallType::None);
            EXPECT_EQ(c.Visible, MapChip::VisibleType::Close);
            EXPECT_FALSE(c.Arrange.has_value());
            EXPECT_FALSE(c.ItemArrange.has_value());
        }
    // Cells are shared: a change through one reference is seen by every reader.
    grid.GetMapChip(2, 1).SetChipType(MapChip::ChipType::Room);
    EXPECT_EQ(grid.GetMapChips()[2 * 2 + 1].Type, MapChip::ChipType::Room);
}

TEST(MapGrid, AreaSizeAndOffset) {
    MapArea area;
    area.SetArea(2, 3, 2, 3);
    EXPECT_EQ(area.Width(), 1);
    EXPECT_EQ(area.Height(), 1);
    area.SetOffset(1, -1);
    EXPECT_EQ(area.X(), 3);
    EXPECT_EQ(area.Y(), 2);
    EXPECT_EQ(area.xMax(), 3);
    EXPECT_EQ(area.yMax(), 2);
}

TEST(MapGrid, RouteStepsUseTheGeneratorsSenseOfUpAndDown) {
    struct Case {
        MapRoute::RouteType type;
        int dx, dy;
    };
    const Case cases[] = {
        {MapRoute::RouteType::None, 0, 0}, {MapRoute::RouteType::Up, 0, -1},   {MapRoute::RouteType::Down, 0, 1},
        {MapRoute::RouteType::Left, -1, 0}, {MapRoute::RouteType::Right, 1, 0}, {MapRoute::RouteType::Max, 0, 0},
    };
    for (const Case& c : cases) {
        MapRoute route(4, 4);
        route.SetRouteType(c.type);
        int dx = 9, dy = 9;
        route.GetVec(dx, dy);
        EXPECT_EQ(dx, c.dx) << static_cast<int>(c.type);
        EXPECT_EQ(dy, c.dy) << static_cast<int>(c.type);
    }
}

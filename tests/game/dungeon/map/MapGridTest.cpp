/*
 * Checks the plain data under a floor without a scene or a generator: the start values of grid
 * cells, the edges of an area and the unit step of a route. Each test makes its own objects, but
 * the second one rests on what released grids may pass on to later ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    // Cells lie column by column at x * height + y, so (2, 1) on this 3 x 2 grid is index 5, the
    // last of six.
    EXPECT_EQ(grid.GetMapChips()[2 * 2 + 1].Type, MapChip::ChipType::Room);
}

TEST(MapGrid, AGridOnAReleasedArrayStartsEmptyAgain) {
    // New grids take the arrays of released ones: nothing of an earlier floor
    // may show through, whatever the sizes before and after.
    const struct {
        int Width, Height;
    } sizes[] = {{12, 9}, {4, 5}, {20, 30}, {12, 9}, {1, 1}, {0, 3}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
        {
            // Released while marked all over, as a failed attempt leaves its grids.
            std::vector<std::unique_ptr<MapData>> earlier;
            // All four are alive at once, so they cannot share one array. They hold 256 to 304
            // cells, more than every size tested except 20 x 30 = 600, so the new grid is both
            // smaller and larger than what was released.
            for (int i = 0; i < 4; ++i) earlier.push_back(std::make_unique<MapData>(16 + i, 16));
            for (auto& grid : earlier)
                for (MapChip& c : grid->GetMapChips()) {
                    c.SetChipType(MapChip::ChipType::Room);
                    c.SetRoomId(7);
                    c.SetWallType(MapChip::WallType::Full);
                    c.SetVisibleType(MapChip::VisibleType::Open);
                    c.SetArrange(MapArrange{});
                    c.SetItemArrange(MapArrange{});
                    // The position is spoiled too, so a grid that resets the other fields but
                    // trusts old coordinates is caught.
                    c.SetPosition(99, 99);
                }
        }
        MapData grid(size.Width, size.Height);
        // For 0 x 3 this is the whole check: the grid has no cells and the loops below do not run.
        ASSERT_EQ(grid.GetMapChips().size(), static_cast<size_t>(size.Width * size.Height));
        for (int x = 0; x < size.Width; ++x)
            for (int y = 0; y < size.Height; ++y) {
                const MapChip& c = grid.GetMapChip(x, y);
                ASSERT_EQ(c.X, x);
                ASSERT_EQ(c.Y, y);
                ASSERT_EQ(c.RoomId, -1);
                ASSERT_EQ(c.Type, MapChip::ChipType::None);
                ASSERT_EQ(c.Wall, MapChip::WallType::None);
                ASSERT_EQ(c.Visible, MapChip::VisibleType::Close);
                ASSERT_FALSE(c.Arrange.has_value());
                ASSERT_FALSE(c.ItemArrange.has_value());
            }
    }
}

TEST(MapGrid, AreaSizeAndOffset) {
    MapArea area;
    area.SetArea(2, 3, 2, 3);
    // The maximum belongs to the area: from 2 to 2 the width is 2 - 2 + 1 = 1.
    EXPECT_EQ(area.Width(), 1);
    EXPECT_EQ(area.Height(), 1);
    // An offset moves both edges and leaves the size alone, so x and xMax both go from 2 to 3.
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
        // No route gives 9, so None and Max must write zeros and not just leave the outputs
        // untouched.
        int dx = 9, dy = 9;
        route.GetVec(dx, dy);
        EXPECT_EQ(dx, c.dx) << static_cast<int>(c.type);
        EXPECT_EQ(dy, c.dy) << static_cast<int>(c.type);
    }
}

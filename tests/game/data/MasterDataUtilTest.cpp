/*
 * Checks how CalcDungeonColor boils a dungeon's floor colours down to ten slots: which floor each
 * slot takes, that bright results are not clamped, and what a dungeon without floors gives.
 */
#include "game/data/MasterDataUtil.h"

#include <gtest/gtest.h>

#include "game/data/ColorCalc.h"

namespace {

// Floor i has the colour (i, 0, 0), so a slot's colour names its floor.
DungeonJsonData Dungeon(int floors) {
    DungeonJsonData dungeon;
    for (int i = 0; i < floors; ++i) {
        auto floor = std::make_shared<FloorJsonData>();
        floor->Color = ColorRGB(static_cast<float>(i), 0, 0);
        dungeon.Floors.push_back(floor);
    }
    return dungeon;
}

TEST(MasterDataUtil, CalcDungeonColorSpreadsFloorsOverTenSlots) {
    struct Case {
        int floors;
        std::array<int, 10> slotFloor;
    };
    // Below ten floors, a floor fills 10 / floors + 1 slots: with 3 floors that is 4, so slot 8
    // shows floor 2, and with 5 floors the last one never appears. From ten floors on, slot k
    // shows floor k * (floors / 10), so 25 floors stop at 18.
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2}},
        {5, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}},
        {9, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {25, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
    };
    for (const Case& c : cases) {
        auto colors = MasterDataUtil::CalcDungeonColor(Dungeon(c.floors));
        for (int k = 0; k < 10; ++k) {
            // The expected colour goes through the same conversion, so a mismatch means the wrong
            // floor.
            platform::Color want =
                ColorCalc::CalcFloorColor(ColorRGB(static_cast<float>(c.slotFloor[k]), 0, 0)).ConvertColor();
            EXPECT_EQ(colors[k], want) << c.floors << " floors, slot " << k;
        }
    }
}

TEST(MasterDataUtil, CalcDungeonColorOfWhiteExceedsOne) {
    DungeonJsonData dungeon = Dungeon(1);
    dungeon.Floors[0]->Color = ColorRGB(255, 255, 255);
    auto colors = MasterDataUtil::CalcDungeonColor(dungeon);
    EXPECT_FLOAT_EQ(colors[0].r, 420.0f / 255.0f);
    EXPECT_FLOAT_EQ(colors[9].b, 420.0f / 255.0f);
    EXPECT_EQ(colors[9].a, 1.0f);
}

TEST(MasterDataUtil, CalcDungeonColorWithoutFloorsGivesDefaults) {
    auto colors = MasterDataUtil::CalcDungeonColor(DungeonJsonData{});
    for (const auto& c : colors) EXPECT_EQ(c, platform::Color{});
}

}  // namespace

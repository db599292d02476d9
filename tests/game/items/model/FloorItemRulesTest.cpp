/*
 * Pins the arithmetic behind items found on a floor: the factor of a level, the level a new item
 * gets, and its colour. Most checks are tables of inputs and worked results. Random draws are
 * scripted or given equal limits, so the outcomes are exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ItemTestWorld.h"
#include "game/data/ColorCalc.h"
#include "game/dungeon/map/FloorData.h"
#include "game/items/model/StrongCalc.h"
#include "game/items/model/StrongTable.h"

namespace {

// Sets only the two fields the rules below read; the rest keep their defaults.
std::shared_ptr<FloorJsonData> Floor(int level, ColorRGB color) {
    auto floor = std::make_shared<FloorJsonData>();
    floor->FloorLevel = level;
    floor->Color = color;
    return floor;
}

// The factor is min + (max - min) x level / 10. From 30 to 130 that is 10 a level: 40 at level 1,
// 130 at level 10 and held there above it, and 20 at level -1.
TEST(StrongTable, LineFromMinToMaxOverTheLevels) {
    EXPECT_EQ(StrongTable::CalcAttackFactor(30, 130, 1), 40.0f);
    EXPECT_EQ(StrongTable::CalcAttackFactor(30, 130, 10), 130.0f);
    EXPECT_EQ(StrongTable::CalcAttackFactor(30, 130, 12), 130.0f);
    EXPECT_EQ(StrongTable::CalcAttackFactor(30, 130, -1), 20.0f);  // no lower limit
    // 0.1f * 3 in single precision
    EXPECT_EQ(StrongTable::CalcAttackFactor(0, 1, 3), 0.1f * 3.0f);
}

class FloorItems : public itemtest::ItemWorld {};

TEST_F(FloorItems, LevelOfANewFloorItem) {
    // FloorItemStrong 20; the draw of DefaultStrong is scripted.
    ItemJsonData record;
    struct Case {
        int floorLevel;
        int drawn;
        int level;
    };
    // The level is 1 + floor level / 20 in whole numbers + the draw, kept within 0 to 3. Floor 39
    // gives 1 + 1 = 2, and floor 45 with a draw of 4 gives 1 + 2 + 4 = 7, cut to 3.
    const Case cases[] = {{0, 0, 1},   {19, 0, 1}, {20, 0, 2}, {39, 0, 2}, {40, 0, 3},
                          {200, 0, 3}, {0, 1, 2},  {0, -2, 0}, {0, -5, 0}, {45, 4, 3}};
    for (const Case& c : cases) {
        // Equal limits leave the draw one possible value.
        record.DefaultStrong = {c.drawn, c.drawn};
        FloorData floor(Floor(c.floorLevel, {}));
        EXPECT_EQ(StrongCalc::Calc(nullptr, floor, record), c.level) << c.floorLevel << " " << c.drawn;
    }
}

TEST_F(FloorItems, ItemColourFromLevelAndFloorColour) {
    struct Case {
        const char* what;
        ColorRGB editor, floor;
        int strong;
        float r, g, b;
    };
    // The power is the factor above: level 1 gives 40, split by shares of 100, 50 and 50 in 200
    // into 20, 10 and 10. An editor colour is not scaled by the level. An all-zero floor has no
    // shares to split and gives black.
    const Case cases[] = {
        {"floor shares split the level's power", {0, 0, 0}, {100, 50, 50}, 1, 20, 10, 10},
        {"an editor colour wins whatever the floor", {0, 0, 1}, {100, 50, 50}, 5, 0, 0, 1},
        {"all zero", {0, 0, 0}, {0, 0, 0}, 3, 0, 0, 0},
        {"one floor channel takes the whole power", {0, 0, 0}, {0, 0, 1}, 10, 0, 0, 130},
        {"editor colour clamped too", {300, 0, 0}, {0, 0, 0}, 0, 255, 0, 0},
    };
    for (const Case& c : cases) {
        ColorRGB color = ColorCalc::ItemColor(c.editor, c.floor, c.strong, 30, 130);
        EXPECT_EQ(color.R, c.r) << c.what;
        EXPECT_EQ(color.G, c.g) << c.what;
        EXPECT_EQ(color.B, c.b) << c.what;
    }
}

TEST_F(FloorItems, ColourOfAnItemPlacedOnAFloor) {
    // k = 25 / 10 + 1 = 3.5; draws +2, -5, 5 for R, G, B in that order.
    SetRandom({}, {2, -5, 5});
    FloorData floor(Floor(25, {10, 3, 80}));
    ColorRGB color = ColorCalc::ItemColor(nullptr, floor);
    // 3.5 x (10 + 2) = 42; blue would be 3.5 x (80 + 5) = 297.5 and is cut to 255.
    EXPECT_EQ(color.R, 42.0f);
    EXPECT_EQ(color.G, 0.0f);  // 3.5 * -2 clamped
    EXPECT_EQ(color.B, 255.0f);

    // Black floor, draws all 0 or below: never black.
    SetRandom({}, {0, -3, -5});
    FloorData black(Floor(0, {0, 0, 0}));
    ColorRGB never = ColorCalc::ItemColor(nullptr, black);
    // Here k is 1 and each channel comes to 0 or less, so all three are raised to 1.
    EXPECT_EQ(never.R, 1.0f);
    EXPECT_EQ(never.G, 1.0f);
    EXPECT_EQ(never.B, 1.0f);
}

TEST_F(FloorItems, ItemColorRandomDrawsBothLimitsIncluded) {
    struct Recording final : platform::RandomGenerator {
        int lo = 0, hi = 0;
        int Range(int a, int) override { return a; }
        float Range(float a, float) override { return a; }
        // The only override that stores its limits: had another one been called, both would still
        // be 0. Returning the upper limit shows that 5 itself is passed through.
        int RangeInclusive(int a, int b) override {
            lo = a;
            hi = b;
            return b;
        }
    };
    auto recording = std::make_shared<Recording>();
    _random.Set(recording);
    EXPECT_EQ(ColorCalc::ItemColorRandom(), 5);
    EXPECT_EQ(recording->lo, -5);
    EXPECT_EQ(recording->hi, 5);
}

}  // namespace

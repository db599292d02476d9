/*
 * Pins down the arithmetic of enhancing: the stones a step costs, how a colour channel above 255
 * spills over, and the colour an item gets from a material. Cost and clamping run on bare values
 * from tables of cases. The colour step looks the item up by id, so those tests run on a fixture
 * with master records. ClampColor and CombineItem change the colour they are given in place, which
 * is why the tests pass in copies.
 */
#include "game/items/model/StrongSystem.h"

#include <gtest/gtest.h>

#include "ItemTestWorld.h"
#include "game/data/SystemFactor.h"

namespace {

struct Rgb {
    float r, g, b;
};

// Compares floats exactly, since the expected results are whole numbers after truncation. The
// label tells which row of a table failed.
void ExpectRgb(const ColorRGB& actual, Rgb expected, const char* what) {
    EXPECT_EQ(actual.R, expected.r) << what;
    EXPECT_EQ(actual.G, expected.g) << what;
    EXPECT_EQ(actual.B, expected.b) << what;
}

TEST(StrongSystem, CombineCostSplitsTheLevelTotalByMaterialShares) {
    // The expected costs below are worked out from these two totals, so a changed total stops the
    // test here instead of failing row after row.
    ASSERT_EQ(SystemFactor::CostStrong0, 5);
    ASSERT_EQ(SystemFactor::CostStrong4, 25);
    struct Case {
        const char* what;
        int srcStrong;
        ColorRGB material;
        Rgb cost;
    };
    // Shares are truncated and the remainder goes to one channel. With total 25 and material (10,
    // 20, 30) the shares are 4.17, 8.33 and 12.5, cut to 4, 8 and 12, and the missing 1 makes B
    // 13.
    const Case cases[] = {
        {"one channel takes it all", 0, {255, 0, 0}, {5, 0, 0}},
        {"black material: no shares, the whole total to R", 0, {0, 0, 0}, {5, 0, 0}},
        {"all shares equal: remainder 2 to R", 0, {100, 100, 100}, {3, 1, 1}},
        {"strict maximum B takes the remainder", 4, {10, 20, 30}, {4, 8, 13}},
        {"strict maximum G takes the remainder", 0, {10, 30, 20}, {0, 4, 1}},
        {"tie at the top goes to R, not to the tied G and B", 0, {0, 50, 50}, {1, 2, 2}},
        {"negative material sum counts as 1", 0, {-1, -1, 0}, {-5, -5, 15}},
        {"level 9", 9, {0, 0, 1}, {0, 0, 50}},
        {"level 10 costs CostStrong10", 10, {255, 0, 0}, {0, 0, 0}},
        {"above 10 as well", 15, {255, 0, 0}, {0, 0, 0}},
        {"a negative level too", -1, {255, 0, 0}, {0, 0, 0}},
    };
    StrongSystem rules;
    for (const Case& c : cases) ExpectRgb(rules.CalcCombineCost(c.srcStrong, c.material), c.cost, c.what);
}

TEST(StrongSystem, ClampColorPassesOverflowOn) {
    struct Case {
        const char* what;
        ColorRGB in;
        Rgb out;
    };
    const Case cases[] = {
        {"only R: half of 45 to G and B each", {300, 10, 10}, {255, 32, 32}},
        {"only G", {10, 301, 10}, {33, 255, 33}},
        {"only B", {10, 10, 257}, {11, 11, 255}},
        {"R and G: all to B", {300, 300, 10}, {255, 255, 100}},
        {"R and B: all to G", {300, 10, 300}, {255, 100, 255}},
        {"G and B: all to R", {10, 300, 300}, {100, 255, 255}},
        {"all three: R and G wins, B passes 255 again", {300, 300, 300}, {255, 255, 390}},
        {"overflow truncated per channel: 0 + 1", {255.9f, 256.9f, 0}, {255, 255, 1}},
        {"in range: only clamped", {-4, 100, 255}, {0, 100, 255}},
    };
    StrongSystem rules;
    for (const Case& c : cases) {
        ColorRGB color = c.in;
        rules.ClampColor(color);
        ExpectRgb(color, c.out, c.what);
    }
    // The first pass leaves (255, 255, 390), as in the table. The second finds 135 too much in B
    // and gives 67, the truncated half, to R and G.
    ColorRGB twice(300, 300, 300);
    rules.ClampColor(twice);
    rules.ClampColor(twice);
    ExpectRgb(twice, {322, 322, 255}, "second pass");
}

class CombineItem : public itemtest::ItemWorld {};

TEST_F(CombineItem, ColourAfterEnhancing) {
    // Sword: equipment 30..130; Great 0..600; Fire: skill piece on Blast
    // 10..110; Club 0..100; Coin has no limits.
    struct Case {
        const char* what;
        int itemId;
        int srcStrong;
        ColorRGB src;
        ColorRGB material;
        Rgb after;
    };
    // The target belongs to the level after srcStrong. In the third row the sum is 60 and the
    // target 10, so 50 must go: 12, 12 and 25 by shares, the last 1 from R, and B stops at 0.
    const Case cases[] = {
        {"equipment: target 40, gap 10, all to B", 1, 0, {10, 10, 10}, {0, 0, 90}, {10, 10, 20}},
        {"skill piece uses its effect's limits: target 30", 41, 1, {0, 0, 0}, {30, 60, 90}, {5, 10, 15}},
        {"sum above the target lowers by the shares; tied top share takes the rest",
         2,
         0,
         {20, 20, 20},
         {10, 10, 20},
         {7, 8, 0}},
        {"record without limits: target 0", 21, 3, {3, 3, 0}, {1, 1, 0}, {0, 0, 0}},
        {"unknown id: target 0", 999, 0, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {"target capped at the highest level", 1, 12, {0, 0, 0}, {1, 0, 0}, {130, 0, 0}},
        {"overflow is passed on", 4, 9, {250, 0, 0}, {1, 0, 0}, {255, 172, 172}},
    };
    StrongSystem rules;
    for (const Case& c : cases) {
        ColorRGB color = c.src;
        rules.CombineItem(c.itemId, c.srcStrong, color, c.material);
        ExpectRgb(color, c.after, c.what);
    }
}

TEST_F(CombineItem, SharesAreTakenInSinglePrecision) {
    // Target 37 from (0, 0, 0) with material (3, 34, 0): in exact numbers the
    // shares are 3 and 34. In floats 3/37*37 is 2.9999998, truncated to 2, and
    // the lost unit goes to the strictly largest share, G.
    MasterJsonDataExport document;
    // Limits 0 to 370 put the target for level 1 at a tenth of the range, 37.
    nlohmann::json::parse(
        R"({"Version": 5, "Weapons": [{"Id": 7, "Name": "Long", "StrongMin": 0, "StrongMax": 370}]})")
        .get_to(document);
    ASSERT_TRUE(_master->parse(document));
    ColorRGB color(0, 0, 0);
    StrongSystem().CombineItem(7, 0, color, ColorRGB(3, 34, 0));
    ExpectRgb(color, {2, 35, 0}, "float shares");
}

}  // namespace

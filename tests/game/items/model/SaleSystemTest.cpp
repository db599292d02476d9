/*
 * Checks what a sale pays. For equipment and skill pieces, the account's colour factor times the
 * level is split over R, G and B by their share of the colour sum and cut to whole stones; use
 * items pay the non-colour factor in Vezudov instead. One test runs a table with the local login's
 * factors, the other changes the factors on the account.
 */
#include "game/items/model/SaleSystem.h"

#include <gtest/gtest.h>

#include "ItemTestWorld.h"

namespace {

using Sub = ServerDefine::ItemSubCategoryId;

class SaleItemSimulate : public itemtest::ItemWorld {};

TEST_F(SaleItemSimulate, StonesBySubCategoryColourAndLevel) {
    // Local-server login: SaleColorFactor 3, SaleNonColorFactor 1.
    ASSERT_EQ(_network->SaleColorFactor(), 3);
    ASSERT_EQ(_network->SaleNonColorFactor(), 1);
    struct Case {
        const char* what;
        Sub sub;
        int r, g, b, strong;
        int stoneR, stoneG, stoneB, vezudov;
    };
    const Case cases[] = {
        {"equipment: f 6 split 3, 1.5, 1.5; the lost unit is not paid", Sub::Equip, 100, 50, 50, 2, 3, 1, 1,
         0},
        {"equipment without colour pays nothing", Sub::Equip, 0, 0, 0, 2, 0, 0, 0, 0},
        {"skill piece as equipment", Sub::Skill, 0, 30, 0, 4, 0, 12, 0, 0},
        {"use item: the non-colour factor whatever colour and level", Sub::Use, 200, 0, 0, 9, 0, 0, 0, 1},
        {"stone pays nothing", Sub::Stone, 100, 100, 100, 1, 0, 0, 0, 0},
        {"an unknown sub-category pays nothing", static_cast<Sub>(7), 100, 0, 0, 1, 0, 0, 0, 0},
        {"a negative colour sum pays nothing", Sub::Equip, -5, 1, 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // First row: 3 * 2 = 6 over a colour sum of 200, so R gets 100 / 200 * 6 = 3, while G and
        // B get 1.5 each, paid as 1.
        SaleSystem::ColorStone stone = SaleSystem::SaleItemSimulate(c.sub, c.r, c.g, c.b, c.strong);
        EXPECT_EQ(stone.R, c.stoneR) << c.what;
        EXPECT_EQ(stone.G, c.stoneG) << c.what;
        EXPECT_EQ(stone.B, c.stoneB) << c.what;
        EXPECT_EQ(stone.Vezudov, c.vezudov) << c.what;
    }
}

TEST_F(SaleItemSimulate, ReadsTheAccountFactors) {
    // Changed after the login, so a sale has to read the factors when it is worked out.
    _network->AccountData().SaleColorFactor = 10;
    _network->AccountData().SaleNonColorFactor = 4;
    SaleSystem::ColorStone equip = SaleSystem::SaleItemSimulate(Sub::Equip, 1, 1, 1, 3);
    EXPECT_EQ(equip.R, 10);  // 1/3 * 30 in floats is 10
    EXPECT_EQ(equip.G, 10);
    EXPECT_EQ(equip.B, 10);
    EXPECT_EQ(SaleSystem::SaleItemSimulate(Sub::Use, 0, 0, 0, 0).Vezudov, 4);
}

}  // namespace

#pragma once
// The stones the player gets for selling an item. No state.
#include "game/online/wire/ServerDefine.h"

class SaleSystem {
public:
    SaleSystem() = delete;

    class ColorStone {
    public:
        int R = 0;
        int G = 0;
        int B = 0;
        int Vezudov = 0;
    };

    // Equipment and skill pieces pay coloured stones in proportion to their
    // colour, times strong and the account's colour factor (what truncation
    // loses is not paid); use items pay the non-colour factor in rainbow
    // stones; anything else nothing. Callers pass Strong + 1 as strong.
    static ColorStone SaleItemSimulate(ServerDefine::ItemSubCategoryId subCategoryId, int r, int g, int b,
                                       int strong);
};

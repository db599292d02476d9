#pragma once
// The exchange of rainbow stones for pieces of one product: coloured stones
// (the reserved ids -1, -2, -3) or a master item. Free stones pay first.
#include <string>

#include "game/online/wire/StoneRecords.h"

class ExchangeRequest {
public:
    static constexpr int RedStoneId = -1;
    static constexpr int GreenStoneId = -2;
    static constexpr int BlueStoneId = -3;

    static bool IsColorStone(int itemId) { return itemId <= RedStoneId && itemId >= BlueStoneId; }
    // The fixed name of a coloured stone; empty for other ids.
    static std::string ColorStoneName(int itemId);
    // `pieces` of the product for `total` rainbow stones, of which `freeStones` are free.
    static RequestExchangeStone Make(int itemId, int pieces, int total, int freeStones);
    // The player's coloured stones of that id; 0 for any other id.
    static int HeldStones(int itemId, const ResponseGetPlayerData& player);
};

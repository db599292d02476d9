/*
 * Turns a chosen product and amount into the exchange request, and looks up the name and held
 * count of coloured stones. The functions keep no state; the reserved negative ids pick the
 * coloured-stone branch, and other ids are treated as master items.
 */
#include "game/online/shop/ExchangeRequest.h"

#include <algorithm>

#include "game/data/ItemDatabase.h"
#include "game/data/MasterData.h"
#include "game/online/wire/ServerDefine.h"

std::string ExchangeRequest::ColorStoneName(int itemId) {
    switch (itemId) {
        case RedStoneId: return "赤い夢結晶";
        case GreenStoneId: return "緑の夢結晶";
        case BlueStoneId: return "青い夢結晶";
        default: return "";
    }
}

RequestExchangeStone ExchangeRequest::Make(int itemId, int pieces, int total, int freeStones) {
    RequestExchangeStone request;
    request.Platform = ServerDefine::GetPlatform();
    switch (itemId) {
        case RedStoneId: request.GetStoneR = pieces; break;
        case GreenStoneId: request.GetStoneG = pieces; break;
        case BlueStoneId: request.GetStoneB = pieces; break;
        default: {
            const auto record = MasterData::ConvertItemId(itemId);
            // An id without a master record is sent as it was given.
            request.GetItem.ItemId = record ? record->Id : itemId;
            request.GetItem.CategoryId = 0;
            request.GetItem.SubCategoryId = static_cast<int>(ItemDatabase::GetSubCategoryId(record.get()));
            request.GetItem.Level = 0;
            request.GetItem.R = request.GetItem.G = request.GetItem.B = 255;
            request.GetItemCount = pieces;
            break;
        }
    }
    // A negative free count is treated as 0. With a total of 10 and 3 free stones, 3 free and 7
    // other stones are used; with 12 free stones, 10 free and 0 others. The two parts add up to
    // the total.
    const int free = std::max(0, freeStones);
    request.UseStoneVezudovFree = std::min(free, total);
    request.UseStoneVezudov = total > free ? total - free : 0;
    return request;
}

int ExchangeRequest::HeldStones(int itemId, const ResponseGetPlayerData& player) {
    switch (itemId) {
        case RedStoneId: return player.StoneR;
        case GreenStoneId: return player.StoneG;
        case BlueStoneId: return player.StoneB;
        default: return 0;
    }
}

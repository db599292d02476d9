#pragma once
// Items from the server's owned-item records.
#include <memory>
#include <optional>

#include "game/items/model/ItemData.h"
#include "game/online/wire/ItemDataResponse.h"

class ItemUtil {
public:
    ItemUtil() = delete;

    class ResultStruct {
    public:
        ::ItemData::ItemType Type = ::ItemData::ItemType::None;
        std::shared_ptr<::ItemData> ItemData;
    };

    // Equipment, skill pieces and use items keep the stored colour as it
    // stands. None for an id without a master record and for status, coin and
    // stone records.
    static std::optional<ResultStruct> ConvertItemData(const ItemDataResponse& item);
    // The same for an owned-item record made of these values (lock off).
    static std::optional<ResultStruct> ConvertItemData(int itemId, int multiId, int level, int r, int g,
                                                       int b);
    // The carried-in stock entry of an owned item: its master id, instance,
    // level and truncated colour (category 0, no progress, lock off). None
    // for an item without a master record.
    static std::shared_ptr<ItemDataResponse> ConvertBringResponse(const ::ItemData& item);
};

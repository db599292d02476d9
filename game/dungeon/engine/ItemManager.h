#pragma once

#include <memory>

#include "game/data/ColorRGB.h"
#include "game/dungeon/map/MapObject.h"

class FloorData;
class ItemData;
class ItemJsonData;
class MapPlace;

// The item manager of one floor: scatters the floor's items over free room
// cells of the item layer when the floor is placed.
class ItemManager {
public:
    ItemManager() = default;
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // Draws the six item counts, then places the items kind by kind; false at
    // the first kind that cannot be placed in full.
    bool SetArrange(MapObject& mapObject, const FloorData& floorData, MapPlace& place, MapObject::DebugOption option);

    // Item kinds in their placement order.
    enum class Kind { Status, Equip, Skill, Use, Coin, Stone };
    // Places one item of a kind on a free room cell of the item layer.
    bool SetArrangeItem(Kind kind, const FloorData& floorData, MapObject& mapObject);

    // A new initialised item of the record's class: equipment, skill piece,
    // status or use item. Coins, stones and other records make none.
    static std::shared_ptr<ItemData> CreateItem(const std::shared_ptr<ItemJsonData>& itemJsonData, int strong,
                                                const ColorRGB& color, bool forceNativeColor, bool bring,
                                                int multiId, bool lockFlg);

    // The item counts of the floor placed last (class defaults before).
    static int _statusItemCount;
    static int _equipItemCount;
    static int _skillItemCount;
    static int _useItemCount;
    static int _coinItemCount;
    static int _stoneItemCount;
};

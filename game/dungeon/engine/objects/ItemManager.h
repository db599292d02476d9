#pragma once

#include <memory>
#include <vector>

#include "game/data/ColorRGB.h"
#include "game/dungeon/map/MapObject.h"
#include "game/items/model/ItemData.h"
#include "platform/object/Ref.h"

class FloorData;
class GameEngine;
class ItemJsonData;
class ItemObject;
class MapChip;
class MapPlace;

// The item manager of one floor: scatters the floor's items over free room
// cells of the item layer when the floor is placed, and holds their objects
// until the floor object disposes of it.
class ItemManager {
public:
    ItemManager();
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // Draws the six item counts, then places the items kind by kind; false at
    // the first kind that cannot be placed in full. Item objects go under the
    // floor object's scene object.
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

    // Creates an item object of one of the types Equip to Stone on the cell.
    // Its template arrives through the resource loader; then the item is built
    // (multi id -1, not locked), placed and added to the floor's list. An
    // object that arrives after the floor is gone is not kept.
    void CreateItem(ItemData::ItemType type, const MapChip& chip, std::shared_ptr<ItemJsonData> itemJsonData,
                    int strong, const ColorRGB& color, bool forceNativeColor, bool visible);
    // Puts an item the player let go of (back) on the cell, shown at once. It
    // is the same item, so a carried-in piece keeps its stock ids and flags.
    void RecreateItem(std::shared_ptr<ItemData> itemData, const MapChip& chip);
    void Execute(GameEngine& gameEngine);
    // Destroys the scene objects of every item object and empties the list.
    void Dispose();

    // The floor's item objects that still exist, in creation order.
    std::vector<ItemObject*> Items() const;
    // The first item object on the cell, or none.
    ItemObject* Find(int x, int y) const;
    // Takes the object off the floor and destroys its scene object.
    void Remove(ItemObject* itemObject);

    // The item counts of the floor placed last (class defaults before).
    static int _statusItemCount;
    static int _equipItemCount;
    static int _skillItemCount;
    static int _useItemCount;
    static int _coinItemCount;
    static int _stoneItemCount;

private:
    // Makes the object of an item on the cell and adds it to the list.
    void Place(std::shared_ptr<ItemData> item, const MapChip& chip, bool visible);

    struct Floor {
        std::vector<platform::Ref<ItemObject>> items;
    };
    // Shared with the loads in flight, which find it gone once the manager is.
    std::shared_ptr<Floor> _floor;
    platform::Ref<platform::GameObject> _parent;
    bool _hasParent = false;
    const ::FloorData* _floorData = nullptr;
    const DungeonJsonData* _dungeonData = nullptr;
};

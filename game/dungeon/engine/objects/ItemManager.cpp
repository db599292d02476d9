/*
 * Decides how many items of each kind a floor gets, marks a random cell for each, draws its record
 * and puts an item object there. SetArrange runs this for a whole floor, while RecreateItem puts
 * existing item data back on a cell. Both end in Place, which adds the object to the shared floor
 * list only once its template is there. Execute, Find, Items, Remove and Dispose work on that
 * list, so an item still loading is unknown to them.
 */
#include "game/dungeon/engine/objects/ItemManager.h"

#include <algorithm>

#include "game/core/CustomResourceSystem.h"
#include "game/data/ColorCalc.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/items/model/CoinItem.h"
#include "game/items/model/StoneItem.h"
#include "game/items/model/StrongCalc.h"
#include "game/data/EquipJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/StatusJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/map/FloorData.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/StatusItem.h"
#include "game/items/model/UseItem.h"

// Static, so shared by all managers: these values hold until a SetArrange with arrangement data
// overwrites them.
int ItemManager::_statusItemCount = 8;
int ItemManager::_equipItemCount = 3;
int ItemManager::_skillItemCount = 2;
int ItemManager::_useItemCount = 3;
int ItemManager::_coinItemCount = 1;
int ItemManager::_stoneItemCount = 1;

// The list lives behind a shared pointer so that pending loads can hold it weakly and notice when
// the manager is gone.
ItemManager::ItemManager() : _floor(std::make_shared<Floor>()) {}
ItemManager::~ItemManager() = default;

bool ItemManager::SetArrange(MapObject& mapObject, const FloorData& floorData, MapPlace&, MapObject::DebugOption) {
    _parent = mapObject.gameObject();
    // Remembers that there was a parent, so Place can tell "never had one" from "destroyed since".
    _hasParent = _parent.get() != nullptr;
    // Keeps the address, not a copy: the floor data must outlive its use by this manager.
    _floorData = &floorData;
    _dungeonData = mapObject.DungeonData();
    const ArrangeJsonData* arrange = floorData.ArrangeJsonData().get();
    if (arrange == nullptr) return false;
    // All six counts are drawn before the first item is placed; moving a draw changes the order of
    // the random draws.
    _statusItemCount = arrange->StatusItemCount.RandomValue();
    _equipItemCount = arrange->EquipItemCount.RandomValue();
    _skillItemCount = arrange->SkillItemCount.RandomValue();
    _useItemCount = arrange->UseItemCount.RandomValue();
    _coinItemCount = arrange->CoinItemCount.RandomValue();
    _stoneItemCount = arrange->StoneItemCount.RandomValue();

    const Kind kinds[] = {Kind::Status, Kind::Equip, Kind::Skill, Kind::Use, Kind::Coin, Kind::Stone};
    const int counts[] = {_statusItemCount, _equipItemCount, _skillItemCount,
                          _useItemCount,    _coinItemCount,  _stoneItemCount};
    // The bound must match the length of both arrays, whose entries pair up by index.
    for (int k = 0; k < 6; ++k) {
        int placed = 0;
        for (int i = 0; i < counts[k]; ++i)
            if (SetArrangeItem(kinds[k], floorData, mapObject)) ++placed;
        // With a count of 3 and only two free cells found, placed is 2 and the arrangement fails.
        // Later kinds are then not tried, and what was already placed stays. A count of 0 passes
        // at once.
        if (placed < counts[k]) return false;
    }
    return true;
}

// Returns whether a cell was found and marked, not whether an item came of it: a missing database
// or record still counts as placed.
bool ItemManager::SetArrangeItem(Kind kind, const FloorData& floorData, MapObject& mapObject) {
    MapChip* cell = MapPlace::FindRandomMapChipLoop(mapObject.MapData(), true);
    if (cell == nullptr) return false;
    MapArrange marker;
    marker.SetArrangeType(MapArrange::ArrangeType::Item);
    // The cell is marked at once, while the item object may only appear later.
    cell->SetItemArrange(marker);
    // The record of the item lying here is drawn right after its cell, so the
    // floor's later draws keep their order.
    if (!MasterData::Exists()) return true;
    const ::ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    std::shared_ptr<ItemJsonData> record;
    ItemData::ItemType type = ItemData::ItemType::None;
    switch (kind) {
        case Kind::Status: record = items.GetRandomStatusJsonData(floorData), type = ItemData::ItemType::Status; break;
        case Kind::Equip: record = items.GetRandomEquipJsonData(floorData), type = ItemData::ItemType::Equip; break;
        case Kind::Skill: record = items.GetRandomSkillJsonData(floorData), type = ItemData::ItemType::Skill; break;
        case Kind::Use: record = items.GetRandomUseJsonData(floorData), type = ItemData::ItemType::Use; break;
        case Kind::Coin: record = items.GetRandomCoinJsonData(floorData), type = ItemData::ItemType::Coin; break;
        case Kind::Stone: record = items.GetRandomStoneJsonData(floorData), type = ItemData::ItemType::Stone; break;
    }
    // A floor whose database has no record of the kind keeps the marker only.
    if (!record) return true;
    // Level and colour follow the floor, as for an item an enemy drops.
    const int strong = StrongCalc::Calc(mapObject.DungeonData(), floorData, *record);
    const ColorRGB color = ColorCalc::ItemColor(mapObject.DungeonData(), floorData);
    // Not visible: the item's SetVisible is not called when its picture is ready.
    CreateItem(type, *cell, std::move(record), strong, color, false, false);
    return true;
}

// Makes item data only, with nothing put on the floor. The class follows from the record's dynamic
// type; a null record, or one of a type not tested here such as a coin or stone, gives null.
std::shared_ptr<ItemData> ItemManager::CreateItem(const std::shared_ptr<ItemJsonData>& itemJsonData, int strong,
                                                  const ColorRGB& color, bool forceNativeColor, bool bring,
                                                  int multiId, bool lockFlg) {
    const ItemJsonData* record = itemJsonData.get();
    std::shared_ptr<ItemData> item;
    if (dynamic_cast<const EquipJsonData*>(record)) {
        item = std::make_shared<EquipItem>();
    } else if (dynamic_cast<const SkillJsonData*>(record)) {
        item = std::make_shared<SkillItem>();
    } else if (dynamic_cast<const StatusJsonData*>(record)) {
        item = std::make_shared<StatusItem>();
    } else if (dynamic_cast<const UseJsonData*>(record)) {
        item = std::make_shared<UseItem>();
    }
    if (!item) return nullptr;
    item->Initialize(itemJsonData, strong, color, forceNativeColor, multiId, lockFlg);
    item->SetBring(bring);
    return item;
}

// Here the caller names the type, which also covers coins and stones. A null record or another
// type places nothing.
void ItemManager::CreateItem(ItemData::ItemType type, const MapChip& chip, std::shared_ptr<ItemJsonData> itemJsonData,
                             int strong, const ColorRGB& color, bool forceNativeColor, bool visible) {
    if (!itemJsonData) return;
    std::shared_ptr<ItemData> item;
    switch (type) {
        case ItemData::ItemType::Equip: item = std::make_shared<EquipItem>(); break;
        case ItemData::ItemType::Skill: item = std::make_shared<SkillItem>(); break;
        case ItemData::ItemType::Status: item = std::make_shared<StatusItem>(); break;
        case ItemData::ItemType::Use: item = std::make_shared<UseItem>(); break;
        case ItemData::ItemType::Coin: item = std::make_shared<CoinItem>(); break;
        case ItemData::ItemType::Stone: item = std::make_shared<StoneItem>(); break;
        default: return;
    }
    item->Initialize(std::move(itemJsonData), strong, color, forceNativeColor, -1, false);
    Place(std::move(item), chip, visible);
}

// The item data is reused as it is, without a new Initialize, so its state carries over; the
// object is shown as soon as it is ready.
void ItemManager::RecreateItem(std::shared_ptr<ItemData> itemData, const MapChip& chip) {
    if (!itemData) return;
    Place(std::move(itemData), chip, true);
}

void ItemManager::Place(std::shared_ptr<ItemData> item, const MapChip& chip, bool visible) {
    if (CustomResourceSystem::Instance() == nullptr) return;
    // A parent that has been destroyed means the scene is going away, so nothing more is placed.
    // Having had no parent at all is allowed.
    if (_hasParent && !_parent) return;
    // Copied because the load may finish after the caller's chip is gone.
    const MapChip cell = chip;
    // A weak reference keeps a pending load from prolonging the list's life.
    std::weak_ptr<Floor> floor = _floor;
    auto build = [floor, item = std::move(item), cell, visible](ItemObject* object) {
        if (object == nullptr) return;
        auto owner = floor.lock();
        if (!owner) {
            // The floor went away while the template loaded.
            platform::Object::Destroy(object->gameObject());
            return;
        }
        // Gives the object its cell before Initialize runs, which may finish only later.
        object->SetPosition(cell.X, cell.Y);
        platform::Ref<ItemObject> self(object);
        // The picture may arrive after the object was destroyed, hence the check on self.
        // SetVisible gets no engine here, so an override has to accept null.
        object->Initialize(item, cell.RoomId, [self, visible] {
            if (visible && self) self->SetVisible(nullptr);
        });
        // Again, now that the picture has set the offsets.
        object->SetPosition(cell.X, cell.Y);
        // From here on Find and Items can return the object, even if its picture is still loading.
        owner->items.emplace_back(object);
    };
    ItemObject::Instantiate(_parent.get(), std::move(build));
}

// Walks the live list, not a copy as BasicObjectManager does, so an item must not add or remove
// floor items while it executes.
void ItemManager::Execute(GameEngine& gameEngine) {
    for (const auto& ref : _floor->items)
        if (ItemObject* item = ref.get()) item->Execute(&gameEngine);
}

// Empties the list but keeps the list object, so the manager can be filled again.
void ItemManager::Dispose() {
    for (const auto& ref : _floor->items)
        if (ItemObject* item = ref.get()) platform::Object::Destroy(item->gameObject());
    _floor->items.clear();
}

// A snapshot of plain pointers, good only while the objects live; do not store it across frames.
std::vector<ItemObject*> ItemManager::Items() const {
    std::vector<ItemObject*> alive;
    for (const auto& ref : _floor->items)
        if (ItemObject* item = ref.get()) alive.push_back(item);
    return alive;
}

// With several items on one cell, the one whose object was built first is returned.
ItemObject* ItemManager::Find(int x, int y) const {
    for (const auto& ref : _floor->items)
        if (ItemObject* item = ref.get(); item != nullptr && item->X == x && item->Y == y) return item;
    return nullptr;
}

void ItemManager::Remove(ItemObject* itemObject) {
    // Needed beyond the destroy call: a null would also match the dead references in the list.
    if (itemObject == nullptr) return;
    // Erased before the destroy, while the reference still yields the pointer to compare. An
    // object that is not listed is destroyed all the same.
    std::erase_if(_floor->items, [itemObject](const platform::Ref<ItemObject>& ref) { return ref.get() == itemObject; });
    platform::Object::Destroy(itemObject->gameObject());
}

/*
 * Decides how many items of each kind a floor gets, marks a free cell for each, and separately
 * builds item objects from data records. SetArrange draws the counts and calls SetArrangeItem once
 * per item. Placement leaves just an item marker on the cell; the record drawn with it is not
 * kept. CreateItem takes no part in placement and can be called without a manager. The counts are
 * static, so all managers share them.
 */
#include "game/dungeon/engine/ItemManager.h"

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

// These values hold until a floor with arrangement data is placed; SetArrange then overwrites all
// six.
int ItemManager::_statusItemCount = 8;
int ItemManager::_equipItemCount = 3;
int ItemManager::_skillItemCount = 2;
int ItemManager::_useItemCount = 3;
int ItemManager::_coinItemCount = 1;
int ItemManager::_stoneItemCount = 1;

bool ItemManager::SetArrange(MapObject& mapObject, const FloorData& floorData, MapPlace&, MapObject::DebugOption) {
    const ArrangeJsonData* arrange = floorData.ArrangeJsonData().get();
    // A floor without arrangement data fails here, before the counts change, so they still
    // describe the floor before it.
    if (arrange == nullptr) return false;
    // All six counts are drawn before the first item is placed. Moving a draw would change which
    // random number each count and each later cell receives.
    _statusItemCount = arrange->StatusItemCount.RandomValue();
    _equipItemCount = arrange->EquipItemCount.RandomValue();
    _skillItemCount = arrange->SkillItemCount.RandomValue();
    _useItemCount = arrange->UseItemCount.RandomValue();
    _coinItemCount = arrange->CoinItemCount.RandomValue();
    _stoneItemCount = arrange->StoneItemCount.RandomValue();

    const Kind kinds[] = {Kind::Status, Kind::Equip, Kind::Skill, Kind::Use, Kind::Coin, Kind::Stone};
    // The two arrays are matched by index, and the loop bound of 6 is their length. A new kind
    // needs an entry at the same place in both and a higher bound.
    const int counts[] = {_statusItemCount, _equipItemCount, _skillItemCount,
                          _useItemCount,    _coinItemCount,  _stoneItemCount};
    for (int k = 0; k < 6; ++k) {
        int placed = 0;
        for (int i = 0; i < counts[k]; ++i)
            if (SetArrangeItem(kinds[k], floorData, mapObject)) ++placed;
        // A failed attempt does not stop its own kind, but the shortfall stops the floor: with 3
        // wanted and 2 placed, the later kinds are not tried, and the markers already set stay on
        // the map. A count of 0 passes.
        if (placed < counts[k]) return false;
    }
    return true;
}

bool ItemManager::SetArrangeItem(Kind kind, const FloorData& floorData, MapObject& mapObject) {
    MapChip* cell = MapPlace::FindRandomMapChipLoop(mapObject.MapData(), true);
    // Without a free cell there is neither a marker nor a record draw.
    if (cell == nullptr) return false;
    MapArrange marker;
    marker.SetArrangeType(MapArrange::ArrangeType::Item);
    cell->SetItemArrange(marker);
    // The record of the item lying here is drawn right after its cell, so the
    // floor's later draws keep their order.
    if (!MasterData::Exists()) return true;
    const ::ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    // The drawn record is dropped; the call matters for the random numbers it uses. The marker
    // says that an item lies here, not of which kind.
    switch (kind) {
        case Kind::Status: items.GetRandomStatusJsonData(floorData); break;
        case Kind::Equip: items.GetRandomEquipJsonData(floorData); break;
        case Kind::Skill: items.GetRandomSkillJsonData(floorData); break;
        case Kind::Use: items.GetRandomUseJsonData(floorData); break;
        case Kind::Coin: items.GetRandomCoinJsonData(floorData); break;
        case Kind::Stone: items.GetRandomStoneJsonData(floorData); break;
    }
    return true;
}

std::shared_ptr<ItemData> ItemManager::CreateItem(const std::shared_ptr<ItemJsonData>& itemJsonData, int strong,
                                                  const ColorRGB& color, bool forceNativeColor, bool bring,
                                                  int multiId, bool lockFlg) {
    const ItemJsonData* record = itemJsonData.get();
    std::shared_ptr<ItemData> item;
    // The record's runtime type picks the class, and the first match wins. A null record fails
    // each cast, so it ends in the null return below like a record of another type.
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

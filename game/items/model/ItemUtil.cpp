/*
 * Turns a server record into a typed game item, and an item back into a server-shaped record. The
 * master record's runtime class decides which item class is made; the master record, level,
 * colour, instance and lock then go in through Initialize. The overload taking plain values fills
 * a record and takes the same path, so both follow one set of rules. The way back reads only the
 * item and its master record.
 */
#include "game/items/model/ItemUtil.h"

#include "game/data/EquipJsonData.h"
#include "game/data/ItemDatabase.h"
#include "game/data/MasterData.h"
#include "game/data/MoneyJsonData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/StatusJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/UseItem.h"

std::optional<ItemUtil::ResultStruct> ItemUtil::ConvertItemData(const ItemDataResponse& item) {
    MasterData* master = MasterData::Instance();
    // Having no master data counts as having no record, so a call before it exists gives none
    // instead of failing.
    std::shared_ptr<ItemJsonData> record = master ? master->ItemDatabase().Find(item.ItemId) : nullptr;
    if (!record) return std::nullopt;

    ResultStruct result;
    const ItemJsonData* r = record.get();
    // The first matching cast wins. Branches that set Type without making an ItemData end in none
    // below, so their Type never reaches the caller.
    if (dynamic_cast<const StoneJsonData*>(r)) {
        result.Type = ItemData::ItemType::Stone;
    } else if (dynamic_cast<const CoinJsonData*>(r)) {
        result.Type = ItemData::ItemType::Coin;
    } else if (dynamic_cast<const UseJsonData*>(r)) {
        result.Type = ItemData::ItemType::Use;
        result.ItemData = std::make_shared<UseItem>();
    } else if (dynamic_cast<const StatusJsonData*>(r)) {
        result.Type = ItemData::ItemType::Status;
    } else if (dynamic_cast<const SkillJsonData*>(r)) {
        result.Type = ItemData::ItemType::Skill;
        result.ItemData = std::make_shared<SkillItem>();
    } else if (dynamic_cast<const EquipJsonData*>(r)) {
        result.Type = ItemData::ItemType::Equip;
        result.ItemData = std::make_shared<EquipItem>();
    }
    if (!result.ItemData) return std::nullopt;

    // Stored channels are whole numbers and are only widened to float here, with no scaling: 128
    // becomes 128.0.
    ColorRGB stored(static_cast<float>(item.R), static_cast<float>(item.G), static_cast<float>(item.B));
    result.ItemData->Initialize(record, item.Level, stored, true, item.MultiId, item.LockFlg);
    return result;
}

std::optional<ItemUtil::ResultStruct> ItemUtil::ConvertItemData(int itemId, int multiId, int level, int r,
                                                                int g, int b) {
    ItemDataResponse item;
    item.ItemId = itemId;
    item.MultiId = multiId;
    item.Level = level;
    item.R = r;
    item.G = g;
    item.B = b;
    return ConvertItemData(item);
}

std::shared_ptr<ItemDataResponse> ItemUtil::ConvertBringResponse(const ::ItemData& item) {
    // The id and the sub-category both come from the master record, so without one there is
    // nothing to build.
    if (!item.JsonData()) return nullptr;
    auto response = std::make_shared<ItemDataResponse>();
    response->ItemId = item.JsonData()->Id;
    response->MultiId = item.MultiId();
    response->CategoryId = 0;
    response->SubCategoryId = static_cast<int>(ItemDatabase::GetSubCategoryId(item.JsonData().get()));
    response->Level = item.Strong();
    response->R = item.ColorRGB().GetR();
    response->G = item.ColorRGB().GetG();
    response->B = item.ColorRGB().GetB();
    response->Progress = 0;
    response->LockFlg = false;
    return response;
}

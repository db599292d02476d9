/*
 * Turns the master data's item list into items on the result page, in one pass without yielding
 * once the data is ready. Each name is resolved to a record, and the record's type decides both
 * the item class and the kind under which the page receives it. Without a page the routine ends
 * and IsFilled() stays false.
 */
#include "game/devtools/items/ItemBringTestMain.h"

#include "game/data/EquipJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/ItemBringBridge.h"
#include "platform/object/Random.h"

PLATFORM_REGISTER_COMPONENT(ItemBringTestMain, "ItemBringTestMain") {
    type.Field("itemBring", &ItemBringTestMain::itemBring);
}

platform::Routine ItemBringTestMain::Fill() {
    // The names come from the master data, which loads after the scene starts.
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) co_yield nullptr;
    ItemBringBridge* page = itemBring.get();
    if (page == nullptr) co_return;
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    for (const std::string& name : items.GetAllList()) {
        auto record = items.FindName(name);
        std::shared_ptr<ItemData> item;
        ItemData::ItemType kind = ItemData::ItemType::None;
        // The item class and `kind` must be chosen together, since AddItem takes the kind
        // separately. A name without a record gives a null pointer, on which each dynamic_cast
        // yields null, so it ends in the last branch.
        if (dynamic_cast<const EquipJsonData*>(record.get())) {
            item = std::make_shared<EquipItem>();
            kind = ItemData::ItemType::Equip;
        } else if (dynamic_cast<const SkillJsonData*>(record.get())) {
            item = std::make_shared<SkillItem>();
            kind = ItemData::ItemType::Skill;
        } else if (dynamic_cast<const UseJsonData*>(record.get())) {
            item = std::make_shared<UseItem>();
            kind = ItemData::ItemType::Use;
        } else {
            continue;  // status, coin and stone records, and names without a record
        }
        // Strength and colour are drawn anew for each item, so two runs of the scene usually
        // differ.
        const int strong = platform::Random::Range(0, 11);
        const ColorRGB color(static_cast<float>(platform::Random::Range(0, 256)),
                             static_cast<float>(platform::Random::Range(0, 256)),
                             static_cast<float>(platform::Random::Range(0, 256)));
        item->Initialize(record, strong, color, false, -1, false);
        page->AddItem(kind, item);
    }
    _filled = true;
}

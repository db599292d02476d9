/*
 * Fills the scene's bag once the master data is ready and, independently of that, steps the
 * message window every frame. Fill first gathers the records, then turns each into an item and
 * adds it. If no bag is set, it ends with IsFilled() still false.
 */
#include "game/devtools/items/ItemBagTest.h"

#include <vector>

#include "game/data/MasterData.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/ItemBagControl.h"
#include "game/scenario/AdventureParam.h"
#include "game/scenario/MessageWindow.h"

PLATFORM_REGISTER_COMPONENT(ItemBagTest, "ItemBagTest") {
    type.Field("_itemBag", &ItemBagTest::_itemBag).Field("_messageWindow", &ItemBagTest::_messageWindow);
}

platform::Routine ItemBagTest::Fill() {
    // An item needs a record: the first weapons and armours of the master data, in turn.
    while (!MasterData::Exists() || !MasterData::Instance()->IsInitialized()) co_yield nullptr;
    ItemBagControl* bag = _itemBag.get();
    if (bag == nullptr) co_return;
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    std::vector<std::shared_ptr<ItemJsonData>> records;
    // Takes weapon i, then armour i, until six records are held or both lists run out. One weapon
    // and eight armours give W0, A0, A1, A2, A3, A4.
    for (size_t i = 0; records.size() < EquipCount && (i < items.GetWeapons().size() || i < items.GetArmors().size()); ++i) {
        if (i < items.GetWeapons().size()) records.push_back(items.GetWeapons()[i]);
        if (records.size() < EquipCount && i < items.GetArmors().size()) records.push_back(items.GetArmors()[i]);
    }
    for (const auto& record : records) {
        auto item = std::make_shared<EquipItem>();
        item->Initialize(record, 1, ColorRGB(120, 120, 120), false, -1, false);
        bag->AddEquip(item);
    }
    _filled = true;
}

void ItemBagTest::Update() {
    if (MessageWindow* window = _messageWindow.get()) {
        AdventureParam param;
        window->Execute(param);
    }
}

#include "game/dungeon/engine/PlayerObject.h"

#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemBagControl.h"

namespace {

std::shared_ptr<ItemData> ItemOf(const CustomItemPanel* panel) { return panel ? panel->ItemData : nullptr; }

}  // namespace

std::shared_ptr<ItemData> PlayerObject::WeaponItem() const {
    const ItemBagControl* control = _itemBag.Control();
    return control ? ItemOf(control->WeaponItem()) : nullptr;
}

std::shared_ptr<ItemData> PlayerObject::ArmorItem() const {
    const ItemBagControl* control = _itemBag.Control();
    return control ? ItemOf(control->ArmorItem()) : nullptr;
}

/*
 * Finds the equipped items through the bag's control and works out the colour a defeated enemy
 * yields. A missing control, or a panel that is null, gives a null item.
 */
#include "game/dungeon/engine/PlayerObject.h"

#include "game/data/EquipPassivJsonData.h"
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

ColorRGB PlayerObject::GetExpColor(const ColorRGB& color) {
    // The passives compound: with rates 0.1 and 0.2 a channel of 100 becomes 110 and then 132, not
    // 130. An empty equipment slot changes nothing.
    ColorRGB gain = color;
    for (const auto& equip : {Param->WeaponParam, Param->ArmorParam})
        if (const auto* up = dynamic_cast<const ExpRgbUpPassivJsonData*>(equip ? equip->Passiv() : nullptr))
            gain = gain + gain * up->GetRate();
    Param->Status() = Param->Status() + gain;
    // Only the status is clamped; the returned gain stays whole even when the status had no room
    // for it.
    Param->Status().Clamp();
    return gain;
}

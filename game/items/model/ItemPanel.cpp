/*
 * Builds an item icon and routes a tap on it. Instantiate makes the object, initializes it and
 * hands it back inactive; a tap then enters OnClick, which goes through Use to the bag control and
 * on to the screen's callback. Use picks the control's method from the runtime class of the item,
 * so an item of another class reaches the callback alone.
 */
#include "game/items/model/ItemPanel.h"

#include "game/items/model/EquipItem.h"
#include "game/items/model/ItemBagControl.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/UseItem.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemPanel, "ItemPanel") { type.Base<CustomItemPanel>(); }

ItemPanel* ItemPanel::Instantiate(platform::GameObject* parent, platform::RectTransform* parentRect, int width,
                                  int height) {
    platform::GameObject* o = platform::UILayout::CreateUIObject("ItemPanel", nullptr);
    auto* panel = o->AddComponent<ItemPanel>();
    panel->Initialize(parent, parentRect, width, height);
    o->SetActive(false);
    return panel;
}

void ItemPanel::SetControl(ItemBagControl* control) { _control = control; }
ItemBagControl* ItemPanel::Control() const { return _control.get(); }

void ItemPanel::Use(ItemBagControl* control) {
    if (control == nullptr || !ItemData) return;
    if (auto* equip = dynamic_cast<EquipItem*>(ItemData.get())) {
        if (equip->Type() == EquipJsonData::EquipType::Weapon) control->SetWeapon(this, ItemData);
        if (equip->Type() == EquipJsonData::EquipType::Armor) control->SetArmor(this, ItemData);
    } else if (dynamic_cast<SkillItem*>(ItemData.get()) != nullptr) {
        control->UseSkill(this, ItemData);
    } else if (dynamic_cast<UseItem*>(ItemData.get()) != nullptr) {
        control->UseItem(this, ItemData);
    }
}

void ItemPanel::OnClick() {
    // The control handles the tap first, then the callback. The callback runs even without a
    // control, and gets an empty item when none is set.
    if (_control) Use(_control.get());
    if (_onUse) _onUse(this, ItemData);
}

// The bag's icons always open the detail window; they have no long-press callback.
void ItemPanel::OnDown() {
    if (!ViewDetail || !LocalViewDetail) return;
    OpenDetail();
}

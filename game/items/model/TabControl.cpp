/*
 * Switches between three tabs so that at most one is shown, and passes items on to the tab that a
 * call names. The setters share one switch and differ in the sound they add. A tab reference may
 * be empty: calls for it do nothing, while its count is 0 and its content null.
 */
#include "game/items/model/TabControl.h"

#include "game/core/SoundManager.h"
#include "game/items/model/ScrollContent.h"
#include "game/items/model/TabUI.h"

PLATFORM_REGISTER_COMPONENT(TabControl, "TabControl") {
    type.Field("_tabEquip", &TabControl::_tabEquip)
        .Field("_tabSkill", &TabControl::_tabSkill)
        .Field("_tabUse", &TabControl::_tabUse);
}

namespace {

// Without a SoundManager the tab still switches, only silently.
void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
}

}  // namespace

// The silent form is used so that opening the view does not sound like a button press.
void TabControl::Awake() { SetEquipLocal(); }

void TabControl::Enable(TabUI* shown) {
    // One pass both shows the chosen tab and hides the others. A null shown matches no tab, so all
    // of them are hidden.
    for (TabUI* tab : {_tabEquip.get(), _tabSkill.get(), _tabUse.get()})
        if (tab != nullptr) tab->SetEnable(tab == shown);
}

void TabControl::SetEquipLocal() { Enable(_tabEquip.get()); }

void TabControl::SetEquip() {
    Enable(_tabEquip.get());
    PlayButton();
}

void TabControl::SetSkill() {
    Enable(_tabSkill.get());
    PlayButton();
}

void TabControl::SetUse() {
    Enable(_tabUse.get());
    PlayButton();
}

// This has to come before items are added, because a tab passes the control it holds at that
// moment on to its grid.
void TabControl::Initialize(ItemBagControl* control) {
    for (TabUI* tab : {_tabEquip.get(), _tabSkill.get(), _tabUse.get()})
        if (tab != nullptr) tab->Initialize(control);
}

void TabControl::AddEquip(std::shared_ptr<ItemData> itemData) {
    if (_tabEquip) _tabEquip->AddItem(std::move(itemData));
}

void TabControl::AddSkill(std::shared_ptr<ItemData> itemData) {
    if (_tabSkill) _tabSkill->AddItem(std::move(itemData));
}

void TabControl::AddUse(std::shared_ptr<ItemData> itemData) {
    if (_tabUse) _tabUse->AddItem(std::move(itemData));
}

void TabControl::RemoveUse(CustomItemPanel* panel) {
    if (_tabUse) _tabUse->RemoveItem(panel);
}

int TabControl::GetEquipCount() const { return _tabEquip ? _tabEquip->GetItemCount() : 0; }
int TabControl::GetSkillCount() const { return _tabSkill ? _tabSkill->GetItemCount() : 0; }
int TabControl::GetUseCount() const { return _tabUse ? _tabUse->GetItemCount() : 0; }
ScrollContent* TabControl::GetEquipContent() const { return _tabEquip ? _tabEquip->ScrollContent() : nullptr; }
ScrollContent* TabControl::GetSkillContent() const { return _tabSkill ? _tabSkill->ScrollContent() : nullptr; }
ScrollContent* TabControl::GetUseContent() const { return _tabUse ? _tabUse->ScrollContent() : nullptr; }

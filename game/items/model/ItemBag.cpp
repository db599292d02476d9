/*
 * Keeps the items gathered in a run and passes them on to the bag popup's control, which holds the
 * tabs and equipped slots. Initialize requests the popup and stores its bridge when it arrives.
 * Until then Control() is null: items still enter the bag's own lists, but calls meant for the
 * popup are dropped, not queued. SetupEvents and anything else that needs the popup therefore
 * belong in or after onComplete. Removal runs the other way, through the stock's delete request,
 * the list and the slots.
 */
#include "game/items/model/ItemBag.h"

#include <algorithm>

#include "game/core/SoundManager.h"
#include "game/data/MoneyJsonData.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/StatusItem.h"
#include "game/items/model/UseItem.h"
#include "game/online/NetworkSystem.h"
#include "platform/ui/Button.h"

namespace {

// Without a network system or a master record no request is made, and the removal goes on locally.
void MarkDeleted(const ItemData& item) {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr || !item.JsonData()) return;
    network->ItemStock().DeleteRequest(item.JsonData()->Id, item.MultiId());
}

}  // namespace

// _self is a small shared cell holding the bag's address. Callbacks keep weak pointers to the
// cell, never a pointer to the bag itself.
ItemBag::ItemBag() : _self(std::make_shared<ItemBag*>(this)) {}

// Emptied explicitly because a callback that has locked the cell keeps it alive; it then reads
// null instead of a dead address. This is why callbacks test both the lock and the content.
ItemBag::~ItemBag() { *_self = nullptr; }

// The popup and its close button may call back after the bag is gone (a run
// left while the popup loads): they reach the bag through _self.
void ItemBag::Initialize(std::function<void()> onComplete) {
    std::weak_ptr<ItemBag*> self = _self;
    BattleItemUIBridge::Instantiate([self, onComplete = std::move(onComplete)](BattleItemUIBridge* bridge) {
        auto bag = self.lock();
        // If the bag is gone, the bridge is not stored and onComplete is not called.
        if (!bag || *bag == nullptr) return;
        (*bag)->_uiBridge = bridge;
        // The bridge itself may be null. onComplete still runs in that case, so it cannot take the
        // popup for granted.
        if (platform::Button* close = bridge ? bridge->CloseButton() : nullptr) {
            close->onClick.AddListener([self] {
                auto owner = self.lock();
                if (!owner || *owner == nullptr) return;
                if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
                (*owner)->CloseBag();
            });
        }
        if (onComplete) onComplete();
    });
}

ItemBagControl* ItemBag::Control() const { return _uiBridge ? _uiBridge->GetControl() : nullptr; }

void ItemBag::SetView(bool flg, BattleItemUIBridge::TabMode mode, int currentSkill) {
    if (flg) {
        // Only opening sounds here; the close button's listener plays its own cancel sound before
        // it closes the bag.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    }
    ItemBagControl* control = Control();
    if (control != nullptr) {
        // A negative currentSkill leaves the skill history as it is; 0 is a valid value.
        if (currentSkill >= 0) control->SetSkillHistory(currentSkill);
        // The HUD's skill icons answer long presses only while the bag is closed.
        control->SetViewSkillDetail(!flg);
    }
    if (_uiBridge) _uiBridge->SetView(flg, mode);
}

void ItemBag::SetupEvents(OnUseItem onSetEquip, OnUseItem onUseSkill, OnUseItem onUseItem, OnUseItem onUnsetWeapon,
                          OnUseItem onUnsetArmor, OnUseItem onSetSkill1, OnUseItem onSetSkill2,
                          OnUseItem onUnsetSkill1, OnUseItem onUnsetSkill2) {
    // The callbacks are moved into the control and no copy stays here, so a call made before the
    // popup exists has to be repeated.
    if (ItemBagControl* control = Control())
        control->SetupEvents(std::move(onSetEquip), std::move(onUseSkill), std::move(onUseItem),
                             std::move(onUnsetWeapon), std::move(onUnsetArmor), std::move(onSetSkill1),
                             std::move(onSetSkill2), std::move(onUnsetSkill1), std::move(onUnsetSkill2));
}

void ItemBag::AddItem(std::shared_ptr<ItemData> item) {
    if (!item) return;
    ItemBagControl* control = Control();
    // The type picks the tab. An item that is none of the three gets no icon but is still recorded
    // below.
    if (dynamic_cast<EquipItem*>(item.get()) != nullptr) {
        if (control != nullptr) control->AddEquip(item);
    } else if (dynamic_cast<SkillItem*>(item.get()) != nullptr) {
        if (control != nullptr) control->AddSkill(item);
    } else if (dynamic_cast<UseItem*>(item.get()) != nullptr) {
        if (control != nullptr) control->AddUse(item);
    }
    // Status items live in a list of their own, which neither the stone count nor RemoveItem looks
    // through.
    if (auto status = std::dynamic_pointer_cast<StatusItem>(item)) {
        _statusItems.push_back(std::move(status));
    } else {
        _getAllItems.push_back(std::move(item));
    }
    CountStones();
}

void ItemBag::CountStones() {
    // Starts again from zero, because the loop covers the whole list on every add. Stones with
    // StoneR 2 and then 3 give 2 after the first add and 5 after the second, not 7.
    _redStone = _greenStone = _blueStone = _vezudovStone = 0;
    for (const auto& item : _getAllItems) {
        auto* stone = item ? dynamic_cast<const StoneJsonData*>(item->JsonData().get()) : nullptr;
        if (stone == nullptr) continue;
        _redStone += stone->StoneR;
        _greenStone += stone->StoneG;
        _blueStone += stone->StoneB;
        _vezudovStone += stone->StoneVezudov;
    }
}

void ItemBag::RemoveUse(CustomItemPanel* panel) {
    if (panel == nullptr) return;
    // Keeps the item alive and at hand: the panel may no longer be usable once the control has
    // removed it, and RemoveItem still needs the item.
    std::shared_ptr<ItemData> item = panel->ItemData;
    if (item) MarkDeleted(*item);
    if (ItemBagControl* control = Control()) control->RemoveUse(panel);
    RemoveItem(item);
}

// Matches by identity, not by id. Tabs are not asked to drop an icon here; for use items RemoveUse
// does that before calling this.
void ItemBag::RemoveItem(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    MarkDeleted(*item);
    auto it = std::find(_getAllItems.begin(), _getAllItems.end(), item);
    if (it != _getAllItems.end()) _getAllItems.erase(it);
    ItemBagControl* control = Control();
    // Without the popup there are no slots to empty.
    if (control == nullptr) return;
    auto holds = [&item](const CustomItemPanel* panel) { return panel != nullptr && panel->ItemData == item; };
    // Each slot is tested separately, and emptied only if it shows this very item, so the other
    // equipment stays on.
    if (holds(control->WeaponItem())) control->SetWeapon(nullptr, nullptr);
    if (holds(control->ArmorItem())) control->SetArmor(nullptr, nullptr);
    if (holds(control->SkillItem1())) control->ResetCurrentSkill1(nullptr, nullptr);
    if (holds(control->SkillItem2())) control->ResetCurrentSkill2(nullptr, nullptr);
}

// The calls from here on only forward to the control. Without a popup they give 0, null or false,
// or do nothing, so callers must check the content and panel pointers.
int ItemBag::GetEquipCount() const { return Control() ? Control()->GetEquipCount() : 0; }
int ItemBag::GetSkillCount() const { return Control() ? Control()->GetSkillCount() : 0; }
int ItemBag::GetUseCount() const { return Control() ? Control()->GetUseCount() : 0; }
BagContent* ItemBag::GetEquipContent() const { return Control() ? &Control()->GetEquipContent() : nullptr; }
BagContent* ItemBag::GetSkillContent() const { return Control() ? &Control()->GetSkillContent() : nullptr; }
BagContent* ItemBag::GetUseContent() const { return Control() ? &Control()->GetUseContent() : nullptr; }
bool ItemBag::SetEquip(int itemId, int multiId) { return Control() && Control()->SetEquip(itemId, multiId); }
void ItemBag::SetAutoEquipWeapon() {
    if (Control()) Control()->SetAutoEquipWeapon();
}
void ItemBag::SetAutoEquipArmor() {
    if (Control()) Control()->SetAutoEquipArmor();
}
CustomItemPanel* ItemBag::HasDavevaDrop() const { return Control() ? Control()->HasDavevaDrop() : nullptr; }
CustomItemPanel* ItemBag::HasMemoryPrisn() const { return Control() ? Control()->HasMemoryPrisn() : nullptr; }
void ItemBag::EquipReviewUI(CustomItemPanel* panel) {
    if (Control()) Control()->EquipReviewUI(panel);
}
void ItemBag::SkillReviewUI(CustomItemPanel* panel) {
    if (Control()) Control()->SkillReviewUI(panel);
}
void ItemBag::ItemReviewUI(CustomItemPanel* panel) {
    if (Control()) Control()->ItemReviewUI(panel);
}

/*
 * Runs the bag popup's logic: items enter one of three tabs under a running number, and taps on
 * their icons equip gear or fill two skill slots. A chosen panel is marked as equipped in the bag
 * while a second, separate icon is made for the status area or the skill button. Set callbacks are
 * raised after that second icon has its pictures; unset callbacks are raised at once. Initialize
 * and SetupEvents should run before taps arrive, since they supply the places for the icons and
 * the callbacks.
 */
#include "game/items/model/ItemBagControl.h"

#include "game/core/ResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/hud/BattleSkillButton.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "platform/object/Object.h"

PLATFORM_REGISTER_COMPONENT(ItemBagControl, "ItemBagControl") {}

namespace {

// An empty callback is skipped, so events that nobody has set up cost nothing.
void Raise(const ItemBagControl::OnUseItem& callback, CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    if (callback) callback(panel, std::move(data));
}

// Takes the Ref by reference and resets it, so the holder reads as empty straight away and the
// next icon can be stored in it.
void DestroyIcon(platform::Ref<CustomItemPanel>& icon) {
    if (icon) platform::Object::Destroy(icon->gameObject());
    icon.Reset();
}

void SetEquipMark(CustomItemPanel* panel, bool flg) {
    if (panel != nullptr) panel->Equip = flg;
}

// Loads the item's pictures onto the icon; then runs onLoaded while the icon
// still exists.
void LoadIcon(CustomItemPanel* icon, const std::shared_ptr<ItemData>& data, std::function<void()> onLoaded) {
    // Without a resource system or an item nothing is loaded and onLoaded never runs, so the set
    // callbacks that depend on it stay silent.
    ResourceSystem* resources = ResourceSystem::Get();
    if (resources == nullptr || !data) return;
    platform::Ref<CustomItemPanel> ref(icon);
    resources->LoadSpriteResources(data->ItemPath(), [ref, data, onLoaded = std::move(onLoaded)](
                                                          std::shared_ptr<SpriteResources> sprites) {
        // The icon may have been replaced before its pictures arrive. If A is equipped and then B
        // before A has loaded, A's icon is gone, and only B's load goes on to raise the callback.
        if (!ref) return;
        ref->SetSprite(std::move(sprites));
        ref->SetColor(data->Color());
        if (onLoaded) onLoaded();
    });
}

// Walks the tab in panel order and tests the effect behind each use item. Items of another kind,
// and use items without an effect, fail the casts and are passed over.
template <class Record>
CustomItemPanel* FirstUseOf(const BagContent& tab) {
    for (const auto& panel : tab.ItemPanels()) {
        if (!panel || !panel->ItemData) continue;
        auto* use = dynamic_cast<const UseJsonData*>(panel->ItemData->JsonData().get());
        if (use != nullptr && dynamic_cast<const Record*>(use->Ref_SkillJsonData.get()) != nullptr)
            return panel.get();
    }
    return nullptr;
}

}  // namespace

void ItemBagControl::Initialize(platform::RectTransform* locateWeapon, platform::RectTransform* locateArmor,
                                BattleSkillButton* skill1Button, BattleSkillButton* skill2Button) {
    _lock = false;
    _equipWeaponLocate = locateWeapon;
    _equipArmorLocate = locateArmor;
    _equipSkill1Button = skill1Button;
    _equipSkill2Button = skill2Button;
}

// All nine parameters have the same type, so two swapped arguments would still compile; keep the
// order the same here, in the header and at the caller.
void ItemBagControl::SetupEvents(OnUseItem onSetEquip, OnUseItem onUseSkill, OnUseItem onUseItem,
                                 OnUseItem onUnsetWeapon, OnUseItem onUnsetArmor, OnUseItem onSetSkill1,
                                 OnUseItem onSetSkill2, OnUseItem onUnsetSkill1, OnUseItem onUnsetSkill2) {
    _onSetEquip = std::move(onSetEquip);
    _onUseSkill = std::move(onUseSkill);
    _onUseItem = std::move(onUseItem);
    _onUnsetWeapon = std::move(onUnsetWeapon);
    _onUnsetArmor = std::move(onUnsetArmor);
    _onSetSkill1 = std::move(onSetSkill1);
    _onSetSkill2 = std::move(onSetSkill2);
    _onUnsetSkill1 = std::move(onUnsetSkill1);
    _onUnsetSkill2 = std::move(onUnsetSkill2);
}

// Counts up before assigning, so the first item gets 1 and 0 remains the mark of an item that
// never entered the bag.
void ItemBagControl::SetUniqueId(ItemData& itemData) { itemData.SetUniqueId(++_uniqueId); }

// The number is set before the item is moved into the tab, because itemData is empty after the
// move. A null item is dropped without using up a number.
void ItemBagControl::Add(BagContent& tab, std::shared_ptr<ItemData> itemData) {
    if (!itemData) return;
    SetUniqueId(*itemData);
    tab.AddItem(std::move(itemData), this);
}

void ItemBagControl::AddEquip(std::shared_ptr<ItemData> itemData) { Add(_equipBag, std::move(itemData)); }
void ItemBagControl::AddSkill(std::shared_ptr<ItemData> itemData) { Add(_skillBag, std::move(itemData)); }
void ItemBagControl::AddUse(std::shared_ptr<ItemData> itemData) { Add(_itemBag, std::move(itemData)); }
void ItemBagControl::RemoveUse(CustomItemPanel* itemPanel) { _itemBag.RemoveItem(itemPanel); }

// Shared by weapon and armour; the caller passes the pair of Refs to work on. Null data means
// unequip: the old mark and icon go, and onUnset is raised instead of _onSetEquip.
void ItemBagControl::Equip(platform::Ref<CustomItemPanel>& bagItem, platform::Ref<CustomItemPanel>& icon,
                           platform::RectTransform* locate, const OnUseItem& onUnset, CustomItemPanel* panel,
                           std::shared_ptr<ItemData> data) {
    // Unmark first, then mark: when the same panel is equipped again it must end up marked.
    SetEquipMark(bagItem.get(), false);
    bagItem = panel;
    SetEquipMark(panel, true);
    DestroyIcon(icon);
    if (data) {
        CustomItemPanel* made = CustomItemPanel::Instantiate(locate ? locate->gameObject() : nullptr, nullptr, 75, 75);
        made->ItemData = data;
        icon = made;
        // The load callback holds Refs and tests self, since the control may be gone by then. It
        // also reads _onSetEquip at that moment, not the callback that was set when the load
        // began.
        platform::Ref<ItemBagControl> self(this);
        platform::Ref<CustomItemPanel> tapped(panel);
        LoadIcon(made, data, [self, tapped, data] {
            if (self) Raise(self->_onSetEquip, tapped.get(), data);
        });
    } else {
        Raise(onUnset, panel, data);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
}

void ItemBagControl::SetWeapon(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    Equip(_weaponBagItem, _weaponItem, _equipWeaponLocate.get(), _onUnsetWeapon, panel, std::move(data));
}

void ItemBagControl::SetArmor(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    Equip(_armorBagItem, _armorItem, _equipArmorLocate.get(), _onUnsetArmor, panel, std::move(data));
}

// Fills the two slots in turn. From history 0, tapping A, B and C puts A in slot 1, B in slot 2,
// then C in slot 1 in place of A. A panel already marked as equipped is not placed again, which
// keeps one piece out of both slots.
void ItemBagControl::UseSkill(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    if (panel != nullptr && !panel->Equip) {
        if (_skillHistroy == 1) {
            UseSkill2(panel, data);
            _skillHistroy = 0;
        } else if (_skillHistroy == 0) {
            UseSkill1(panel, data);
            _skillHistroy = 1;
        }
    }
    // Raised for every tap, even when the piece was already equipped and no slot changed.
    Raise(_onUseSkill, panel, data);
}

void ItemBagControl::UseSkill1(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    PutOnSlot(1, panel, std::move(data));
}

void ItemBagControl::UseSkill2(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    PutOnSlot(2, panel, std::move(data));
}

// Replaces whatever the slot holds. The select Ref is the slot's current occupant and is emptied
// by ClearSlot, while the last Ref keeps the panel most recently placed there even after the slot
// is cleared.
void ItemBagControl::PutOnSlot(int slot, CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    platform::Ref<CustomItemPanel>& select = slot == 1 ? _selectSkill1 : _selectSkill2;
    platform::Ref<CustomItemPanel>& last = slot == 1 ? _skillBagItem1 : _skillBagItem2;
    platform::Ref<CustomItemPanel>& icon = slot == 1 ? _skillItem1 : _skillItem2;
    BattleSkillButton* button = (slot == 1 ? _equipSkill1Button : _equipSkill2Button).get();
    SetEquipMark(select.get(), false);
    last = panel;
    select = panel;
    SetEquipMark(panel, true);

    DestroyIcon(icon);
    platform::GameObject* place = button && button->Icon ? button->Icon->gameObject() : nullptr;
    CustomItemPanel* made = CustomItemPanel::Instantiate(place, nullptr, 135, 135);
    made->ItemData = data;
    made->SetViewDetailOption(false);
    made->SetRaycastTarget(false);
    made->LocalViewDetail = false;
    platform::Ref<ItemBagControl> self(this);
    platform::Ref<CustomItemPanel> bagPanel(panel);
    // A long press on the HUD's icon (answered while the bag is closed) empties the slot.
    made->SetDownCallback([self, bagPanel, slot](std::shared_ptr<ItemData> item) {
        if (!self) return;
        slot == 1 ? self->ResetCurrentSkill1(bagPanel.get(), item) : self->ResetCurrentSkill2(bagPanel.get(), item);
        // ClearSlot leaves the bag mark alone and forgets the occupant, so the mark has to be
        // removed here; otherwise UseSkill would go on refusing this panel.
        SetEquipMark(bagPanel.get(), false);
    });
    icon = made;
    if (button != nullptr) button->CurrentSkill = made;
    platform::Ref<BattleSkillButton> buttonRef(button);
    LoadIcon(made, data, [self, buttonRef, bagPanel, data, slot] {
        // The button's empty-slot picture is hidden only once the new icon has its pictures.
        if (buttonRef && buttonRef->Empty) buttonRef->Empty->SetActive(false);
        if (self) Raise(slot == 1 ? self->_onSetSkill1 : self->_onSetSkill2, bagPanel.get(), data);
    });
}

// Empties the occupant and the HUD icon before raising the unset callback, so a listener that asks
// for SelectSkill1 or SelectSkill2 already sees the slot as empty.
void ItemBagControl::ClearSlot(int slot, CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    DestroyIcon(slot == 1 ? _skillItem1 : _skillItem2);
    (slot == 1 ? _selectSkill1 : _selectSkill2).Reset();
    if (BattleSkillButton* button = (slot == 1 ? _equipSkill1Button : _equipSkill2Button).get()) button->ResetSkill();
    Raise(slot == 1 ? _onUnsetSkill1 : _onUnsetSkill2, panel, std::move(data));
}

// Slot 1 is now free, so the next piece goes there whatever slot 2 holds.
void ItemBagControl::ResetCurrentSkill1(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    ClearSlot(1, panel, std::move(data));
    _skillHistroy = 0;
}

void ItemBagControl::ResetCurrentSkill2(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    ClearSlot(2, panel, std::move(data));
    // Must follow ClearSlot, which has just emptied slot 2, so the result hangs on slot 1: if it
    // is filled the next piece goes to slot 2 (1), and if both are empty filling starts again at
    // slot 1 (0).
    _skillHistroy = !_selectSkill1 && !_selectSkill2 ? 0 : 1;
}

// Only reports the choice; the item stays in the bag until RemoveUse is called.
void ItemBagControl::UseItem(CustomItemPanel* panel, std::shared_ptr<ItemData> data) {
    Raise(_onUseItem, panel, std::move(data));
}

// Slot icons are created with LocalViewDetail off, so a piece placed after this call starts at
// false until it is called again.
void ItemBagControl::SetViewSkillDetail(bool flg) {
    if (_skillItem1) _skillItem1->LocalViewDetail = flg;
    if (_skillItem2) _skillItem2->LocalViewDetail = flg;
}

CustomItemPanel* ItemBagControl::HasDavevaDrop() const { return FirstUseOf<DavevaDropJsonData>(_itemBag); }
CustomItemPanel* ItemBagControl::HasMemoryPrisn() const { return FirstUseOf<MemoryPrisnJsonData>(_itemBag); }

// Switches all three tabs off before turning on the chosen one, so no earlier tab stays enabled
// beside it.
void ItemBagControl::SetEnable(BagContent& tab, const std::vector<ItemFrameComponent*>& frames) {
    _equipBag.SetEnable(false);
    _skillBag.SetEnable(false);
    _itemBag.SetEnable(false);
    tab.ViewUI(frames);
    tab.SetEnable(true);
}

void ItemBagControl::Update() {
    if (!_unlockReq) return;
    // UnLockUI sets the count to 2, which goes to 1, 0 and -1 over three updates; the lock falls
    // at -1. Calling UnLockUI again before that restarts the count.
    if (--_lockTime < 0) {
        _lock = false;
        _unlockReq = false;
    }
}

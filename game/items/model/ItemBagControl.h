#pragma once
// The logic of a run's bag popup: three tabs of icons, the equipped weapon
// and armour with their small icons beside the player's status, and the two
// skill slots whose icons sit on the HUD's skill buttons. Taps on bag icons
// equip, set skills or pick use items and raise one of nine callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/items/model/BagContent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

class BattleSkillButton;
class CustomItemPanel;
class ItemData;
class ItemFrameComponent;

class ItemBagControl : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ItemBagControl);

public:
    using OnUseItem = std::function<void(CustomItemPanel* panel, std::shared_ptr<ItemData> data)>;
    using OnLockUnLock = std::function<void()>;

    void Initialize(platform::RectTransform* locateWeapon, platform::RectTransform* locateArmor,
                    BattleSkillButton* skill1Button, BattleSkillButton* skill2Button);
    void SetupEvents(OnUseItem onSetEquip, OnUseItem onUseSkill, OnUseItem onUseItem, OnUseItem onUnsetWeapon,
                     OnUseItem onUnsetArmor, OnUseItem onSetSkill1, OnUseItem onSetSkill2, OnUseItem onUnsetSkill1,
                     OnUseItem onUnsetSkill2);

    void AddEquip(std::shared_ptr<ItemData> itemData);
    void AddSkill(std::shared_ptr<ItemData> itemData);
    void AddUse(std::shared_ptr<ItemData> itemData);
    // Gives the item the next bag number; numbers are never given twice in a run.
    void SetUniqueId(ItemData& itemData);
    void RemoveUse(CustomItemPanel* itemPanel);

    void SetWeapon(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void SetArmor(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void UseSkill(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void UseSkill1(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void UseSkill2(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void ResetCurrentSkill1(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void ResetCurrentSkill2(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void SetSkillHistory(int skill) { _skillHistroy = skill; }
    int SkillHistory() const { return _skillHistroy; }
    void UseItem(CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void SetViewSkillDetail(bool flg);

    int GetEquipCount() const { return _equipBag.Count(); }
    int GetSkillCount() const { return _skillBag.Count(); }
    int GetUseCount() const { return _itemBag.Count(); }
    BagContent& GetEquipContent() { return _equipBag; }
    BagContent& GetSkillContent() { return _skillBag; }
    BagContent& GetUseContent() { return _itemBag; }
    bool SetEquip(int itemId, int multiId) { return _equipBag.SetEquip(itemId, multiId); }
    void SetAutoEquipWeapon() { _equipBag.SetAutoEquipWeapon(); }
    void SetAutoEquipArmor() { _equipBag.SetAutoEquipArmor(); }
    // The first use-item icon whose item revives (keeps the items); none when none.
    CustomItemPanel* HasDavevaDrop() const;
    CustomItemPanel* HasMemoryPrisn() const;
    void EquipReviewUI(CustomItemPanel* panel) { _equipBag.ReviewUI(panel); }
    void SkillReviewUI(CustomItemPanel* panel) { _skillBag.ReviewUI(panel); }
    void ItemReviewUI(CustomItemPanel* panel) { _itemBag.ReviewUI(panel); }
    void SetEnableEquip(const std::vector<ItemFrameComponent*>& frames) { SetEnable(_equipBag, frames); }
    void SetEnableSkill(const std::vector<ItemFrameComponent*>& frames) { SetEnable(_skillBag, frames); }
    void SetEnableItem(const std::vector<ItemFrameComponent*>& frames) { SetEnable(_itemBag, frames); }

    // The overflow window holds the bag while it is open; the release takes
    // effect in the third frame after UnLockUI.
    void LockUI() { _lock = true; }
    void UnLockUI() {
        _unlockReq = true;
        _lockTime = 2;
    }

    CustomItemPanel* WeaponItem() const { return _weaponBagItem.get(); }
    CustomItemPanel* ArmorItem() const { return _armorBagItem.get(); }
    CustomItemPanel* SkillItem1() const { return _skillBagItem1.get(); }
    CustomItemPanel* SkillItem2() const { return _skillBagItem2.get(); }
    bool Lock() const { return _lock; }
    // The small icons: weapon and armour beside the status, the skill slots on the HUD.
    CustomItemPanel* WeaponIcon() const { return _weaponItem.get(); }
    CustomItemPanel* ArmorIcon() const { return _armorItem.get(); }
    CustomItemPanel* SkillIcon1() const { return _skillItem1.get(); }
    CustomItemPanel* SkillIcon2() const { return _skillItem2.get(); }
    CustomItemPanel* SelectSkill1() const { return _selectSkill1.get(); }
    CustomItemPanel* SelectSkill2() const { return _selectSkill2.get(); }

protected:
    void Update() override;

private:
    void Add(BagContent& tab, std::shared_ptr<ItemData> itemData);
    void SetEnable(BagContent& tab, const std::vector<ItemFrameComponent*>& frames);
    void Equip(platform::Ref<CustomItemPanel>& bagItem, platform::Ref<CustomItemPanel>& icon,
               platform::RectTransform* locate, const OnUseItem& onUnset, CustomItemPanel* panel,
               std::shared_ptr<ItemData> data);
    void PutOnSlot(int slot, CustomItemPanel* panel, std::shared_ptr<ItemData> data);
    void ClearSlot(int slot, CustomItemPanel* panel, std::shared_ptr<ItemData> data);

    BagContent _equipBag;
    BagContent _skillBag;
    BagContent _itemBag;
    platform::Ref<platform::RectTransform> _equipWeaponLocate;
    platform::Ref<platform::RectTransform> _equipArmorLocate;
    platform::Ref<BattleSkillButton> _equipSkill1Button;
    platform::Ref<BattleSkillButton> _equipSkill2Button;
    platform::Ref<CustomItemPanel> _weaponItem;
    platform::Ref<CustomItemPanel> _armorItem;
    platform::Ref<CustomItemPanel> _skillItem1;
    platform::Ref<CustomItemPanel> _skillItem2;
    int _uniqueId = 0;
    int _skillHistroy = 0;
    platform::Ref<CustomItemPanel> _weaponBagItem;
    platform::Ref<CustomItemPanel> _armorBagItem;
    platform::Ref<CustomItemPanel> _skillBagItem1;
    platform::Ref<CustomItemPanel> _skillBagItem2;
    bool _lock = false;
    bool _unlockReq = false;
    int _lockTime = 0;
    OnUseItem _onSetEquip, _onUseSkill, _onSetSkill1, _onSetSkill2, _onUnsetSkill1, _onUnsetSkill2, _onUseItem,
        _onUnsetWeapon, _onUnsetArmor;
    platform::Ref<CustomItemPanel> _selectSkill1;
    platform::Ref<CustomItemPanel> _selectSkill2;
};

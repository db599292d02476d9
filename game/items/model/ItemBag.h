#pragma once
// The player's bag during one dungeon run: every item taken in the run, the
// stone totals they add up to, and the bag popup whose control shows the
// equipment, skill pieces and use items. Spending or dropping an item marks
// it in the item stock for the report to the server.
#include <functional>
#include <memory>
#include <vector>

#include "game/dungeon/engine/hud/BattleItemUIBridge.h"
#include "game/items/model/ItemBagControl.h"
#include "platform/object/Ref.h"

class CustomItemPanel;
class ItemData;
class StatusItem;

class ItemBag {
public:
    using OnUseItem = ItemBagControl::OnUseItem;

    ItemBag();
    ~ItemBag();
    ItemBag(const ItemBag&) = delete;
    ItemBag& operator=(const ItemBag&) = delete;

    // Creates the bag popup; items can be taken once onComplete has run.
    void Initialize(std::function<void()> onComplete);

    ItemBagControl* Control() const;
    BattleItemUIBridge* UI() const { return _uiBridge.get(); }
    const std::vector<std::shared_ptr<ItemData>>& GetAllItems() const { return _getAllItems; }
    const std::vector<std::shared_ptr<StatusItem>>& StatusItems() const { return _statusItems; }
    int RedStone() const { return _redStone; }
    int GreenStone() const { return _greenStone; }
    int BlueStone() const { return _blueStone; }
    int VezudovStone() const { return _vezudovStone; }

    // currentSkill 0 or 1: the skill slot the next skill piece fills; -1 keeps it.
    void SetView(bool flg, BattleItemUIBridge::TabMode mode, int currentSkill);
    void CloseBag() { SetView(false, BattleItemUIBridge::TabMode::None, -1); }
    void SetupEvents(OnUseItem onSetEquip, OnUseItem onUseSkill, OnUseItem onUseItem, OnUseItem onUnsetWeapon,
                     OnUseItem onUnsetArmor, OnUseItem onSetSkill1, OnUseItem onSetSkill2, OnUseItem onUnsetSkill1,
                     OnUseItem onUnsetSkill2);
    void AddItem(std::shared_ptr<ItemData> item);
    void RemoveUse(CustomItemPanel* panel);
    void RemoveItem(const std::shared_ptr<ItemData>& item);

    int GetEquipCount() const;
    int GetSkillCount() const;
    int GetUseCount() const;
    BagContent* GetEquipContent() const;
    BagContent* GetSkillContent() const;
    BagContent* GetUseContent() const;
    bool SetEquip(int itemId, int multiId);
    void SetAutoEquipWeapon();
    void SetAutoEquipArmor();
    CustomItemPanel* HasDavevaDrop() const;
    CustomItemPanel* HasMemoryPrisn() const;
    void EquipReviewUI(CustomItemPanel* panel);
    void SkillReviewUI(CustomItemPanel* panel);
    void ItemReviewUI(CustomItemPanel* panel);

private:
    void CountStones();

    std::shared_ptr<ItemBag*> _self;
    platform::Ref<BattleItemUIBridge> _uiBridge;
    std::vector<std::shared_ptr<StatusItem>> _statusItems;
    std::vector<std::shared_ptr<ItemData>> _getAllItems;
    int _redStone = 0;
    int _greenStone = 0;
    int _blueStone = 0;
    int _vezudovStone = 0;
};

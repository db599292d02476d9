#pragma once
// One tab of the bag: its item icons in the order added, laid into the bag
// popup's item frames with their select, carried-in, level and equip marks.
// The run engine's overflow window keeps a tab of its own and copies one in.
#include <memory>
#include <vector>

#include "game/items/model/ItemPanel.h"
#include "platform/object/Ref.h"

class ItemBagControl;
class ItemData;
class ItemFrameComponent;

class BagContent {
public:
    BagContent();
    BagContent(const BagContent&) = delete;
    BagContent& operator=(const BagContent&) = delete;

    const std::vector<platform::Ref<CustomItemPanel>>& ItemPanels() const { return _itemPanels; }
    int Count() const { return static_cast<int>(_itemPanels.size()); }
    void SetOnUse(ItemPanel::OnUse onUse) { *_onUse = std::move(onUse); }
    // The copy happens in the second Update after the call.
    void CopyContent(BagContent* content) { _cacheContent = content; }

    // A 120 x 120 icon with no parent, shown once its pictures arrive.
    ItemPanel* AddItem(std::shared_ptr<ItemData> itemData, ItemBagControl* control);
    void OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData);
    bool SetEquip(int itemId, int multiId);
    void SetAutoEquipWeapon();
    void SetAutoEquipArmor();
    void RemoveItem(CustomItemPanel* panel);
    void RemoveItem(int index);
    void ClearItemPanel();
    void SetLock(bool flg);
    void SetEnable(bool flg);
    void ResetSelect();
    void ViewUI(const std::vector<ItemFrameComponent*>& frames);
    void ReviewUI(CustomItemPanel* panel);
    void Update();

private:
    void TapFirst(bool (*matches)(const ItemData&));

    std::vector<platform::Ref<CustomItemPanel>> _itemPanels;
    BagContent* _cacheContent = nullptr;
    int _addCount = 0;
    // Shared with the icons' callbacks, which may outlive the tab.
    std::shared_ptr<ItemPanel::OnUse> _onUse;
};

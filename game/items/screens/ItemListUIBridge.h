/*
 * Declares the item list screen as state plus thin handlers. Items go into _lists by type, the tab
 * handlers all go through ShowTab, and _listItems, _activeItem and _tabType hold what is on
 * display. The accessors return that state without changing it.
 */
#pragma once
// The item list: every owned item in three tabs of sorted pictures, the
// tapped item's detail (where equipment and skill pieces are locked or
// unlocked and any item opens its share card) and the owned count.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/DropdownComponent.h"
#include "game/core/ScrollViewComponent.h"
#include "game/core/SortDropdownComponent.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemSortUtil.h"
#include "game/items/screens/ItemListPUIBridge.h"
#include "game/items/screens/ItemTabLists.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Forward declarations are enough while the panels are held only through unique_ptr. Code that
// dereferences or destroys them needs the full headers.
class EquipDetailComponent;
class ItemBagTabComponent;
class ItemSaleDetailComponent;
class SkillDetailComponent;

class ItemListUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemListUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemListUI";
    using TabType = ItemSortUtil::TabType;
    using ItemStruct = ItemTabLists<ItemListPUIBridge>::Slot;

    // Passes the screen on with its row template loaded.
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemListUIBridge> onComplete);
    // Has to be defined where the panel types are complete, because unique_ptr cannot delete an
    // incomplete type.
    ~ItemListUIBridge() override;

    // Empties the tab lists only. This call leaves _listItems and _activeItem as they were, so the
    // slots on display need their own update.
    void ClearItem() { _lists.Clear(); }
    void AddItem(ItemData::ItemType type, const std::shared_ptr<ItemData>& itemData) { _lists.Add(type, itemData); }
    platform::Routine SetupPUI();
    void Initialize();

    void OnEquip() { ShowTab(TabType::Equip); }
    void OnSkill() { ShowTab(TabType::Skill); }
    void OnItem() { ShowTab(TabType::Item); }
    void SortChange(const std::string& type);
    void SortPUI(ItemSortUtil::SortType sortType);
    void OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData);

    TabType CurrentTab() const { return _tabType; }
    const ItemTabLists<ItemListPUIBridge>& Lists() const { return _lists; }
    // Returned by reference: an iterator or element taken from it is no longer valid once
    // _listItems is resized or refilled.
    const std::vector<ItemStruct>& ShownSlots() const { return _listItems; }
    // A borrowed pointer out of a Ref, so test it for null and don't keep it or delete it.
    ItemPanel* ActiveItem() const { return _activeItem.get(); }
    DropdownComponent* Sort() const { return _dropSort.get(); }

    platform::Ref<platform::RectTransform> ItemDetailFrame, SkillDetailFrame, EquipDetailFrame;
    std::unique_ptr<ItemSaleDetailComponent> ItemDetail;
    std::unique_ptr<SkillDetailComponent> SkillDetail;
    std::unique_ptr<EquipDetailComponent> EquipDetail;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    std::unique_ptr<ItemBagTabComponent> ItemBagTab;
    std::unique_ptr<SortDropdownComponent> SortDropdown;
    platform::Ref<platform::Text> ItemCount;

protected:
    void Awake() override;

private:
    void ShowTab(TabType tab);

    std::shared_ptr<platform::Template> _dropdownTemplate;
    std::shared_ptr<platform::Template> _rowTemplate;
    float _scrollHeight = 0;
    ItemTabLists<ItemListPUIBridge> _lists;
    std::vector<ItemStruct> _listItems;
    platform::Ref<ItemPanel> _activeItem;
    platform::Ref<DropdownComponent> _dropSort;
    // Equip is what CurrentTab reports until another tab is stored.
    TabType _tabType = TabType::Equip;
};

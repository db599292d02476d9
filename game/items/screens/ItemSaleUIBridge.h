#pragma once
// The sale screen: the owned items in three tabs of sorted pictures; a tap
// shows an item and adds it to, or takes it from, the sale selection (at
// most ten across the tabs, numbered, locked items never); the stones the
// selection brings are previewed. Sale opens the confirmation popup, whose
// confirm hands the decision to the scene.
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
#include "game/items/model/SaleSystem.h"
#include "game/items/screens/ItemSalePUIBridge.h"
#include "game/items/screens/ItemSalePopupUIBridge.h"
#include "game/items/screens/ItemTabLists.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class EquipDetailComponent;
class ItemBagTabComponent;
class ItemSaleDetailComponent;
class SkillDetailComponent;

class ItemSaleUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemSaleUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemSaleUI";
    static constexpr int _maxSaleCount = 10;
    using TabType = ItemSortUtil::TabType;
    using Action = std::function<void()>;
    using ItemStruct = ItemTabLists<ItemSalePUIBridge>::Slot;

    class SelectStruct {
    public:
        std::shared_ptr<::ItemData> ItemData;
        int SelectNo = -1;
    };

    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemSaleUIBridge> onComplete);
    ~ItemSaleUIBridge() override;

    void Initialize(Action onDecide);
    void ClearItem() { _lists.Clear(); }
    void AddItem(ItemData::ItemType type, const std::shared_ptr<ItemData>& item) { _lists.Add(type, item); }
    platform::Routine SetupPUI();
    const std::vector<SelectStruct>& SelectItems() const { return _selectItems; }
    // After a sale: the sold items leave the screen, the selection empties, the popup closes.
    void DestroySalePopup();
    // After a refused sale: only the popup closes; the selection stays.
    void CloseSalePopup();
    // While a sale runs every control of the screen and the popup is held.
    void SetBusy(bool busy);
    static SaleSystem::ColorStone CalcSaleStone(const std::vector<SelectStruct>& selection);

    void OnEquip() { ShowTab(TabType::Equip); }
    void OnSkill() { ShowTab(TabType::Skill); }
    void OnItem() { ShowTab(TabType::Item); }
    void SortChange(const std::string& option);
    void SortPUI(TabType tab, ItemSortUtil::SortType sort);
    void OnUse(ItemPanel* panel, std::shared_ptr<ItemData> item);
    void OnLockClick(bool lockFlg, const std::shared_ptr<ItemData>& item);
    void SelectionView();
    void ResetSelection();
    void Sale();
    void SaleDecide();
    void SaleCancel();

    TabType CurrentTab() const { return _tabType; }
    bool IsBusy() const { return _busy; }
    const ItemTabLists<ItemSalePUIBridge>& Lists() const { return _lists; }
    const std::vector<ItemStruct>& ShownSlots() const { return _listItems; }
    ItemSalePopupUIBridge* Popup() const { return _popupUI.get(); }
    ItemPanel* ActiveItem() const { return _activeItem.get(); }

    platform::Ref<platform::RectTransform> ItemDetailFrame, SkillDetailFrame, EquipDetailFrame;
    std::unique_ptr<ItemSaleDetailComponent> ItemDetail;
    std::unique_ptr<SkillDetailComponent> SkillDetail;
    std::unique_ptr<EquipDetailComponent> EquipDetail;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    std::unique_ptr<ItemBagTabComponent> ItemBagTab;
    std::unique_ptr<SortDropdownComponent> SortDropdown;
    platform::Ref<platform::Text> ItemCount;
    platform::Ref<platform::Text> GetStoneR, GetStoneG, GetStoneB, GetStone7;
    platform::Ref<platform::Button> ResetBtn, SaleBtn, CloseBtn;

protected:
    void Awake() override;

private:
    void ShowTab(TabType tab);
    void Renumber();
    void UpdateSaleButton();
    bool PopupOpen() const { return _popupUI || _popupPending; }

    std::shared_ptr<platform::Template> _dropdownTemplate;
    std::shared_ptr<platform::Template> _rowTemplate;
    float _scrollHeight = 0;
    ItemTabLists<ItemSalePUIBridge> _lists;
    std::vector<ItemStruct> _listItems;
    std::vector<SelectStruct> _selectItems;
    platform::Ref<ItemPanel> _activeItem;
    platform::Ref<ItemSalePopupUIBridge> _popupUI;
    bool _popupPending = false;
    bool _busy = false;
    Action _onDecide;
    ItemSortUtil::SortType _sortType = ItemSortUtil::SortType::Get;
    TabType _tabType = TabType::Equip;
    platform::Ref<DropdownComponent> _dropSort;
};

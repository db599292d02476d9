/*
 * Keeps the work that both choice popups share in EnhancePopupUIBridge, while each subclass
 * supplies its layout prefix, item type, sort tab and comment through GetKind and its detail panel
 * through MakeDetail. InstantiateAs creates the popup and then fetches the row template, so the
 * popup is ready for View only once onComplete runs. From there the caller sets the callbacks and
 * counts, adds items and calls View; after decide, GetSelectItem gives the pick.
 */
#pragma once
// The choice popup over an enhancement screen: the owned items of one kind
// in sorted rows of five, for the target (target mode) or for the material,
// another copy of the target (material mode, with the cost of that
// material). A tap shows the item in the popup's detail panel; decide hands
// the tapped icon to the scene. The equipment and skill-piece popups are
// twins of this class.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomUIBridge.h"
#include "game/core/DropdownComponent.h"
#include "game/core/ScrollViewComponent.h"
#include "game/core/SortDropdownComponent.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemSortUtil.h"
#include "game/items/screens/EnhancePopupPUIBridge.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ColorDetailComponent;

class EnhancePopupUIBridge : public CustomUIBridge {
public:
    using Action = std::function<void()>;

    class ItemStruct {
    public:
        platform::Ref<ItemPanel> Panel;
        // Points to a frame of a row that List destroys on the next listing, so a slot record must
        // not be kept beyond that.
        EnhanceItemFrameComponent* Frame = nullptr;
    };

    ~EnhancePopupUIBridge() override;

    void Initialize(Action onDecide, Action onCancel);
    void Setup(bool material);
    void View(std::shared_ptr<ItemData> filterItemData);
    void AddItem(ItemData::ItemType type, const std::shared_ptr<ItemData>& itemData);
    void ClearItem();
    std::shared_ptr<ItemData> FindItemData(int itemId, int multiId) const;
    // Null before a tap is accepted, after a cancel, and after decide if the chosen material has
    // been locked since its tap.
    ItemPanel* GetSelectItem() const { return _selectItem.get(); }
    void OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData);
    void SortChange(const std::string& option);
    void OnDecide();
    void OnCancel();
    void SetShown(bool shown);
    bool IsShown() const;

    const std::vector<ItemStruct>& ShownSlots() const { return _listItems; }
    // Holds the added items, including those that List leaves out, so it can be longer than
    // ShownSlots.
    const std::vector<std::shared_ptr<ItemData>>& Listed() const { return _listEquips; }
    ColorDetailComponent* Detail() const { return _detail.get(); }

    int MaxItemCount = 0;
    int ActiveItemCount = 0;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    std::unique_ptr<SortDropdownComponent> SortDropdown;
    platform::Ref<platform::Text> UseStoneR, UseStoneG, UseStoneB, UseStone7;
    platform::Ref<platform::Button> DecideBtn, CloseBtn;
    platform::Ref<platform::Text> ItemCount;

protected:
    // What differs between the twins.
    struct Kind {
        // Put straight in front of each layout path, so it must end in a slash.
        const char* Prefix;
        ItemData::ItemType Type;
        ItemSortUtil::TabType Tab;
        std::string Comment;
    };
    // Asked again by Awake, AddItem, View and SortChange, so the answer must stay the same for the
    // popup's whole life.
    virtual Kind GetKind() const = 0;
    virtual std::unique_ptr<ColorDetailComponent> MakeDetail(platform::GameObject* ui, const std::string& tag) const = 0;
    void Awake() override;
    // Loads the popup and its row template, then passes the popup on.
    template <class T>
    static void InstantiateAs(const char* path, std::function<void(T*)> onComplete);

private:
    void List(bool material);
    void ClearCosts();
    void WriteCount();

    std::shared_ptr<platform::Template> _dropdownTemplate;
    // Set by InstantiateAs after the popup itself exists, while _dropdownTemplate is filled
    // through its registered field.
    std::shared_ptr<platform::Template> _rowTemplate;
    Action _onDecide, _onCancel;
    // AddItem puts an item in both lists and ClearItem empties both, so they hold the same items;
    // the sort takes the pair.
    std::vector<std::shared_ptr<ItemData>> _listEquips, _listEquipDefaults;
    std::vector<EnhancePopupPUIBridge*> _listPUIs;
    std::vector<ItemStruct> _listItems;
    // Null while choosing a target, otherwise the target whose other copies are listed.
    std::shared_ptr<ItemData> _filterItemData;
    platform::Ref<ItemPanel> _activeItem;
    // The tapped icon in a row, left empty for a locked material; _activeItem is the separate
    // picture in the detail panel.
    platform::Ref<ItemPanel> _selectItem;
    bool _material = false;
    platform::Ref<DropdownComponent> _dropDown;
    // True only while ClearItem resets the dropdown.
    bool _viewLock = false;
    std::unique_ptr<ColorDetailComponent> _detail;

    template <class>
    friend struct platform::ComponentRegistration;
};

template <class T>
void EnhancePopupUIBridge::InstantiateAs(const char* path, std::function<void(T*)> onComplete) {
    CustomResourceSystem::Instantiate<T>(path, [onComplete](T* popup) {
        if (popup == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        platform::Ref<T> ref(popup);
        EnhancePopupPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            // The popup may be destroyed while the row loads, hence the Ref and this test.
            if (ref) ref->_rowTemplate = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

class EnhanceEquipPopupUIBridge : public EnhancePopupUIBridge {
    PLATFORM_REGISTRABLE(EnhanceEquipPopupUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/EnhanceEquipPopupUI";
    static void Instantiate(std::function<void(EnhanceEquipPopupUIBridge*)> onComplete) {
        InstantiateAs<EnhanceEquipPopupUIBridge>(PrefabPath, std::move(onComplete));
    }

protected:
    Kind GetKind() const override;
    std::unique_ptr<ColorDetailComponent> MakeDetail(platform::GameObject* ui, const std::string& tag) const override;
};

class EnhancePiecePopupUIBridge : public EnhancePopupUIBridge {
    PLATFORM_REGISTRABLE(EnhancePiecePopupUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/EnhancePiecePopupUI";
    static void Instantiate(std::function<void(EnhancePiecePopupUIBridge*)> onComplete) {
        InstantiateAs<EnhancePiecePopupUIBridge>(PrefabPath, std::move(onComplete));
    }

protected:
    Kind GetKind() const override;
    std::unique_ptr<ColorDetailComponent> MakeDetail(platform::GameObject* ui, const std::string& tag) const override;
};

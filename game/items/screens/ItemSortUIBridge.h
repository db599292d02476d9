/*
 * Sorts the owned items into tabs and collects the chosen ones in a single bag list, with one
 * coroutine for each state of the screen's machine. SeqBringItem gets the screen from Instantiate,
 * passes its callbacks to Initialize, waits for the item icons and then for Init, which needs both
 * steps behind it. After that the tab, sort and bag methods work on the same per-tab lists and row
 * pointers, and the two callbacks carry the outcome back to the scene.
 */
#pragma once
// The carry-in screen: before a run the player picks which owned items go
// into the run's bag, at most eight of each kind. Three tabs of sorted
// pictures in rows of five, the tapped item's detail, and the bag of the
// shown kind. Nothing is kept until the to-the-dungeon button commits the
// choice to the item stock and the local save.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/core/EnumNames.h"
#include "game/core/ScrollViewComponent.h"
#include "game/core/SortDropdownComponent.h"
#include "game/core/StateMachine.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/items/model/ItemListStruct.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemSortUtil.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The names are enough here because the members hold these types through raw pointers, Ref or
// unique_ptr. A source file that calls into them has to include their headers.
class DropdownComponent;
class EquipDetailComponent;
class ItemBagTabComponent;
class ItemSaleDetailComponent;
class ItemSortFrameComponent;
class ItemSortPUIBridge;
class ItemSortPUIFrameComponent;
class SkillDetailComponent;

class ItemSortUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemSortUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemSortUI";
    // Fixes the size of ItemFrames, so frame indexes run from 0 to 7.
    static constexpr int BagFrameCount = 8;
    using ItemListStruct = ::ItemListStruct;
    using Action = std::function<void()>;

    // The same five names appear in the name list below and in ROUTINE_METHODS, so a new state has
    // to be added in all three places and needs a routine of its own name.
    enum class State : int { Idle = 0, GetItemList = 1, MainUpdate = 2, Decide = 3, Cancel = 4 };
    CLASS_ENUM_NAMES(State, Idle, GetItemList, MainUpdate, Decide, Cancel)

    class ItemStruct {
    public:
        platform::Ref<ItemPanel> Panel;
        // A plain pointer that owns nothing and, unlike the Ref above, cannot be tested for a
        // destroyed object. The record must be dropped before the frame goes.
        ItemSortPUIFrameComponent* Frame = nullptr;
    };
    class BagStruct {
    public:
        platform::Ref<ItemPanel> Panel;
        ItemSortFrameComponent* Frame = nullptr;
    };

    // Passes the screen on once its row template has loaded too.
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemSortUIBridge> onComplete);
    // Has to be defined in the source file: the unique_ptr members point to types that are only
    // declared here, and deleting them needs the full definitions. A default written in this
    // header would not compile.
    ~ItemSortUIBridge() override;

    void Initialize(Action onDecide, Action onCancel, const GameEngine::SettingData& settingData);
    // Fetches the owned items, builds the lists and shows the equipment tab.
    platform::Routine Init();
    void OnDecideClick();

    // Hands out the live vector, not a copy, so a loop over it must not run code that adds or
    // removes entries.
    const std::vector<std::shared_ptr<ItemListStruct>>& GetBringList() const { return _listBrings; }
    int GetBringEquipCount() const;
    int GetBringSkillCount() const;
    int GetBringUseCount() const;
    void AddItem(ItemData::ItemType type, const std::shared_ptr<ItemData>& itemData, bool bring);
    void AddBring(const std::shared_ptr<ItemData>& itemData);

    // The tabs and the bag buttons (also bound to the layout's controls).
    void Equip();
    void Skill();
    void Item();
    void Bring();
    void Remove();
    void OnUse(ItemPanel* panel, std::shared_ptr<ItemData> item);
    void OnUseBring(ItemPanel* panel, std::shared_ptr<ItemData> item);
    void SortChange(const std::string& text);

    State CurrentState() const { return _stateMachine.Current(); }
    ItemSortUtil::TabType BagMode() const { return _bagMode; }
    const std::vector<std::shared_ptr<ItemListStruct>>& TabList(ItemSortUtil::TabType tab) const;
    const std::vector<ItemSortPUIBridge*>& Rows(ItemSortUtil::TabType tab) const;
    const std::vector<ItemStruct>& ShownSlots() const { return _listItems; }
    const std::vector<BagStruct>& BagSlots() const { return _listBags; }
    ItemSortFrameComponent* BagFrame(int index) const;
    // Comes from a Ref, so test it for null and fetch it again after a wait instead of keeping the
    // raw pointer.
    ItemPanel* SelectedItem() const { return _selectItem.get(); }
    ItemPanel* ActiveItem() const { return _activeItem.get(); }

    platform::Ref<platform::Text> DungeonName;
    std::array<platform::Ref<platform::Image>, 10> DungeonColor;
    platform::Ref<platform::RectTransform> ItemDetailFrame, SkillDetailFrame, EquipDetailFrame;
    // The three detail views belong to the screen through unique_ptr, while the frames above are
    // only Refs to layout objects.
    std::unique_ptr<ItemSaleDetailComponent> ItemDetail;
    std::unique_ptr<SkillDetailComponent> SkillDetail;
    std::unique_ptr<EquipDetailComponent> EquipDetail;
    platform::Ref<platform::Button> TwitterMiniBtn;
    std::unique_ptr<ItemBagTabComponent> ItemBagTab;
    std::unique_ptr<ScrollViewComponent> ScrollView;
    std::unique_ptr<SortDropdownComponent> SortDropdown;
    platform::Ref<platform::Text> ItemCount;
    platform::Ref<platform::Button> CarryBtn, ReturnBtn, SelectBtn, DungeonBtn;
    std::array<std::unique_ptr<ItemSortFrameComponent>, BagFrameCount> ItemFrames;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine Idle();
    platform::Routine GetItemList();
    platform::Routine MainUpdate();
    platform::Routine Decide();
    platform::Routine Cancel();
    ROUTINE_METHODS(ItemSortUIBridge, Idle, GetItemList, MainUpdate, Decide, Cancel)
    platform::Routine SetupPUI();

    // The twins of the three tabs, by tab.
    void SelectTab(ItemSortUtil::TabType tab);
    void ViewList(ItemSortUtil::TabType tab);
    void ViewBring(ItemSortUtil::TabType tab);
    void Review(ItemSortUtil::TabType tab);
    void ResetDetail(ItemSortUtil::TabType tab);
    void SortPUI(ItemSortUtil::TabType tab, ItemSortUtil::SortType sortType);
    void ViewDetail(ItemPanel* panel, const std::shared_ptr<ItemData>& item, platform::GameObject* lockIcon,
                    platform::GameObject* lockIcon2);
    void HideSelect();
    int GetBringCount(ItemSortUtil::TabType tab) const;
    // The optional leaves room for an item that fits none of the three tabs. Test the result
    // before using it to pick one of the per-tab lists.
    static std::optional<ItemSortUtil::TabType> TabOf(const ItemData* item);
    std::vector<std::shared_ptr<ItemListStruct>>& List(ItemSortUtil::TabType tab);
    std::vector<std::shared_ptr<ItemListStruct>>& Defaults(ItemSortUtil::TabType tab);
    std::vector<ItemSortPUIBridge*>& RowList(ItemSortUtil::TabType tab);

    Action _onDecide, _onCancel;
    StateMachine<State> _stateMachine{State::Idle};
    ItemSortUtil::TabType _bagMode = ItemSortUtil::TabType::Equip;
    // One vector each for equipment, skill pieces and use items. This array, _listDefaults and
    // _puiPanels share the same tab index, so another tab means widening all three together.
    std::array<std::vector<std::shared_ptr<ItemListStruct>>, 3> _lists;
    std::array<std::vector<std::shared_ptr<ItemListStruct>>, 3> _listDefaults;
    // One list for all kinds, unlike the per-tab arrays around it, so a limit for each kind has to
    // be checked with a count by kind and not with its size.
    std::vector<std::shared_ptr<ItemListStruct>> _listBrings;
    // Rows are not owned here; a row that is destroyed must also leave this list.
    std::array<std::vector<ItemSortPUIBridge*>, 3> _puiPanels;
    std::vector<ItemStruct> _listItems;
    std::vector<BagStruct> _listBags;
    platform::Ref<ItemPanel> _selectItem;
    platform::Ref<ItemPanel> _activeItem;
    float _scrollHeight = 0;
    std::shared_ptr<platform::Template> _dropdownTemplate;
    platform::Ref<DropdownComponent> _dropSort;
    // Shared ownership keeps the template alive as long as the screen, so rows can still be made
    // from it after loading is over.
    std::shared_ptr<platform::Template> _rowTemplate;
};

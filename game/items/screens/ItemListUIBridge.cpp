/*
 * Runs the item list screen with its equip, skill and item tabs. Instantiate loads the row
 * template and then the screen; Awake looks up the elements, SetupPUI places the pictures over
 * several frames, and Initialize connects the tab buttons. ShowTab switches the detail frame and
 * gets the visible slots from _lists into _listItems, which OnUse later searches for the tapped
 * panel. A new sort option goes through SortChange, which saves it, reorders the lists and shows
 * the tab again. Callbacks hold a reference to the screen and do nothing once it is gone.
 */
#include "game/items/screens/ItemListUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/DropdownComponent.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/SkillItem.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/ItemBagTabComponent.h"
#include "game/items/screens/ItemSaleDetailComponent.h"
#include "game/items/screens/ItemScreenParts.h"
#include "game/items/screens/SkillDetailComponent.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemListUIBridge, "ItemListUIBridge") {
    type.Base<CustomUIBridge>().Field("_dropdownTemplate", &ItemListUIBridge::_dropdownTemplate);
}

namespace {

constexpr const char* kPrefix = "SafeArea/ItemListUI/";
constexpr int kPicturesPerFrame = 15;

void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}

}  // namespace

ItemListUIBridge::~ItemListUIBridge() = default;

void ItemListUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemListUIBridge> onComplete) {
    ItemListPUIBridge::Load([onComplete](std::shared_ptr<platform::Template> row) {
        CustomResourceSystem::Instantiate<ItemListUIBridge>(PrefabPath, [onComplete, row](ItemListUIBridge* screen) {
            // A missing row template is passed on as null. It is set after the screen exists, so
            // SetupPUI, which hands it to the lists, must not run before this callback.
            if (screen != nullptr) screen->_rowTemplate = row;
            if (onComplete) onComplete(screen);
        });
    });
}

void ItemListUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string p = kPrefix;
    if (auto* back = UILayout::FindObject(ui, p + "BG")) back->AddComponent<FullScreenToleSize>();
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* t = UILayout::Find<platform::Text>(ui, p + path)) {
            MultiText::Add(t, bold);
            t->SetText(value);
        }
    };
    label("Text", true, MessageTextSystem::UI_Custom_ItemList());
    label("ItemCount/Text", false, MessageTextSystem::UI_Possession());
    ItemCount = UILayout::Find<platform::Text>(ui, p + "ItemCount/CountText");
    BoldText::Add(ItemCount.get());
    SortDropdown = std::make_unique<SortDropdownComponent>(ui, p + "Sort/");
    ScrollView = ScrollViewComponent::FromScrollSet(ui, p);
    // Remembers the content height of the untouched layout, because ShowTab overwrites it through
    // SetContentHeight and passes this value to the lists each time.
    if (ScrollView->Content) _scrollHeight = ScrollView->Content->SizeDelta().y;
    ItemDetailFrame = UILayout::FindRect(ui, p + "Detail/ItemDetail");
    SkillDetailFrame = UILayout::FindRect(ui, p + "Detail/PieceDetail");
    EquipDetailFrame = UILayout::FindRect(ui, p + "Detail/EquipDetail");
    ItemDetail = std::make_unique<ItemSaleDetailComponent>(ui, p + "Detail/ItemDetail/");
    SkillDetail = std::make_unique<SkillDetailComponent>(ui, p + "Detail/PieceDetail/", true, std::nullopt);
    EquipDetail = std::make_unique<EquipDetailComponent>(ui, p + "Detail/EquipDetail/", true, std::nullopt);
    ItemBagTab = std::make_unique<ItemBagTabComponent>(ui, p + "Tab/");
    platform::Ref<ItemListUIBridge> self(this);
    // Needs the SortDropdown object created above. The chosen option reaches SortChange as its
    // displayed text.
    _dropSort = ItemScreenParts::SortDropdown(ui, p, _dropdownTemplate, *SortDropdown, [self](const std::string& option) {
        if (self) self->SortChange(option);
    });
}

platform::Routine ItemListUIBridge::SetupPUI() {
    _lists.SortSaved();
    platform::Ref<ItemListUIBridge> self(this);
    ItemPanel::OnUse onUse = [self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
        if (self) self->OnUse(panel, std::move(item));
    };
    for (TabType tab : ItemTabLists<ItemListPUIBridge>::Tabs) {
        // The screen may be destroyed while the routine waits for a frame, so self is checked
        // before each use of _lists.
        for (size_t c = 0; self && c < _lists.List(tab).size(); ++c) {
            platform::GameObject* content = ScrollView->Content ? ScrollView->Content->gameObject() : nullptr;
            if (!_lists.Place(tab, c, content, ScrollView->Viewport.get(), _rowTemplate, onUse)) co_return;
            // Spreads the work over frames. The count starts again with each tab: a tab of 20
            // items waits after its 15th, places the other five, and the next tab goes on in the
            // same frame.
            if ((c + 1) % kPicturesPerFrame == 0) co_yield nullptr;
        }
    }
    co_yield nullptr;
    // Checked again, since the screen can also go during the frame just waited for.
    if (self) _lists.HideAll();
}

void ItemListUIBridge::Initialize() {
    platform::Ref<ItemListUIBridge> self(this);
    // Turns a member function into a tab button handler that does nothing once the screen is gone.
    auto on = [self](void (ItemListUIBridge::*tab)()) {
        return [self, tab] {
            if (self) (self.get()->*tab)();
        };
    };
    ItemBagTab->SetEvents(on(&ItemListUIBridge::OnEquip), on(&ItemListUIBridge::OnSkill), on(&ItemListUIBridge::OnItem));
}

void ItemListUIBridge::ShowTab(TabType tab) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    // Must be set before SetOption, because a changed option calls SortChange, which saves the
    // sort under _tabType and shows that tab.
    _tabType = tab;
    // A different option re-sorts and shows this tab again inside the call.
    if (_dropSort) _dropSort->SetOption(static_cast<int>(ItemTabLists<ItemListPUIBridge>::SavedSort(tab)));
    ItemDetail->Reset();
    SkillDetail->Reset();
    EquipDetail->Reset();
    Show(EquipDetailFrame, tab == TabType::Equip);
    Show(SkillDetailFrame, tab == TabType::Skill);
    Show(ItemDetailFrame, tab == TabType::Item);
    // Fills _listItems with the slots of this tab and returns the content height, so it has to
    // come before the loop and SetContentHeight below.
    const float height = _lists.Show(tab, _listItems, _scrollHeight, 10);
    // The details were just cleared, so no slot may still look selected.
    for (const ItemStruct& slot : _listItems) Show(slot.Frame->Select, false);
    ScrollView->SetContentHeight(height);
}

void ItemListUIBridge::SortChange(const std::string& type) {
    std::optional<ItemSortUtil::SortType> sort;
    // The option is recognised by its text in the current language. Text that matches none of the
    // three leaves the sort unset: nothing is saved or reordered, and the tab is just shown again.
    if (type == MessageTextSystem::UI_SortGet()) sort = ItemSortUtil::SortType::Get;
    if (type == MessageTextSystem::UI_SortType()) sort = ItemSortUtil::SortType::Type;
    if (type == MessageTextSystem::UI_SortStrong()) sort = ItemSortUtil::SortType::Strong;
    if (sort) {
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->SaveSortType(_tabType, *sort);
        SortPUI(*sort);
    }
    ShowTab(_tabType);
}

void ItemListUIBridge::SortPUI(ItemSortUtil::SortType sortType) {
    // Reorders all three tabs, though SortChange saves the choice for the open tab only. On a
    // switch, ShowTab sets the dropdown to the other tab's saved sort, and a different option
    // sorts again.
    _lists.SortPUI({TabType::Equip, TabType::Skill, TabType::Item}, sortType);
}

void ItemListUIBridge::OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData) {
    // ItemDetailUIBridge turns this switch off while its window is loading or open, so taps on the
    // list are ignored during that time.
    if (!CustomItemPanel::ViewDetail || !itemData) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySelectSe();
    // The picture in the detail frame belongs to the previous selection and is replaced by the one
    // made below.
    if (_activeItem) platform::Object::Destroy(_activeItem->gameObject());
    _activeItem.Reset();
    platform::GameObject* lockIcon = nullptr;
    for (const ItemStruct& slot : _listItems) {
        const bool tapped = slot.Panel.get() == itemPanel;
        // Runs for every slot, so marking the tapped one also clears the earlier mark.
        Show(slot.Frame->Select, tapped);
        // The lock icon of the tapped slot goes to the equip or skill detail. It stays null when
        // the slot has none or the panel is not in the shown list.
        if (tapped && slot.Frame->LockIcon) lockIcon = slot.Frame->LockIcon->gameObject();
    }
    // The panels' lock callback has nothing to do here.
    if (dynamic_cast<EquipItem*>(itemData.get()) != nullptr) {
        _activeItem = ItemScreenParts::DetailPicture(EquipDetail->ItemFrame.get(), itemPanel, itemData);
        EquipDetail->SetItemData(itemData, lockIcon, nullptr);
    } else if (dynamic_cast<SkillItem*>(itemData.get()) != nullptr) {
        _activeItem = ItemScreenParts::DetailPicture(SkillDetail->ItemFrame.get(), itemPanel, itemData);
        SkillDetail->SetItemData(itemData, lockIcon, nullptr);
    } else {
        // Whatever is neither equipment nor a skill lands here, in the detail that takes no lock
        // icon.
        _activeItem = ItemScreenParts::DetailPicture(ItemDetail->ItemFrame.get(), itemPanel, itemData);
        ItemDetail->SetItemData(itemData);
    }
}

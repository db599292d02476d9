/*
 * Runs the sale screen as one selection shared by three tabs of item pictures. Instantiate and
 * Awake create and bind the layout, Initialize connects the decision callback, and SetupPUI places
 * pictures for the lists filled through AddItem; a tab is then opened through ShowTab. A tap goes
 * to OnUse, which changes _selectItems, and SelectionView redraws the badges and the stone preview
 * from it. Sale opens the confirmation, whose confirm calls the decision callback; the caller then
 * ends with DestroySalePopup or CloseSalePopup. _busy and PopupOpen hold back input while a sale
 * or its popup is in progress.
 */
#include "game/items/screens/ItemSaleUIBridge.h"

#include <algorithm>

#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/ColorRGB.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/ItemBagTabComponent.h"
#include "game/items/screens/ItemSaleDetailComponent.h"
#include "game/items/screens/ItemSalePopupUIBridge.h"
#include "game/items/screens/ItemScreenParts.h"
#include "game/items/screens/SkillDetailComponent.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemSaleUIBridge, "ItemSaleUIBridge") {
    type.Base<CustomUIBridge>().Field("_dropdownTemplate", &ItemSaleUIBridge::_dropdownTemplate);
}

namespace {

constexpr const char* kPrefix = "SafeArea/ItemSaleUI/";
constexpr int kPicturesPerFrame = 15;
using Tabs = ItemTabLists<ItemSalePUIBridge>;

void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}

void Write(const platform::Ref<platform::Text>& text, int value) {
    if (text) text->SetText(std::to_string(value));
}

void Sound(void (SoundManager::*play)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*play)();
}

}  // namespace

// Defaulted here and not in the header, where the detail and tab components are only
// forward-declared: unique_ptr needs their complete types to delete them.
ItemSaleUIBridge::~ItemSaleUIBridge() = default;

void ItemSaleUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemSaleUIBridge> onComplete) {
    // The row template is loaded before the screen and stored before onComplete runs, so the
    // caller can start SetupPUI from there. onComplete receives null when the screen could not be
    // created.
    ItemSalePUIBridge::Load([onComplete](std::shared_ptr<platform::Template> row) {
        CustomResourceSystem::Instantiate<ItemSaleUIBridge>(PrefabPath, [onComplete, row](ItemSaleUIBridge* screen) {
            if (screen != nullptr) screen->_rowTemplate = row;
            if (onComplete) onComplete(screen);
        });
    });
}

void ItemSaleUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string p = kPrefix;
    if (auto* back = UILayout::FindObject(ui, p + "BG")) back->AddComponent<FullScreenToleSize>();
    auto text = [&](const std::string& path) { return UILayout::Find<platform::Text>(ui, p + path); };
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* t = text(path)) {
            MultiText::Add(t, bold);
            t->SetText(value);
        }
    };
    label("Text", true, MessageTextSystem::UI_Custom_SaleItem());
    label("ItemCount/Text", false, MessageTextSystem::UI_Possession());
    label("TotalPanel/Text", false, MessageTextSystem::UI_GetStone());
    GetStoneR = text("TotalPanel/R/Text");
    GetStoneG = text("TotalPanel/G/Text");
    GetStoneB = text("TotalPanel/B/Text");
    GetStone7 = text("TotalPanel/7/Text");
    for (const auto& stone : {GetStoneR, GetStoneG, GetStoneB, GetStone7}) {
        BoldText::Add(stone.get());
        Write(stone, 0);
    }
    ResetBtn = UILayout::Find<platform::Button>(ui, p + "TotalPanel/FalseButton");
    label("TotalPanel/FalseButton/Text", true, MessageTextSystem::UI_Reset());
    SaleBtn = UILayout::Find<platform::Button>(ui, p + "TotalPanel/TrueButton");
    label("TotalPanel/TrueButton/Text", true, MessageTextSystem::UI_Sale());
    CloseBtn = UILayout::Find<platform::Button>(ui, p + "CloseButton");
    ItemCount = text("ItemCount/CountText");
    BoldText::Add(ItemCount.get());
    ScrollView = ScrollViewComponent::FromScrollSet(ui, p);
    // Read before a tab is shown: ShowTab later changes the content height and needs this original
    // value as an input each time.
    if (ScrollView->Content) _scrollHeight = ScrollView->Content->SizeDelta().y;
    ItemDetailFrame = UILayout::FindRect(ui, p + "Detail/ItemDetail");
    SkillDetailFrame = UILayout::FindRect(ui, p + "Detail/PieceDetail");
    EquipDetailFrame = UILayout::FindRect(ui, p + "Detail/EquipDetail");
    ItemDetail = std::make_unique<ItemSaleDetailComponent>(ui, p + "Detail/ItemDetail/");
    SkillDetail = std::make_unique<SkillDetailComponent>(ui, p + "Detail/PieceDetail/", true, std::nullopt);
    EquipDetail = std::make_unique<EquipDetailComponent>(ui, p + "Detail/EquipDetail/", true, std::nullopt);
    ItemBagTab = std::make_unique<ItemBagTabComponent>(ui, p + "Tab/");
    SortDropdown = std::make_unique<SortDropdownComponent>(ui, p + "Sort/");
    // Listeners hold a Ref and test it because they can run after the screen has been destroyed; a
    // plain this would then dangle.
    platform::Ref<ItemSaleUIBridge> self(this);
    if (SaleBtn) SaleBtn->onClick.AddListener([self] {
        if (self) self->Sale();
    });
    _dropSort = ItemScreenParts::SortDropdown(ui, p, _dropdownTemplate, *SortDropdown, [self](const std::string& option) {
        if (self) self->SortChange(option);
    });
}

// Call once, after Awake: every call adds another reset listener. The sale button starts disabled
// because nothing is selected yet.
void ItemSaleUIBridge::Initialize(Action onDecide) {
    if (SaleBtn) SaleBtn->SetInteractable(false);
    platform::Ref<ItemSaleUIBridge> self(this);
    if (ResetBtn) ResetBtn->onClick.AddListener([self] {
        if (self) self->ResetSelection();
    });
    auto on = [self](void (ItemSaleUIBridge::*tab)()) {
        return [self, tab] {
            if (self) (self.get()->*tab)();
        };
    };
    _onDecide = std::move(onDecide);
    ItemBagTab->SetEvents(on(&ItemSaleUIBridge::OnEquip), on(&ItemSaleUIBridge::OnSkill), on(&ItemSaleUIBridge::OnItem));
}

// Builds the pictures of all tabs up front, then hides them until ShowTab opens one. The lists
// must be filled and _rowTemplate set first, since each placement uses them.
platform::Routine ItemSaleUIBridge::SetupPUI() {
    _lists.SortSaved();
    platform::Ref<ItemSaleUIBridge> self(this);
    ItemPanel::OnUse onUse = [self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
        if (self) self->OnUse(panel, std::move(item));
    };
    for (TabType tab : Tabs::Tabs) {
        // self is tested before _lists is read, on every pass, because the screen may have been
        // destroyed while the routine was suspended.
        for (size_t c = 0; self && c < _lists.List(tab).size(); ++c) {
            platform::GameObject* content = ScrollView->Content ? ScrollView->Content->gameObject() : nullptr;
            if (!_lists.Place(tab, c, content, ScrollView->Viewport.get(), _rowTemplate, onUse)) co_return;
            // With 15 per step, c = 14 and c = 29 yield, so a tab of 40 items pauses twice; the
            // count starts again for each tab.
            if ((c + 1) % kPicturesPerFrame == 0) co_yield nullptr;
        }
    }
    co_yield nullptr;
    if (self) _lists.HideAll();
}

void ItemSaleUIBridge::ShowTab(TabType tab) {
    if (_busy) return;
    Sound(&SoundManager::PlayButtonSe);
    // Set before SetOption, because a changed option calls SortChange, which works on _tabType.
    _tabType = tab;
    // A different option re-sorts and opens this tab again inside the call.
    if (_dropSort) _dropSort->SetOption(static_cast<int>(Tabs::SavedSort(tab)));
    _sortType = Tabs::SavedSort(tab);
    ItemDetail->Reset();
    SkillDetail->Reset();
    EquipDetail->Reset();
    Show(EquipDetailFrame, tab == TabType::Equip);
    Show(SkillDetailFrame, tab == TabType::Skill);
    Show(ItemDetailFrame, tab == TabType::Item);
    // Show refills _listItems with the slots of this tab, so SelectionView has to come after it to
    // put back the marks of items selected earlier.
    ScrollView->SetContentHeight(_lists.Show(tab, _listItems, _scrollHeight, 10));
    SelectionView();
}

// Options are recognised by their displayed text, the same strings SortDropdown adds. An unknown
// text saves and sorts nothing but still reopens the tab.
void ItemSaleUIBridge::SortChange(const std::string& option) {
    if (_busy) return;
    std::optional<ItemSortUtil::SortType> sort;
    if (option == MessageTextSystem::UI_SortGet()) sort = ItemSortUtil::SortType::Get;
    if (option == MessageTextSystem::UI_SortType()) sort = ItemSortUtil::SortType::Type;
    if (option == MessageTextSystem::UI_SortStrong()) sort = ItemSortUtil::SortType::Strong;
    if (sort) {
        // Saved before ShowTab runs, which reads the saved sort back and would otherwise return
        // the drop-down to the previous option.
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->SaveSortType(_tabType, *sort);
        SortPUI(_tabType, *sort);
    }
    ShowTab(_tabType);
}

void ItemSaleUIBridge::SortPUI(TabType tab, ItemSortUtil::SortType sort) {
    _sortType = sort;
    _lists.SortPUI({tab}, sort);
}

// Numbers follow the vector's order, so after the second of 1, 2, 3 is removed the former 3
// becomes 2 and no gap is left.
void ItemSaleUIBridge::Renumber() {
    int n = 0;
    for (SelectStruct& entry : _selectItems) entry.SelectNo = ++n;
}

void ItemSaleUIBridge::UpdateSaleButton() {
    if (SaleBtn) SaleBtn->SetInteractable(!_busy && !_selectItems.empty());
}

// Toggles the tapped item in the selection and shows it in the detail panel of its type. A tap on
// a locked item, or on a new one when the selection is full, still updates the detail panel.
void ItemSaleUIBridge::OnUse(ItemPanel* panel, std::shared_ptr<ItemData> item) {
    if (!CustomItemPanel::ViewDetail || PopupOpen() || _busy || !item) return;
    Sound(&SoundManager::PlaySelectSe);
    // The detail frames share one active picture, so the old one goes before a new one is made,
    // whichever panel it was in.
    if (_activeItem) platform::Object::Destroy(_activeItem->gameObject());
    _activeItem.Reset();
    auto entry = std::find_if(_selectItems.rbegin(), _selectItems.rend(),
                              [&](const SelectStruct& e) { return e.ItemData == item; });
    if (!item->LockFlg()) {
        if (entry != _selectItems.rend()) {
            // erase needs a forward iterator, and base() of a reverse iterator points one element
            // further on: for the entry at index 1, entry.base() is index 2 and
            // std::next(entry).base() is index 1.
            _selectItems.erase(std::next(entry).base());
            Renumber();
        } else if (static_cast<int>(_selectItems.size()) < _maxSaleCount) {
            _selectItems.push_back({item, static_cast<int>(_selectItems.size()) + 1});
        }
    }
    UpdateSaleButton();
    // The lock badge of the tapped slot goes to the detail panel along with onLock, so a lock
    // change made there can reach the list; it stays null when the panel is not among the shown
    // slots.
    platform::GameObject* lockIcon = nullptr;
    for (const ItemStruct& slot : _listItems)
        if (slot.Panel.get() == panel && slot.Frame->LockIcon) lockIcon = slot.Frame->LockIcon->gameObject();
    platform::Ref<ItemSaleUIBridge> self(this);
    auto onLock = [self](bool lockFlg, std::shared_ptr<ItemData> locked) {
        if (self) self->OnLockClick(lockFlg, locked);
    };
    if (dynamic_cast<EquipItem*>(item.get()) != nullptr) {
        _activeItem = ItemScreenParts::DetailPicture(EquipDetail->ItemFrame.get(), panel, item);
        EquipDetail->SetItemData(item, lockIcon, onLock);
    } else if (dynamic_cast<SkillItem*>(item.get()) != nullptr) {
        _activeItem = ItemScreenParts::DetailPicture(SkillDetail->ItemFrame.get(), panel, item);
        SkillDetail->SetItemData(item, lockIcon, onLock);
    } else {
        _activeItem = ItemScreenParts::DetailPicture(ItemDetail->ItemFrame.get(), panel, item);
        ItemDetail->SetItemData(item);
    }
    SelectionView();
}

// Only locking matters to the selection, since a locked item may not be part of a sale; unlocking
// does not select it again.
void ItemSaleUIBridge::OnLockClick(bool lockFlg, const std::shared_ptr<ItemData>& item) {
    if (!lockFlg) return;
    std::erase_if(_selectItems, [&](const SelectStruct& e) { return e.ItemData == item; });
    Renumber();
    UpdateSaleButton();
    SelectionView();
}

void ItemSaleUIBridge::SelectionView() {
    for (const ItemStruct& slot : _listItems) {
        const ItemData* shown = slot.Panel ? slot.Panel->ItemData.get() : nullptr;
        auto entry = std::find_if(_selectItems.rbegin(), _selectItems.rend(),
                                  [&](const SelectStruct& e) { return shown != nullptr && e.ItemData.get() == shown; });
        const bool selected = entry != _selectItems.rend();
        Show(slot.Frame->Select, selected);
        if (slot.Frame->SelectCountText) slot.Frame->SelectCountText->SetText(std::to_string(selected ? entry->SelectNo : 0));
    }
    const SaleSystem::ColorStone total = CalcSaleStone(_selectItems);
    Write(GetStoneR, total.R);
    Write(GetStoneG, total.G);
    Write(GetStoneB, total.B);
    Write(GetStone7, total.Vezudov);
}

// Sums the simulated yield of each entry by item class. It reads nothing from the screen, so the
// preview and the popup get the same totals for the same selection.
SaleSystem::ColorStone ItemSaleUIBridge::CalcSaleStone(const std::vector<SelectStruct>& selection) {
    SaleSystem::ColorStone total;
    for (const SelectStruct& entry : selection) {
        const ItemData* item = entry.ItemData.get();
        SaleSystem::ColorStone stone;
        if (dynamic_cast<const EquipItem*>(item) != nullptr) {
            const ColorRGB& c = item->ViewColor();
            // The level is passed one higher than Strong(), so an item with Strong() of 0 counts
            // as 1.
            stone = SaleSystem::SaleItemSimulate(ServerDefine::ItemSubCategoryId::Equip, c.GetR(), c.GetG(), c.GetB(),
                                                 item->Strong() + 1);
        } else if (auto* skill = dynamic_cast<const SkillItem*>(item)) {
            const ColorRGB c = skill->BattleColor().value_or(ColorRGB{0, 0, 0});
            stone = SaleSystem::SaleItemSimulate(ServerDefine::ItemSubCategoryId::Skill, c.GetR(), c.GetG(), c.GetB(),
                                                 item->Strong() + 1);
        } else if (dynamic_cast<const UseItem*>(item) != nullptr) {
            stone = SaleSystem::SaleItemSimulate(ServerDefine::ItemSubCategoryId::Use, 0, 0, 0, 0);
        }
        total.R += stone.R;
        total.G += stone.G;
        total.B += stone.B;
        total.Vezudov += stone.Vezudov;
    }
    return total;
}

void ItemSaleUIBridge::ResetSelection() {
    if (_busy) return;
    Sound(&SoundManager::PlayCancelSe);
    _selectItems.clear();
    UpdateSaleButton();
    SelectionView();
}

// The popup arrives through a callback, so _popupPending blocks a second tap until then.
void ItemSaleUIBridge::Sale() {
    if (_busy || PopupOpen() || _selectItems.empty()) return;
    Sound(&SoundManager::PlayButtonSe);
    _popupPending = true;
    platform::Ref<ItemSaleUIBridge> self(this);
    ItemSalePopupUIBridge::Instantiate([self](ItemSalePopupUIBridge* popup) {
        // The screen was destroyed during loading, so no one is left to close the popup and it is
        // destroyed here.
        if (!self) {
            if (popup != nullptr) platform::Object::Destroy(popup->gameObject());
            return;
        }
        ItemSaleUIBridge& screen = *self.get();
        screen._popupPending = false;
        screen._popupUI = popup;
        if (popup == nullptr) return;
        std::vector<std::shared_ptr<ItemData>> items;
        for (const SelectStruct& entry : screen._selectItems) items.push_back(entry.ItemData);
        const SaleSystem::ColorStone total = CalcSaleStone(screen._selectItems);
        popup->SetSelectItem(items, total.R, total.G, total.B, total.Vezudov);
        if (popup->DecideBtn) popup->DecideBtn->onClick.AddListener([self] {
            if (self) self->SaleDecide();
        });
        if (popup->CloseBtn) popup->CloseBtn->onClick.AddListener([self] {
            if (self) self->SaleCancel();
        });
    });
}

void ItemSaleUIBridge::SaleDecide() {
    if (_busy || !_popupUI) return;
    Sound(&SoundManager::PlayOkSe);
    // Runs a copy, so the callable stays alive even if the callback destroys the screen or
    // replaces _onDecide.
    if (Action decide = _onDecide) decide();
}

void ItemSaleUIBridge::SaleCancel() {
    if (_busy) return;
    Sound(&SoundManager::PlayCancelSe);
    CloseSalePopup();
}

void ItemSaleUIBridge::CloseSalePopup() {
    if (_popupUI) platform::Object::Destroy(_popupUI->gameObject());
    _popupUI.Reset();
}

// _busy is set first because UpdateSaleButton reads it; the sale button cannot simply follow busy,
// as it must stay disabled while the selection is empty.
void ItemSaleUIBridge::SetBusy(bool busy) {
    _busy = busy;
    for (const auto& button : {ResetBtn, CloseBtn})
        if (button) button->SetInteractable(!busy);
    UpdateSaleButton();
    if (_popupUI)
        for (platform::Button* button : {_popupUI->DecideBtn.get(), _popupUI->CloseBtn.get()})
            if (button) button->SetInteractable(!busy);
}

// Must run while _selectItems still holds the sold items, since the removal is matched against it;
// ResetSelection empties it only later.
void ItemSaleUIBridge::DestroySalePopup() {
    for (TabType tab : Tabs::Tabs) {
        std::vector<std::shared_ptr<ItemData>> sold;
        // Collected first, because removing from the list while looping over it would invalidate
        // the loop.
        for (const auto& item : _lists.List(tab))
            if (std::any_of(_selectItems.begin(), _selectItems.end(), [&](const SelectStruct& e) { return e.ItemData == item; }))
                sold.push_back(item);
        for (const auto& item : sold) _lists.Remove(tab, item);
    }
    if (_activeItem) platform::Object::Destroy(_activeItem->gameObject());
    _activeItem.Reset();
    // ShowTab and ResetSelection return at once while _busy is set, so it is lowered for them and
    // put back afterwards.
    const bool busy = _busy;
    _busy = false;
    SortPUI(_tabType, _sortType);
    ShowTab(_tabType);
    ResetSelection();
    _busy = busy;
    CloseSalePopup();
}

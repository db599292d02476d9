/*
 * Runs the choice popup from its item list to the picked icon. The scene fills the list with
 * AddItem, and View sorts it by the saved order and has List build the rows. A tapped icon comes
 * back through OnUse, which fills the detail panel, writes the stone costs if a filter item is
 * set, and settles whether the decide button works. OnDecide and OnCancel hide the popup before
 * they call the scene, which reads the pick from GetSelectItem. A filter item that is not null
 * marks the choice as one for material.
 */
#include "game/items/screens/EnhancePopupUIBridge.h"

#include <algorithm>

#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SystemFactor.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/StrongSystem.h"
#include "game/items/screens/EnhanceCost.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/ItemLabels.h"
#include "game/items/screens/ItemScreenParts.h"
#include "game/items/screens/ItemTabLists.h"
#include "game/items/screens/SkillDetailComponent.h"
#include "game/online/NetworkSystem.h"
#include "platform/ui/UILayout.h"

namespace {


void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}

}  // namespace

PLATFORM_REGISTER_COMPONENT(EnhanceEquipPopupUIBridge, "EnhanceEquipPopupUIBridge") {
    using T = std::shared_ptr<platform::Template> EnhanceEquipPopupUIBridge::*;
    // Naming an inherited member through the derived class still gives a pointer to a member of
    // EnhancePopupUIBridge, so the cast turns it into the type of the registered class. The field
    // is private, and the friend declaration in the base class opens it.
    type.Base<CustomUIBridge>().Field("_dropdownTemplate",
                                      static_cast<T>(&EnhanceEquipPopupUIBridge::_dropdownTemplate));
}

PLATFORM_REGISTER_COMPONENT(EnhancePiecePopupUIBridge, "EnhancePiecePopupUIBridge") {
    using T = std::shared_ptr<platform::Template> EnhancePiecePopupUIBridge::*;
    type.Base<CustomUIBridge>().Field("_dropdownTemplate",
                                      static_cast<T>(&EnhancePiecePopupUIBridge::_dropdownTemplate));
}

// Defined here because deleting _detail needs the full ColorDetailComponent, which the header only
// declares.
EnhancePopupUIBridge::~EnhancePopupUIBridge() = default;

EnhancePopupUIBridge::Kind EnhanceEquipPopupUIBridge::GetKind() const {
    return {"SafeArea/EEquipPopUI/", ItemData::ItemType::Equip, ItemSortUtil::TabType::Equip,
            MessageTextSystem::UI_Custom_EnhanceEquipText()};
}

std::unique_ptr<ColorDetailComponent> EnhanceEquipPopupUIBridge::MakeDetail(platform::GameObject* ui,
                                                                            const std::string& tag) const {
    return std::make_unique<EquipDetailComponent>(ui, tag + "EquipDetail/", true, std::nullopt);
}

EnhancePopupUIBridge::Kind EnhancePiecePopupUIBridge::GetKind() const {
    return {"SafeArea/EPiecePopUI/", ItemData::ItemType::Skill, ItemSortUtil::TabType::Skill,
            MessageTextSystem::UI_Custom_EnhanceSkillText()};
}

std::unique_ptr<ColorDetailComponent> EnhancePiecePopupUIBridge::MakeDetail(platform::GameObject* ui,
                                                                            const std::string& tag) const {
    return std::make_unique<SkillDetailComponent>(ui, tag + "PieceDetail/", true, std::nullopt);
}

void EnhancePopupUIBridge::Awake() {
    using platform::UILayout;
    // Qualified because Setup(bool) in this class hides the base method of the same name.
    CustomUIBridge::Setup();
    platform::GameObject* ui = UI();
    const Kind kind = GetKind();
    const std::string p = kind.Prefix;
    ScrollView = ScrollViewComponent::FromScrollSet(ui, p);
    if (auto* back = UILayout::FindObject(ui, p + "Black50BG")) back->AddComponent<FullScreenToleSize>();
    auto text = [&](const std::string& path) { return UILayout::Find<platform::Text>(ui, p + path); };
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* t = text(path)) {
            MultiText::Add(t, bold);
            t->SetText(value);
        }
    };
    label("TotalPanel/Text", false, MessageTextSystem::UI_UseStone());
    label("ItemCount/Text", false, MessageTextSystem::UI_Possession());
    label("Comment/Text", false, kind.Comment);
    UseStoneR = text("TotalPanel/R/Text");
    UseStoneG = text("TotalPanel/G/Text");
    UseStoneB = text("TotalPanel/B/Text");
    UseStone7 = text("TotalPanel/7/Text");
    for (const auto& t : {UseStoneR, UseStoneG, UseStoneB, UseStone7}) BoldText::Add(t.get());
    DecideBtn = UILayout::Find<platform::Button>(ui, p + "TotalPanel/TrueButton");
    BoldText::Add(text("TotalPanel/TrueButton/Text"));
    CloseBtn = UILayout::Find<platform::Button>(ui, p + "CloseButton");
    ItemCount = text("ItemCount/CountText");
    BoldText::Add(ItemCount.get());
    // Must exist before the ItemScreenParts::SortDropdown call below, which dereferences it.
    SortDropdown = std::make_unique<SortDropdownComponent>(ui, p + "Sort/");
    _detail = MakeDetail(ui, p);
    // The listeners hold a Ref and test it, so a click or a sort change that arrives after the
    // popup is gone does nothing.
    platform::Ref<EnhancePopupUIBridge> self(this);
    if (DecideBtn) DecideBtn->onClick.AddListener([self] {
        if (self) self->OnDecide();
    });
    if (CloseBtn) CloseBtn->onClick.AddListener([self] {
        if (self) self->OnCancel();
    });
    _dropDown = ItemScreenParts::SortDropdown(ui, p, _dropdownTemplate, *SortDropdown, [self](const std::string& option) {
        if (self) self->SortChange(option);
    });
}

void EnhancePopupUIBridge::Initialize(Action onDecide, Action onCancel) {
    _onDecide = std::move(onDecide);
    _onCancel = std::move(onCancel);
}

void EnhancePopupUIBridge::SetShown(bool shown) {
    if (UI() != nullptr) UI()->SetActive(shown);
}

bool EnhancePopupUIBridge::IsShown() const { return _ui && _ui->ActiveSelf(); }

// Dashes mean that no material cost has been worked out yet; OnUse replaces those for R, G and B.
void EnhancePopupUIBridge::ClearCosts() {
    for (const auto& t : {UseStoneR, UseStoneG, UseStoneB, UseStone7})
        if (t) t->SetText("-");
}

// ActiveItemCount 37 and MaxItemCount 100 give "37/100". The caller sets both fields, so they must
// be right before Setup or View writes them.
void EnhancePopupUIBridge::WriteCount() {
    if (ItemCount) ItemCount->SetText(std::to_string(ActiveItemCount) + "/" + std::to_string(MaxItemCount));
}

// Opens the popup in its blank state, with decide off until a tap. The rows are not touched; View
// builds those.
void EnhancePopupUIBridge::Setup(bool material) {
    _material = material;
    SetShown(true);
    _detail->Reset();
    if (DecideBtn) DecideBtn->SetInteractable(false);
    ClearCosts();
    WriteCount();
}

// Shows the list afresh: null lists targets, an item lists the other copies of it as material. The
// earlier tap is forgotten, so decide stays off until OnUse accepts a new one.
void EnhancePopupUIBridge::View(std::shared_ptr<ItemData> filterItemData) {
    const ItemSortUtil::TabType tab = GetKind().Tab;
    const ItemSortUtil::SortType sort = ItemTabLists<EnhancePopupPUIBridge>::SavedSort(tab);
    ItemSortUtil::Sort(sort, _listEquips, _listEquipDefaults);
    // A different option re-enters View through SortChange; that listing is the one kept.
    _filterItemData = filterItemData;
    // SortChange calls View with _filterItemData, so the filter has to be stored before this line.
    // Otherwise the inner run would list by the previous filter.
    if (_dropDown) _dropDown->SetOption(static_cast<int>(sort));
    if (_activeItem) platform::Object::Destroy(_activeItem->gameObject());
    _activeItem.Reset();
    _filterItemData = std::move(filterItemData);
    _detail->Reset();
    if (DecideBtn) DecideBtn->SetInteractable(false);
    ClearCosts();
    WriteCount();
    _selectItem.Reset();
    SetShown(true);
    List(_filterItemData != nullptr);
}

// Rebuilds the rows from _listEquips. The slot records are cleared along with the rows, since each
// keeps a bare pointer to a frame. Only listed items advance the counter, so skipped ones leave no
// gaps: with five slots a row, 7 listed items fill one row and two slots of the next.
void EnhancePopupUIBridge::List(bool material) {
    for (EnhancePopupPUIBridge* row : _listPUIs) row->Destroy();
    _listPUIs.clear();
    ScrollView->ClearContent();
    _listItems.clear();
    platform::GameObject* content = ScrollView->Content ? ScrollView->Content->gameObject() : nullptr;
    platform::RectTransform* viewport = ScrollView->Viewport.get();
    platform::Ref<EnhancePopupUIBridge> self(this);
    ItemPanel::OnUse onUse = [self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
        if (self) self->OnUse(panel, std::move(item));
    };
    float total = 0;
    int counter = 0;
    for (const auto& item : _listEquips) {
        if (!item->IsViewColor()) continue;
        // Material must share the target's SystemName but be another copy. With copies of MultiId
        // 1, 2 and 3 and copy 2 as the target, 1 and 3 are listed.
        if (material && _filterItemData &&
            (item->SystemName() != _filterItemData->SystemName() || item->MultiId() == _filterItemData->MultiId()))
            continue;
        // A row is made only when its first slot is needed, so a count of exactly 10 gives two
        // rows and no empty third.
        if (counter % EnhancePopupPUIBridge::SlotCount == 0) {
            EnhancePopupPUIBridge* row =
                content != nullptr ? EnhancePopupPUIBridge::Instantiate(content, _rowTemplate, viewport) : nullptr;
            // Without a row there is no frame to fill, so the listing ends with what it has.
            if (row == nullptr) break;
            row->SetPosition(platform::Vector2{0, -row->GetHeight() * static_cast<float>(_listPUIs.size())});
            total += row->GetHeight();
            _listPUIs.push_back(row);
        }
        EnhancePopupPUIBridge* row = _listPUIs.back();
        const int slot = counter % EnhancePopupPUIBridge::SlotCount;
        ItemPanel* icon = row->SetItemData(slot, item, viewport, onUse);
        _listItems.push_back({icon, row->FrameAt(slot)});
        // Darkens targets already at the top level. They can still be tapped and viewed, but OnUse
        // keeps decide off for them.
        if (!material && item->Strong() >= SystemFactor::StrongMax && row->FrameAt(slot)->Background)
            row->FrameAt(slot)->Background->color = platform::Color(0.2f, 0.2f, 0.2f, 1);
        ++counter;
    }
    const float present = ScrollView->Content ? ScrollView->Content->SizeDelta().y : 0;
    // The content keeps at least its present height. The shift below then moves the rows from a
    // start at zero to positions spread around the centre: three rows of 100 in a height of 300 go
    // from 0, -100, -200 to 100, 0, -100.
    const float height = std::max(total, present);
    for (EnhancePopupPUIBridge* row : _listPUIs) {
        const platform::Vector2 at = row->GetPosition();
        row->SetPosition(platform::Vector2{at.x, at.y + height / 2 - row->GetHeight() / 2});
    }
    ScrollView->SetContentHeight(height);
}

void EnhancePopupUIBridge::AddItem(ItemData::ItemType type, const std::shared_ptr<ItemData>& itemData) {
    // Items of another type are dropped, so a caller may offer a mixed set.
    if (type != GetKind().Type || !itemData) return;
    _listEquips.push_back(itemData);
    _listEquipDefaults.push_back(itemData);
}

void EnhancePopupUIBridge::ClearItem() {
    // The lock makes SortChange return at once, so putting the dropdown back to its first option
    // neither overwrites the saved sort nor rebuilds the rows.
    _viewLock = true;
    if (_dropDown) _dropDown->SetOption(0);
    _viewLock = false;
    _listEquips.clear();
    _listEquipDefaults.clear();
}

// An item without JsonData is passed over, and no match gives null. The search covers the added
// items, also those that List leaves out.
std::shared_ptr<ItemData> EnhancePopupUIBridge::FindItemData(int itemId, int multiId) const {
    for (const auto& item : _listEquips)
        if (item->JsonData() && item->JsonData()->Id == itemId && item->MultiId() == multiId) return item;
    return nullptr;
}

void EnhancePopupUIBridge::OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData) {
    if (!CustomItemPanel::ViewDetail || itemPanel == nullptr || !itemData) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySelectSe();
    if (_activeItem) platform::Object::Destroy(_activeItem->gameObject());
    _activeItem = ItemScreenParts::DetailPicture(_detail->ItemFrame.get(), itemPanel, itemData);
    // The picture in the detail panel gets an empty callback, so a tap on it does not come back
    // here.
    if (_activeItem) _activeItem->SetOnUse({});
    // Only a material has a cost. It follows from the target's level and the tapped item's colour,
    // by the same call that CalcStatus makes on the enhancement screen.
    if (_filterItemData) {
        const ColorRGB cost = StrongSystem().CalcCombineCost(_filterItemData->Strong(), itemData->ViewColor());
        NetworkSystem* network = NetworkSystem::Instance();
        ResponseGetPlayerData held;
        if (network != nullptr) held = network->PlayerData;
        EnhanceCost::Write(UseStoneR, cost.GetR(), held.StoneR);
        EnhanceCost::Write(UseStoneG, cost.GetG(), held.StoneG);
        EnhanceCost::Write(UseStoneB, cost.GetB(), held.StoneB);
    }
    platform::GameObject* lockIcon = nullptr;
    // Each slot is compared with the tapped icon, so the mark of an earlier tap goes out in the
    // same pass that sets the new one.
    for (const ItemStruct& slot : _listItems) {
        const bool tapped = slot.Panel.get() == itemPanel;
        Show(slot.Frame->Select, tapped);
        if (tapped && slot.Frame->LockIcon) lockIcon = slot.Frame->LockIcon->gameObject();
    }
    _detail->SetItemData(itemData, lockIcon, nullptr);
    // A locked item may be viewed but not used as material, so tapping it also drops a selection
    // made before.
    if (_filterItemData && itemData->LockFlg()) {
        _selectItem.Reset();
        if (DecideBtn) DecideBtn->SetInteractable(false);
        return;
    }
    _selectItem = itemPanel;
    // The level limit applies to a target alone; a copy at the limit can still serve as material.
    const bool maxed = !_filterItemData && itemData->Strong() >= SystemFactor::StrongMax;
    if (DecideBtn) DecideBtn->SetInteractable(!maxed);
}

// Options arrive as display text, so they are compared with the current message texts. An unknown
// one changes no sort, yet the list is still rebuilt.
void EnhancePopupUIBridge::SortChange(const std::string& option) {
    if (_viewLock) return;
    std::optional<ItemSortUtil::SortType> sort;
    if (option == MessageTextSystem::UI_SortGet()) sort = ItemSortUtil::SortType::Get;
    if (option == MessageTextSystem::UI_SortType()) sort = ItemSortUtil::SortType::Type;
    if (option == MessageTextSystem::UI_SortStrong()) sort = ItemSortUtil::SortType::Strong;
    if (sort) {
        // Saved before View, which reads the order back through SavedSort; without this the list
        // would return to the former order.
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->SaveSortType(GetKind().Tab, *sort);
        ItemSortUtil::Sort(*sort, _listEquips, _listEquipDefaults);
    }
    View(_filterItemData);
}

void EnhancePopupUIBridge::OnDecide() {
    // A copy locked after its tap is no material.
    if (_filterItemData && _selectItem && _selectItem->ItemData && _selectItem->ItemData->LockFlg()) _selectItem.Reset();
    SetShown(false);
    // Runs a local copy, so the callable stays alive even if the callback replaces _onDecide
    // through Initialize.
    if (Action decide = _onDecide) decide();
}

void EnhancePopupUIBridge::OnCancel() {
    // Cleared first, so a scene that asks GetSelectItem from the cancel callback gets null.
    _selectItem.Reset();
    SetShown(false);
    if (Action cancel = _onCancel) cancel();
}

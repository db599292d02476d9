/*
 * Runs the screen where the player picks items to carry into a dungeon. Init fetches the owned
 * items, splits them into three tabs, builds rows of pictures and then hands over to MainUpdate,
 * where taps do the work. Each tab has a list of records and a list of rows kept in the same
 * order, while _listBrings holds the carried items of all tabs. A tap on a picture sets
 * _selectItem, which Bring and Remove act on. The choice stays on the screen until Decide writes
 * it to the network stock and the local save. Items are matched by their shared ItemData pointer
 * throughout.
 */
#include "game/items/screens/ItemSortUIBridge.h"

#include <string>

#include "game/core/BoldText.h"
#include "game/core/DialogManager.h"
#include "game/core/DropdownComponent.h"
#include "game/core/MultiText.h"
#include "game/core/RowStack.h"
#include "game/core/SafeArea.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/DungeonJsonData.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MasterDataUtil.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SystemFactor.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/ItemBagTabComponent.h"
#include "game/items/screens/ItemSaleDetailComponent.h"
#include "game/items/screens/ItemSortFrameComponent.h"
#include "game/items/screens/ItemSortPUIBridge.h"
#include "game/items/screens/SkillDetailComponent.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/ShareSystem.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemSortUIBridge, "ItemSortUIBridge") {
    // Awake makes the sort dropdown from this field, so it must be set before Awake runs.
    type.Base<CustomUIBridge>().Field("_dropdownTemplate", &ItemSortUIBridge::_dropdownTemplate);
}

namespace {

using TabType = ItemSortUtil::TabType;
using SortType = ItemSortUtil::SortType;
// Loading, sorting and hiding all walk this array, so a tab left out of it would get no rows. The
// order is also the order in which the tabs are built.
constexpr TabType kTabs[] = {TabType::Equip, TabType::Skill, TabType::Item};
constexpr const char* kPrefix = "SafeArea/ItemSortUI/";
// Pictures made per frame while the list is built.
constexpr int kPicturesPerFrame = 15;
constexpr int kSlots = ItemSortPUIBridge::SlotCount;

// The tab's enum value is the position in _lists, _listDefaults and _puiPanels, so the values have
// to stay within the size of those arrays.
size_t Index(TabType tab) { return static_cast<size_t>(tab); }

// An action that reaches the screen only while it is there.
template <class Step>
std::function<void()> OnScreen(ItemSortUIBridge* screen, Step step) {
    // The reference is tested when the event fires, not when the listener is added, so a late
    // event does nothing once the screen is gone.
    platform::Ref<ItemSortUIBridge> ref(screen);
    return [ref, step] {
        if (ref) step(*ref.get());
    };
}

void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}

int BagLimit(TabType tab) {
    switch (tab) {
        case TabType::Equip: return SystemFactor::BagEquipCount;
        case TabType::Skill: return SystemFactor::BagSkillCount;
        case TabType::Item: return SystemFactor::BagItemCount;
    }
    // A limit of 0 means nothing can be carried, since Bring stops as soon as the count reaches
    // the limit.
    return 0;
}

// Each tab remembers its own order. Without a save system they all fall back to the Get order.
SortType SavedSort(TabType tab) {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save == nullptr) return SortType::Get;
    const LocalSaveJsonData& data = save->Data();
    switch (tab) {
        case TabType::Equip: return data.SortTypeEquip;
        case TabType::Skill: return data.SortTypeSkill;
        case TabType::Item: return data.SortTypeItem;
    }
    return SortType::Get;
}

}  // namespace

// Defined here, where the component types held by unique_ptr are complete, as their deletion
// requires.
ItemSortUIBridge::~ItemSortUIBridge() = default;

// Loads in two steps, first the screen and then the row template, and reports only after both,
// because SetupPUI needs the template. If the screen is gone when the template arrives, the
// template is dropped but onComplete is still called. A failed template load still hands over the
// screen, with an empty template.
void ItemSortUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemSortUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<ItemSortUIBridge>(PrefabPath, [onComplete](ItemSortUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        platform::Ref<ItemSortUIBridge> ref(screen);
        ItemSortPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_rowTemplate = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

// Finds the parts of the layout, fills in the fixed texts and connects the events. Setup comes
// before UI() is read, as every lookup below starts from that object. Most parts may be absent and
// are tested before use, but the components made with make_unique exist from here on and are used
// without a test.
void ItemSortUIBridge::Awake() {
    using platform::UILayout;
    _stateMachine.RegisterCoroutineThis(*this);
    Setup();
    platform::GameObject* ui = UI();
    const std::string p = kPrefix;
    auto text = [&](const std::string& path) { return UILayout::Find<platform::Text>(ui, p + path); };
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* t = text(path)) {
            MultiText::Add(t, bold);
            t->SetText(value);
        }
    };
    if (auto* back = UILayout::FindObject(ui, p + "BG")) back->AddComponent<FullScreenToleSize>();
    DungeonName = text("DungeonName/DungeonNameText");
    if (DungeonName) MultiText::Add(DungeonName.get(), true);
    for (size_t i = 0; i < DungeonColor.size(); ++i)
        DungeonColor[i] = UILayout::Find<platform::Image>(ui, p + "DungeonColor/Color/" + std::to_string(i + 1));
    label("CommentText", false, MessageTextSystem::UI_ItemSort_Text());
    ItemDetailFrame = UILayout::FindRect(ui, p + "Detail/ItemDetail");
    SkillDetailFrame = UILayout::FindRect(ui, p + "Detail/PieceDetail");
    EquipDetailFrame = UILayout::FindRect(ui, p + "Detail/EquipDetail");
    ItemDetail = std::make_unique<ItemSaleDetailComponent>(ui, p + "Detail/ItemDetail/");
    SkillDetail = std::make_unique<SkillDetailComponent>(ui, p + "Detail/PieceDetail/", true, std::nullopt);
    EquipDetail = std::make_unique<EquipDetailComponent>(ui, p + "Detail/EquipDetail/", true, std::nullopt);
    TwitterMiniBtn = UILayout::Find<platform::Button>(ui, p + "TwitterMiniButton");
    ItemBagTab = std::make_unique<ItemBagTabComponent>(ui, p + "Tab/");
    ScrollView = ScrollViewComponent::FromScrollSet(ui, p);
    // The height given by the layout is kept now, because ViewList changes the content height each
    // time and passes this value to the stacking.
    if (ScrollView->Content) _scrollHeight = ScrollView->Content->SizeDelta().y;
    SortDropdown = std::make_unique<SortDropdownComponent>(ui, p + "Sort/");
    ItemCount = text("ItemCount/CountText");
    BoldText::Add(ItemCount.get());
    label("ItemCount/Text", false, MessageTextSystem::UI_Possession());
    CarryBtn = UILayout::Find<platform::Button>(ui, p + "CarryButton");
    ReturnBtn = UILayout::Find<platform::Button>(ui, p + "ReturnButton");
    SelectBtn = UILayout::Find<platform::Button>(ui, p + "FalseButton");
    DungeonBtn = UILayout::Find<platform::Button>(ui, p + "TrueButton");
    if (auto* bagBack = UILayout::Find<platform::Image>(ui, p + "Itembag/BG")) bagBack->raycastTarget = false;
    label("FalseButton/Text", true, MessageTextSystem::UI_ItemSort_Select());
    label("TrueButton/Text", true, MessageTextSystem::UI_ItemSort_Dungeon());
    label("ItemBag/Text", false, MessageTextSystem::UI_ItemSort_Bag());
    for (int i = 0; i < BagFrameCount; ++i)
        ItemFrames[static_cast<size_t>(i)] = std::make_unique<ItemSortFrameComponent>(
            ui, p + "ItemBag/CarryItem/ItemFrame" + std::to_string(i + 1) + "/");

    // Button, tab and list callbacks act on this screen only while it is there.
    platform::Ref<ItemSortUIBridge> self(this);
    auto on = [this](auto step) { return OnScreen(this, step); };
    // The state is checked at the tap itself, so a second tap while Decide or Cancel is running
    // does not request another change of state.
    if (DungeonBtn) DungeonBtn->onClick.AddListener(on([](ItemSortUIBridge& s) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
        if (s.CurrentState() == State::MainUpdate) s._stateMachine.Next(State::Decide);
    }));
    if (SelectBtn) SelectBtn->onClick.AddListener(on([](ItemSortUIBridge& s) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
        if (s.CurrentState() == State::MainUpdate) s._stateMachine.Next(State::Cancel);
    }));
    // There is no state check here: Update makes the button interactable only in MainUpdate, and
    // Bring returns at once when nothing is selected.
    if (CarryBtn) CarryBtn->onClick.AddListener(on([](ItemSortUIBridge& s) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
        s.Bring();
    }));
    if (ReturnBtn) ReturnBtn->onClick.AddListener(on([](ItemSortUIBridge& s) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
        s.Remove();
    }));

    // The layout's own pull-down is hidden. Its background and button parts are only handed to the
    // dropdown made from the template.
    if (auto* pullDown = UILayout::FindObject(ui, p + "PullDown")) pullDown->SetActive(false);
    if (platform::GameObject* copy = platform::Instantiate(_dropdownTemplate, nullptr))
        _dropSort = copy->GetComponent<DropdownComponent>();
    if (_dropSort) {
        _dropSort->Initialize(UILayout::FindRect(ui, p + "Sort"), SortDropdown->Background.get(),
                              SortDropdown->Icon.get(), SortDropdown->Text.get(),
                              UILayout::Find<platform::Image>(ui, p + "PullDown/BG"),
                              UILayout::Find<platform::Image>(ui, p + "PullDown/2Button/BG"),
                              text("PullDown/2Button/Text"), 3);
        _dropSort->ClearOption();
        // The order has to agree with the integer values of SortType, since SelectTab casts the
        // saved type to an int for SetOption. In the other direction SortChange recognises the
        // option by its text, so the three texts must also differ from each other.
        for (const std::string& option :
             {MessageTextSystem::UI_SortGet(), MessageTextSystem::UI_SortType(), MessageTextSystem::UI_SortStrong()})
            _dropSort->AddOption(option);
        _dropSort->SetEvents([self](const std::string& option) {
            if (self) self->SortChange(option);
        });
    }
    // The handlers go in the order equipment, skill, item.
    ItemBagTab->SetEvents(on([](ItemSortUIBridge& s) { s.Equip(); }), on([](ItemSortUIBridge& s) { s.Skill(); }),
                          on([](ItemSortUIBridge& s) { s.Item(); }));
    if (TwitterMiniBtn) TwitterMiniBtn->onClick.AddListener([] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
        if (ShareSystem* share = ShareSystem::Instance()) share->Tweet();
    });
}

void ItemSortUIBridge::Update() {
    const bool main = CurrentState() == State::MainUpdate;
    // The buttons are set before the state machine advances, so a state change made during that
    // update shows on them one update later.
    for (const auto& button : {DungeonBtn, CarryBtn, ReturnBtn, SelectBtn})
        if (button) button->SetInteractable(main);
    _stateMachine.Update();
}

// The callbacks are stored before the dungeon data is tested, so deciding and cancelling work even
// without it. Awake must have run first, or the name and colour parts are still empty and are
// skipped.
void ItemSortUIBridge::Initialize(Action onDecide, Action onCancel, const GameEngine::SettingData& settingData) {
    _onDecide = std::move(onDecide);
    _onCancel = std::move(onCancel);
    if (!settingData.DungeonData) return;
    if (DungeonName) DungeonName->SetText(settingData.DungeonData->NameClass.GetText(MessageTextSystem::Language()));
    const auto colors = MasterDataUtil::CalcDungeonColor(*settingData.DungeonData);
    for (size_t i = 0; i < DungeonColor.size(); ++i)
        if (DungeonColor[i]) DungeonColor[i]->color = colors[i];
}

// The order matters: ViewList and ViewBring read the lists and rows that GetItemList fills, and
// the buttons stay disabled until MainUpdate is reached, so nothing can be carried or returned
// from half-built lists.
platform::Routine ItemSortUIBridge::Init() {
    co_yield GetItemList();
    ViewList(TabType::Equip);
    ViewBring(TabType::Equip);
    _stateMachine.Next(State::MainUpdate);
}

// Does what the dungeon button does, but without the sound.
void ItemSortUIBridge::OnDecideClick() {
    if (CurrentState() == State::MainUpdate) _stateMachine.Next(State::Decide);
}

platform::Routine ItemSortUIBridge::Idle() {
    for (;;) co_yield nullptr;
}

// Only keeps the state alive. The work is done by the button, tab and picture callbacks until one
// of them asks for another state.
platform::Routine ItemSortUIBridge::MainUpdate() {
    for (;;) co_yield nullptr;
}

// Fills the lists from the server's reply and then builds the rows. With no network, or after a
// failed reply, the lists stay empty and SetupPUI simply makes no rows, so Init still reaches
// MainUpdate.
platform::Routine ItemSortUIBridge::GetItemList() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network != nullptr) {
        platform::Ref<ItemSortUIBridge> self(this);
        co_yield network->GetItemList([self, network](bool success, std::shared_ptr<ResponseItemData> reply) {
            if (!self || !success || !reply) return;
            ItemSortUIBridge& screen = *self.get();
            // With 12 records and a maximum of 100 this reads 12/100. Records that are skipped
            // below are still counted.
            if (screen.ItemCount)
                screen.ItemCount->SetText(std::to_string(reply->Items.size()) + "/" + std::to_string(network->MaxItem()));
            for (const auto& record : reply->Items) {
                if (!record) continue;
                std::optional<ItemUtil::ResultStruct> item = ItemUtil::ConvertItemData(*record);
                if (!item || !item->ItemData) continue;
                bool bring = false;
                // Both ids have to match, as either alone may be shared by different items. The
                // first matching stock entry settles the flag.
                for (const auto& entry : network->ItemStock().Stock())
                    if (entry && entry->ItemId == record->ItemId && entry->MultiId == record->MultiId) {
                        bring = entry->Bring;
                        break;
                    }
                // Both calls get the same ItemData pointer but make separate records. Later code
                // must therefore compare ItemData, not records, to link a carried item with its
                // place in the list.
                if (bring) screen.AddBring(item->ItemData);
                screen.AddItem(item->Type, item->ItemData, bring);
            }
        });
    }
    co_yield SetupPUI();
}

platform::Routine ItemSortUIBridge::SetupPUI() {
    // Sorting comes before building, so that the pictures are created in their final places and
    // need not be moved afterwards.
    for (TabType tab : kTabs) ItemSortUtil::Sort(SavedSort(tab), List(tab), Defaults(tab));
    platform::Ref<ItemSortUIBridge> self(this);
    auto onUse = [self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
        if (self) self->OnUse(panel, std::move(item));
    };
    platform::GameObject* content = ScrollView->Content ? ScrollView->Content->gameObject() : nullptr;
    platform::RectTransform* viewport = ScrollView->Viewport.get();
    for (TabType tab : kTabs) {
        // The count starts again for each tab, so rows are not shared between tabs. With 7 items a
        // row is made at 0 and at 5, and the last item, number 6, lands in the second row at slot
        // 1.
        int c = 0;
        // Copied: the list may be re-sorted by a tab tap while the build waits.
        const std::vector<std::shared_ptr<ItemListStruct>> records = List(tab);
        for (const auto& record : records) {
            if (c % kSlots == 0) {
                ItemSortPUIBridge* row = content ? ItemSortPUIBridge::Instantiate(content, _rowTemplate, viewport) : nullptr;
                // Stops the whole build. ViewList and SortPUI allow for this by checking the
                // number of rows as well as the number of records.
                if (row == nullptr) co_return;
                RowList(tab).push_back(row);
            }
            ItemSortPUIBridge* row = RowList(tab).back();
            row->SetItemData(c % kSlots, record->ItemData, viewport, onUse);
            if (record->Bring) Show(row->Frame(c % kSlots)->Carry, true);
            ++c;
            // Pauses after pictures 15, 30 and so on, which is after every third full row, to
            // spread the work over several frames.
            if (c % kPicturesPerFrame == 0) co_yield nullptr;
        }
    }
    co_yield nullptr;
    // All rows end up hidden here; ViewList then turns on those of the tab it shows.
    for (const auto& rows : _puiPanels)
        for (ItemSortPUIBridge* row : rows) row->SetActive(false);
}

// Goes by the item's class rather than a stored type. A null item fails every cast and so belongs
// to no tab.
std::optional<ItemSortUtil::TabType> ItemSortUIBridge::TabOf(const ItemData* item) {
    if (dynamic_cast<const EquipItem*>(item) != nullptr) return TabType::Equip;
    if (dynamic_cast<const SkillItem*>(item) != nullptr) return TabType::Skill;
    if (dynamic_cast<const UseItem*>(item) != nullptr) return TabType::Item;
    return std::nullopt;
}

std::vector<std::shared_ptr<ItemListStruct>>& ItemSortUIBridge::List(TabType tab) { return _lists[Index(tab)]; }
// AddItem puts the same record into this list and into List, so a change to a Bring flag is seen
// through both, whatever the order.
std::vector<std::shared_ptr<ItemListStruct>>& ItemSortUIBridge::Defaults(TabType tab) {
    return _listDefaults[Index(tab)];
}
// Rows are in step with List: record c belongs in row c / 5 at slot c % 5, so record 12 is in row
// 2 at slot 2. Any reordering of the list has to move the pictures too, as SortPUI does.
std::vector<ItemSortPUIBridge*>& ItemSortUIBridge::RowList(TabType tab) { return _puiPanels[Index(tab)]; }
const std::vector<std::shared_ptr<ItemListStruct>>& ItemSortUIBridge::TabList(TabType tab) const {
    return _lists[Index(tab)];
}
const std::vector<ItemSortPUIBridge*>& ItemSortUIBridge::Rows(TabType tab) const { return _puiPanels[Index(tab)]; }

ItemSortFrameComponent* ItemSortUIBridge::BagFrame(int index) const {
    if (index < 0 || index >= BagFrameCount) return nullptr;
    return ItemFrames[static_cast<size_t>(index)].get();
}

// Counted afresh from _listBrings on each call, so there is no separate total to keep in step in
// Bring and Remove.
int ItemSortUIBridge::GetBringCount(TabType tab) const {
    int n = 0;
    for (const auto& record : _listBrings)
        if (record && TabOf(record->ItemData.get()) == tab) ++n;
    return n;
}

int ItemSortUIBridge::GetBringEquipCount() const { return GetBringCount(TabType::Equip); }
int ItemSortUIBridge::GetBringSkillCount() const { return GetBringCount(TabType::Skill); }
int ItemSortUIBridge::GetBringUseCount() const { return GetBringCount(TabType::Item); }

void ItemSortUIBridge::AddItem(ItemData::ItemType type, const std::shared_ptr<ItemData>& itemData, bool bring) {
    std::optional<TabType> tab;
    if (type == ItemData::ItemType::Use) tab = TabType::Item;
    if (type == ItemData::ItemType::Skill) tab = TabType::Skill;
    if (type == ItemData::ItemType::Equip) tab = TabType::Equip;
    // A type with no tab of its own is left out of the lists.
    if (!tab) return;
    auto record = std::make_shared<ItemListStruct>();
    record->ItemData = itemData;
    record->Bring = bring;
    List(*tab).push_back(record);
    Defaults(*tab).push_back(record);
}

// Carried items keep the order in which they were added, and ViewBring fills the bag frames in
// that order.
void ItemSortUIBridge::AddBring(const std::shared_ptr<ItemData>& itemData) {
    auto record = std::make_shared<ItemListStruct>();
    record->ItemData = itemData;
    record->Bring = true;
    _listBrings.push_back(record);
}

// Shows one tab's rows and rebuilds _listItems, the flat list of pictures and slots that taps and
// badges work on. It relies on pictures and records being in the same order, so it has to run
// after any sorting.
void ItemSortUIBridge::ViewList(TabType tab) {
    for (TabType other : kTabs)
        for (ItemSortPUIBridge* row : RowList(other)) {
            row->SetActive(other == tab);
            row->SetPosition(platform::Vector2{0, 0});
        }
    _listItems.clear();
    const auto& records = List(tab);
    const auto& rows = RowList(tab);
    for (size_t c = 0; c < records.size() && c / kSlots < rows.size(); ++c) {
        ItemSortPUIBridge* row = rows[c / kSlots];
        const int slot = static_cast<int>(c % kSlots);
        // The picture may be null when the slot is empty, so users of _listItems test Panel. The
        // slot itself is always within range here.
        _listItems.push_back({row->FindItemPanel(slot), row->Frame(slot)});
        if (records[c]->Bring) Show(row->Frame(slot)->Carry, true);
    }
    for (const ItemStruct& shown : _listItems) Show(shown.Frame->Select, false);
    ScrollView->SetContentHeight(RowStack::Stack(rows, _scrollHeight, 10));
}

void ItemSortUIBridge::ResetDetail(TabType tab) {
    switch (tab) {
        case TabType::Equip: EquipDetail->Reset(); break;
        case TabType::Skill: SkillDetail->Reset(); break;
        case TabType::Item: ItemDetail->Reset(); break;
    }
}

// Rebuilds the bag from _listBrings for one tab. The old pictures are destroyed, so a selection
// made in the bag does not survive this call and callers must take the item out of it first.
void ItemSortUIBridge::ViewBring(TabType tab) {
    ResetDetail(tab);
    for (const auto& frame : ItemFrames) frame->Reset();
    _listBags.clear();
    platform::Ref<ItemSortUIBridge> self(this);
    auto onUse = [self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
        if (self) self->OnUseBring(panel, std::move(item));
    };
    int i = 0;
    // Never more pictures than the bag has frames, whatever the stock claims.
    for (const auto& record : _listBrings) {
        if (i >= BagFrameCount) break;
        if (!record || TabOf(record->ItemData.get()) != tab) continue;
        ItemSortFrameComponent* frame = ItemFrames[static_cast<size_t>(i)].get();
        _listBags.push_back({frame->SetItemData(record->ItemData, onUse), frame});
        // Advances only for items that are shown, so the bag has no gaps. With equipment, skill,
        // equipment in the list, the Equip tab fills frames 0 and 1.
        ++i;
    }
}

// Redraws the carried badges from the Bring flags, so the flags must be updated before the call.
// Badges are cleared first, then shown again by matching ItemData. _listItems holds only the tab
// on screen; for another tab nothing would match and its badges would just be cleared.
void ItemSortUIBridge::Review(TabType tab) {
    for (const ItemStruct& shown : _listItems) {
        Show(shown.Frame->Select, false);
        Show(shown.Frame->Carry, false);
    }
    for (const auto& record : List(tab)) {
        if (!record->Bring) continue;
        for (const ItemStruct& shown : _listItems)
            if (shown.Panel && shown.Panel->ItemData == record->ItemData) Show(shown.Frame->Carry, true);
    }
}

void ItemSortUIBridge::SelectTab(TabType tab) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    // Set before the dropdown is touched, because SetOption can call SortChange, which sorts and
    // saves for _bagMode.
    _bagMode = tab;
    Show(EquipDetailFrame, tab == TabType::Equip);
    Show(SkillDetailFrame, tab == TabType::Skill);
    Show(ItemDetailFrame, tab == TabType::Item);
    for (TabType each : kTabs) ResetDetail(each);
    // A different option re-sorts and selects this tab again inside the call.
    if (_dropSort) _dropSort->SetOption(static_cast<int>(SavedSort(tab)));
    // Comes after SetOption, since a sort inside that call may have moved the pictures and hidden
    // the rows.
    ViewList(tab);
    ViewBring(tab);
}

void ItemSortUIBridge::Equip() { SelectTab(TabType::Equip); }
void ItemSortUIBridge::Skill() { SelectTab(TabType::Skill); }
void ItemSortUIBridge::Item() { SelectTab(TabType::Item); }

void ItemSortUIBridge::SortChange(const std::string& text) {
    std::optional<SortType> type;
    if (text == MessageTextSystem::UI_SortGet()) type = SortType::Get;
    if (text == MessageTextSystem::UI_SortType()) type = SortType::Type;
    if (text == MessageTextSystem::UI_SortStrong()) type = SortType::Strong;
    if (type) {
        // Saved before SelectTab runs, because SelectTab reads the saved order back into the
        // dropdown. An old value there would switch the option back and sort again.
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->SaveSortType(_bagMode, *type);
        SortPUI(_bagMode, *type);
    }
    SelectTab(_bagMode);
}

// Reorders one tab's records and moves the existing pictures to match, without loading them again.
// It leaves all rows hidden, so SelectTab has to follow to show them.
void ItemSortUIBridge::SortPUI(TabType tab, SortType sortType) {
    for (const auto& rows : _puiPanels)
        for (ItemSortPUIBridge* row : rows) row->SetActive(false);
    ItemSortUtil::Sort(sortType, List(tab), Defaults(tab));
    for (TabType each : kTabs) {
        std::vector<ItemPanel*> pool;
        // Pictures are collected before ResetItemData, which drops the row's only link to them.
        // All rows of the tab are emptied before any is refilled, so a moved picture cannot be
        // wiped by a later reset.
        for (ItemSortPUIBridge* row : RowList(each)) {
            for (int s = 0; s < kSlots; ++s)
                if (ItemPanel* panel = row->FindItemPanel(s)) pool.push_back(panel);
            row->ResetItemData();
        }
        const auto& records = List(each);
        const auto& rows = RowList(each);
        for (size_t c = 0; c < records.size() && c / kSlots < rows.size(); ++c) {
            for (auto it = pool.begin(); it != pool.end(); ++it) {
                if ((*it)->ItemData != records[c]->ItemData) continue;
                ItemSortPUIBridge* row = rows[c / kSlots];
                row->SetItemData(*it, static_cast<int>(c % kSlots));
                // The reset hid this badge and SetItemData does not restore it, so it is set again
                // from the record.
                if (records[c]->Bring) Show(row->Frame(static_cast<int>(c % kSlots))->Carry, true);
                // Taking the picture out of the pool keeps it from being placed twice. The erase
                // invalidates the iterator, so the loop must end right here.
                pool.erase(it);
                break;
            }
        }
    }
}

// Clears the list and the bag together, so that a new tap leaves one selection across both.
void ItemSortUIBridge::HideSelect() {
    for (const ItemStruct& shown : _listItems) Show(shown.Frame->Select, false);
    for (const auto& frame : ItemFrames) Show(frame->Select, false);
}

// Handles a tap in the list. It marks the slot, refreshes its lock badge from the item, and also
// looks for the same item in the bag, so that the detail view receives the lock badges of both
// places.
void ItemSortUIBridge::OnUse(ItemPanel* panel, std::shared_ptr<ItemData> item) {
    if (!CustomItemPanel::ViewDetail) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySelectSe();
    HideSelect();
    platform::GameObject* listMark = nullptr;
    platform::GameObject* bagMark = nullptr;
    for (const ItemStruct& shown : _listItems) {
        if (!shown.Panel || shown.Panel->ItemData != item) continue;
        Show(shown.Frame->Select, true);
        Show(shown.Frame->LockIcon, item && item->LockFlg());
        if (shown.Frame->LockIcon) listMark = shown.Frame->LockIcon->gameObject();
    }
    for (const BagStruct& bag : _listBags)
        if (bag.Panel && bag.Panel->ItemData == item && bag.Frame->Lock) bagMark = bag.Frame->Lock->gameObject();
    ViewDetail(panel, item, listMark, bagMark);
}

// The same for a tap in the bag, with the roles swapped: the bag frame is marked and the list is
// only searched for its lock badge. That badge stays null if the item is not among the pictures
// shown.
void ItemSortUIBridge::OnUseBring(ItemPanel* panel, std::shared_ptr<ItemData> item) {
    if (!CustomItemPanel::ViewDetail) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySelectSe();
    HideSelect();
    platform::GameObject* listMark = nullptr;
    platform::GameObject* bagMark = nullptr;
    for (const BagStruct& bag : _listBags) {
        if (!bag.Panel || bag.Panel->ItemData != item) continue;
        Show(bag.Frame->Select, true);
        Show(bag.Frame->Lock, item && item->LockFlg());
        if (bag.Frame->Lock) bagMark = bag.Frame->Lock->gameObject();
    }
    for (const ItemStruct& shown : _listItems)
        if (shown.Panel && shown.Panel->ItemData == item && shown.Frame->LockIcon)
            listMark = shown.Frame->LockIcon->gameObject();
    ViewDetail(panel, item, listMark, bagMark);
}

void ItemSortUIBridge::ViewDetail(ItemPanel* panel, const std::shared_ptr<ItemData>& item,
                                  platform::GameObject* lockIcon, platform::GameObject* lockIcon2) {
    // The enlarged picture from the last tap is removed first, or the pictures would pile up in
    // the detail frame.
    if (_activeItem) platform::Object::Destroy(_activeItem->gameObject());
    _activeItem.Reset();
    // This is the picture Bring and Remove act on. It is remembered even when there is no item to
    // show.
    _selectItem = panel;
    if (!item) return;
    platform::Image* frame = nullptr;
    switch (_bagMode) {
        case TabType::Equip: frame = EquipDetail->ItemFrame.get(); break;
        case TabType::Skill: frame = SkillDetail->ItemFrame.get(); break;
        case TabType::Item: frame = ItemDetail->ItemFrame.get(); break;
    }
    if (frame != nullptr) {
        ItemPanel* copy = ItemPanel::Instantiate(frame->gameObject(), nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
        // The sprite is taken from the tapped picture, so nothing has to be loaded again.
        if (panel != nullptr) copy->SetSprite(panel->GetSprite());
        copy->SetColor(item->Color());
        copy->ItemData = item;
        _activeItem = copy;
    }
    switch (_bagMode) {
        case TabType::Item: ItemDetail->SetItemData(item); break;
        case TabType::Skill:
            SkillDetail->SetItemData(item, lockIcon, nullptr);
            SkillDetail->SetLockIcon2(lockIcon2);
            break;
        case TabType::Equip:
            EquipDetail->SetItemData(item, lockIcon, nullptr);
            EquipDetail->SetLockIcon2(lockIcon2);
            break;
    }
}

// Adds the selected item to the bag. It returns without any change when nothing is selected, the
// item has no tab, its kind is full, or it is already carried; in those cases the selection stays.
// With a limit of 3, the third item is accepted and the fourth is refused.
void ItemSortUIBridge::Bring() {
    if (!_selectItem) return;
    std::shared_ptr<ItemData> item = _selectItem->ItemData;
    std::optional<TabType> kind = TabOf(item.get());
    if (!kind || GetBringCount(*kind) >= BagLimit(*kind)) return;
    std::shared_ptr<ItemListStruct> found;
    for (TabType tab : kTabs)
        for (const auto& record : List(tab))
            if (record->ItemData == item && !record->Bring) {
                record->Bring = true;
                found = record;
            }
    if (!found) return;
    // The flags are the item's kind's; what is redrawn is the tab being shown.
    Review(_bagMode);
    // The list's own record is added, not a copy, so its Bring flag is shared from now on. Items
    // carried since loading have a separate record instead.
    _listBrings.push_back(found);
    ResetDetail(*kind);
    ViewBring(_bagMode);
    // With the selection gone, another press does nothing until a picture is tapped again.
    _selectItem.Reset();
}

void ItemSortUIBridge::Remove() {
    if (!_selectItem) return;
    // Holds the item by itself, because ViewBring below destroys the bag pictures and the selected
    // one may be among them.
    std::shared_ptr<ItemData> item = _selectItem->ItemData;
    auto last = _listBrings.end();
    for (auto it = _listBrings.begin(); it != _listBrings.end(); ++it)
        if ((*it)->ItemData == item) last = it;
    // An item that is not in the bag ends here, with the selection kept.
    if (last == _listBrings.end()) return;
    _listBrings.erase(last);
    ViewBring(_bagMode);
    if (std::optional<TabType> kind = TabOf(item.get())) {
        for (const auto& record : List(*kind))
            if (record->ItemData == item) {
                record->Bring = false;
                break;
            }
        ResetDetail(*kind);
    }
    // Runs after the flag is cleared; earlier, it would draw the carried badge again.
    Review(_bagMode);
    _selectItem.Reset();
}

// Checks the version, replaces the stored choice with _listBrings and calls the decide callback.
// The old choice is cleared only after the check has passed, so a failed check leaves it as it
// was.
platform::Routine ItemSortUIBridge::Decide() {
    NetworkSystem* network = NetworkSystem::Instance();
    // Shared with the callback, so the flag stays valid for as long as either side holds it.
    auto current = std::make_shared<bool>(false);
    if (network != nullptr && network->IsLocalServer()) {
        // The local server has no newer master data to offer: a run starts without a service.
        *current = true;
    } else if (network != nullptr) {
        // Named, not written inside the co_yield: g++ 12 destroys such a closure twice.
        auto onChecked = [current](bool success) { *current = success; };
        co_yield network->CheckVersion(onChecked);
    }
    // Having no network also ends up here, because the flag is then never set.
    if (!*current) {
        DialogManager::DialogOk setting;
        setting.Title = MessageTextSystem::UI_Confirm();
        setting.Message = MessageTextSystem::UI_UpdateVersion();
        setting.OnClick = [] {
            if (SequenceManager* sequencer = SequenceManager::Instance())
                sequencer->NextScene(SceneDef::Logo, true, SequenceManager::Priority::Normal);
        };
        co_yield DialogManager::OpenOk(std::move(setting));
        // Waits in this state for good, so the buttons stay disabled and no run starts. The way on
        // is the scene change made by the dialog's button.
        for (;;) co_yield nullptr;
    }
    // The pointer cannot be null here: the flag is set only on paths where the network exists.
    network->ItemStock().Clear();
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    // The saved list is emptied along with the stock, before the loop adds the current items, so
    // items taken out of the bag do not linger in either.
    if (save != nullptr) save->Data().BringDatabase.BringList.clear();
    for (const auto& record : _listBrings)
        if (record && record->ItemData)
            if (auto response = ItemUtil::ConvertBringResponse(*record->ItemData))
                network->ItemStock().AddBringWithLocalSave(response);
    // Written once the loop is done, so that the file gets the complete choice.
    if (save != nullptr) save->Save();
    // Calls a copy, so the function stays alive even if the callback replaces _onDecide.
    if (Action decide = _onDecide) decide();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine ItemSortUIBridge::Cancel() {
    // Nothing is stored on this path, so the stock and the save keep the earlier choice.
    if (Action cancel = _onCancel) cancel();
    _stateMachine.Next(State::MainUpdate);
    // There is no co_yield in this body, so this statement is what makes it a coroutine.
    co_return;
}

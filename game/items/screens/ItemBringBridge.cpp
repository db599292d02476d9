/*
 * Runs the page that sorts the owned items into carried ones, ones for sale and the rest. Init
 * loads the items and files each in a list; after that a touch in any grid goes through OnUse,
 * which makes that picture the selection, and the buttons move the selected item between lists.
 * The lists decide what exists, and the grids are redrawn from them. The decide button leads from
 * MainUpdate to Decide, which stores the carried set, or to Sale, which sells and clears up
 * photos; both lead back to MainUpdate.
 */
#include "game/items/screens/ItemBringBridge.h"

#include <algorithm>

#include "game/core/CustomResourceSystem.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SystemFactor.h"
#include "game/data/TextFormat.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/model/SkillItem.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/NetworkSystem.h"
#include "platform/device/FileSystem.h"
#include "platform/object/Object.h"

// The strings are the names by which the template's values reach the members, so they have to
// match the template even if a member is renamed. A field the template leaves out stays null,
// which is why the code tests these references before use.
PLATFORM_REGISTER_COMPONENT(ItemBringBridge, "ItemBringBridge") {
    type.Field("_scrollItemList", &ItemBringBridge::_scrollItemList)
        .Field("_scrollBringList", &ItemBringBridge::_scrollBringList)
        .Field("_scrollSaleList", &ItemBringBridge::_scrollSaleList)
        .Field("_locateGraphic", &ItemBringBridge::_locateGraphic)
        .Field("_itemName", &ItemBringBridge::_itemName)
        .Field("_itemDetail", &ItemBringBridge::_itemDetail)
        .Field("_itemStatus", &ItemBringBridge::_itemStatus)
        .Field("_itemCost", &ItemBringBridge::_itemCost)
        .Field("_itemStrong", &ItemBringBridge::_itemStrong)
        .Field("_tabEquip", &ItemBringBridge::_tabEquip)
        .Field("_tabSkill", &ItemBringBridge::_tabSkill)
        .Field("_tabUse", &ItemBringBridge::_tabUse)
        .Field("_tabEquipBring", &ItemBringBridge::_tabEquipBring)
        .Field("_tabSkillBring", &ItemBringBridge::_tabSkillBring)
        .Field("_tabUseBring", &ItemBringBridge::_tabUseBring)
        .Field("_buttonAddBring", &ItemBringBridge::_buttonAddBring)
        .Field("_buttonRemoveBring", &ItemBringBridge::_buttonRemoveBring)
        .Field("_buttonDecide", &ItemBringBridge::_buttonDecide)
        .Field("_buttonSale", &ItemBringBridge::_buttonSale)
        .Field("_buttonBring", &ItemBringBridge::_buttonBring)
        .Field("_buttonAddSale", &ItemBringBridge::_buttonAddSale)
        .Field("_buttonRemoveSale", &ItemBringBridge::_buttonRemoveSale)
        .Field("_labelSaleStone", &ItemBringBridge::_labelSaleStone)
        .Field("_itemBag", &ItemBringBridge::_itemBag)
        .Field("_itemSale", &ItemBringBridge::_itemSale);
}

namespace {

using ItemType = ItemData::ItemType;

// Compares shared pointers, so it finds this very object and not an equal copy. The result doubles
// as a membership test: the move handlers stop on false, which keeps an item from being moved out
// of a list it is not in.
bool Erase(ItemBringBridge::Items& list, const std::shared_ptr<ItemData>& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

int BagLimit(ItemType type) {
    switch (type) {
        case ItemType::Equip: return SystemFactor::BagEquipCount;
        case ItemType::Skill: return SystemFactor::BagSkillCount;
        case ItemType::Use: return SystemFactor::BagItemCount;
        // With a limit of zero, Bring refuses any other type, since a count of zero already
        // reaches it.
        default: return 0;
    }
}

std::string ColourText(const std::string& format, const ColorRGB& colour) {
    return TextFormat::Format(
        format, {std::to_string(colour.GetR()), std::to_string(colour.GetG()), std::to_string(colour.GetB())});
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void ItemBringBridge::Instantiate(std::function<void(ItemBringBridge*)> onComplete, platform::GameObject* parent) {
    CustomResourceSystem::Instantiate<ItemBringBridge>(PrefabPath, std::move(onComplete), parent);
}

void ItemBringBridge::Awake() {
    // Buttons and grids are wired here, but the state machine starts in Idle, so Update keeps the
    // moving and deciding buttons off until Init reaches MainUpdate.
    _stateMachine.RegisterCoroutineThis(*this);
    MakeGrid(_itemListContent, _scrollItemList);
    MakeGrid(_itemBringContent, _scrollBringList);
    MakeGrid(_itemSaleContent, _scrollSaleList);
    // Buttons act on the page only while it is there.
    platform::Ref<ItemBringBridge> self(this);
    // This helper borrows self by reference and is used only within Awake, while each listener
    // takes its own copy because it lives on after Awake returns.
    const auto bind = [&self](const platform::Ref<platform::Button>& button, void (ItemBringBridge::*handler)()) {
        if (button) button->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(_tabEquip, &ItemBringBridge::ViewEquip);
    bind(_tabSkill, &ItemBringBridge::ViewSkill);
    bind(_tabUse, &ItemBringBridge::ViewUse);
    bind(_tabEquipBring, &ItemBringBridge::ViewEquipBring);
    bind(_tabSkillBring, &ItemBringBridge::ViewSkillBring);
    bind(_tabUseBring, &ItemBringBridge::ViewUseBring);
    bind(_buttonAddBring, &ItemBringBridge::Bring);
    bind(_buttonRemoveBring, &ItemBringBridge::Remove);
    bind(_buttonDecide, &ItemBringBridge::OnDecideClick);
    bind(_buttonSale, &ItemBringBridge::OnSaleClick);
    bind(_buttonBring, &ItemBringBridge::OnBringClick);
    bind(_buttonAddSale, &ItemBringBridge::AddSale);
    bind(_buttonRemoveSale, &ItemBringBridge::RemoveSale);
    OnBringClick();
}

void ItemBringBridge::MakeGrid(ScrollContentBody& grid, const platform::Ref<ScrollViewUI>& scroll) {
    grid.Initialize(scroll ? scroll->GetContent() : nullptr);
    grid.SetWidth(GridWidth);
    platform::Ref<ItemBringBridge> self(this);
    // All three grids report to the same OnUse, so there is one selection for the whole page. A
    // handler therefore cannot assume which grid the selected picture came from and checks its
    // source list instead.
    grid.SetOnUse([self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
        if (self) self->OnUse(panel, std::move(item));
    });
}

void ItemBringBridge::Update() {
    // Outside MainUpdate these buttons are off, so the lists cannot be changed with them while
    // Decide or Sale is at work. The tabs and the mode buttons stay usable, as they only change
    // what is shown.
    const bool main = CurrentState() == State::MainUpdate;
    for (const auto& button : {_buttonDecide, _buttonAddBring, _buttonRemoveBring, _buttonAddSale, _buttonRemoveSale})
        if (button) button->SetInteractable(main);
    _stateMachine.Update();
}

platform::Routine ItemBringBridge::Init() {
    // The owner runs this routine; the page may go while the list is on its way.
    platform::Ref<ItemBringBridge> self(this);
    co_yield GetItemList();
    if (!self) co_return;
    // The views are drawn only now because filing an owned item makes no picture, while AddBring
    // makes one for every kind. ViewEquipBring clears that mixture and leaves the carried
    // equipment.
    ViewEquip();
    ViewEquipBring();
    // Reached after a failed request as well: the callback then adds nothing and the page opens
    // with the lists as they were.
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine ItemBringBridge::Idle() {
    // Never finishes by itself; the state lasts until something calls Next.
    for (;;) co_yield nullptr;
}

platform::Routine ItemBringBridge::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine ItemBringBridge::GetItemList() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    platform::Ref<ItemBringBridge> self(this);
    // Kept in a named variable for the same reason as the callback in Sale. It tests self first,
    // because the reply may arrive after the page is gone.
    NetworkSystem::OnGetItemList onList = [self, network](bool success, std::shared_ptr<ResponseItemData> reply) {
        if (!self || !success || !reply) return;
        for (const auto& record : reply->Items) {
            if (!record) continue;
            std::optional<ItemUtil::ResultStruct> item = ItemUtil::ConvertItemData(*record);
            // A record that cannot be converted is passed over, and the rest of the reply is still
            // filed.
            if (!item || !item->ItemData) continue;
            bool bring = false;
            // The reply does not decide what is carried; the local stock does. Both ids must
            // match, as copies of one item share ItemId and differ in MultiId: if only the entry
            // 7/2 is marked, record 7/1 goes to the owned list and 7/2 to the carried one.
            for (const auto& entry : network->ItemStock().Stock())
                if (entry && entry->Bring && entry->ItemId == record->ItemId && entry->MultiId == record->MultiId) {
                    bring = true;
                    break;
                }
            if (bring)
                self->AddBring(item->ItemData);
            else
                self->AddItem(item->Type, item->ItemData);
        }
    };
    co_yield network->GetItemList(std::move(onList));
}

// The list to change for a type, or null for a type without one, so callers must test it. Kind is
// the reading counterpart and gives a shared empty list instead, which can be looped over without
// a test.
ItemBringBridge::Items* ItemBringBridge::KindList(ItemType type) {
    switch (type) {
        case ItemType::Equip: return &_listEquips;
        case ItemType::Skill: return &_listSkills;
        case ItemType::Use: return &_listUses;
        default: return nullptr;
    }
}

const ItemBringBridge::Items& ItemBringBridge::Kind(ItemType type) const {
    static const Items none;
    switch (type) {
        case ItemType::Equip: return _listEquips;
        case ItemType::Skill: return _listSkills;
        case ItemType::Use: return _listUses;
        default: return none;
    }
}

int ItemBringBridge::CountOf(const Items& list, ItemType type) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [type](const auto& item) { return item && item->GetItemType() == type; }));
}

// Files the item without drawing it; it shows up at the next ViewKind of its type. A null item or
// a type without a list is dropped.
void ItemBringBridge::AddItem(ItemType type, const std::shared_ptr<ItemData>& item) {
    if (Items* list = KindList(type); list != nullptr && item) list->push_back(item);
}

// Unlike AddItem, this also draws the picture at once, whichever kind the carried grid is showing.
// It does not check the bag limit; only Bring does.
void ItemBringBridge::AddBring(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    _listBrings.push_back(item);
    AddPicture(_itemBringContent, _scrollBringList, item);
}

void ItemBringBridge::AddPicture(ScrollContentBody& grid, const platform::Ref<ScrollViewUI>& scroll,
                                 const std::shared_ptr<ItemData>& item) {
    // Touches follow the pointer inside the list's view, so the list scrolls under a picture.
    grid.AddItem(item, scroll ? scroll->GetScrollView() : nullptr, nullptr, false);
}

void ItemBringBridge::RemovePicture(ScrollContentBody& grid, const std::shared_ptr<ItemData>& item) {
    for (const auto& panel : grid.ItemPanels())
        if (panel && panel->ItemData == item) {
            // Must return straight after the removal, because the loop is walking the very
            // collection that RemoveItem changes. If the grid is showing another kind, no picture
            // matches and nothing happens.
            grid.RemoveItem(panel.get());
            return;
        }
}

void ItemBringBridge::ViewKind(ItemType type) {
    _itemListContent.ClearItemPanel();
    for (const auto& item : Kind(type)) AddPicture(_itemListContent, _scrollItemList, item);
    // Puts the scroll position back to a fixed place, so the new kind does not open where the
    // previous one was left.
    if (_scrollItemList)
        if (platform::ScrollRect* scroll = _scrollItemList->GetScrollRect()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void ItemBringBridge::ViewKindBring(ItemType type) {
    _itemBringContent.ClearItemPanel();
    for (const auto& item : _listBrings)
        if (item->GetItemType() == type) AddPicture(_itemBringContent, _scrollBringList, item);
}

void ItemBringBridge::OnUse(ItemPanel* panel, std::shared_ptr<ItemData> item) {
    // The enlarged picture of the previous item goes first, so at most one exists. The touched
    // picture in the grid is a separate object and is what _selectItem points to.
    if (_activeItem) platform::Object::Destroy(_activeItem->gameObject());
    _activeItem.Reset();
    _selectItem = panel;
    if (!item) return;
    platform::GameObject* locate = _locateGraphic.get();
    auto* locateRect = locate != nullptr ? dynamic_cast<platform::RectTransform*>(locate->transform()) : nullptr;
    CustomItemPanel* detail = CustomItemPanel::Instantiate(locate, locateRect, DetailSize, DetailSize);
    if (panel != nullptr) detail->SetSprite(panel->GetSprite());
    detail->SetColor(item->Color());
    detail->ItemData = item;
    _activeItem = detail;
    SetText(_itemName, "Name:" + item->ViewName());
    SetText(_itemDetail, "Detail:" + item->Detail());
    SetText(_itemStrong, "Strong:" + std::to_string(item->Strong()));
    // Items without colour values get an empty text rather than no call, or the values of the item
    // viewed before would remain. The cost line below does the same for items that are not skills.
    SetText(_itemStatus, item->IsViewColor() ? ColourText(MessageTextSystem::DetailStatus(), item->ViewColor()) : "");
    const auto* skill = dynamic_cast<const SkillItem*>(item.get());
    SetText(_itemCost, skill != nullptr ? ColourText(MessageTextSystem::DetailCost(), skill->SkillCost()) : "");
}

void ItemBringBridge::Bring() {
    if (!_selectItem) return;
    // A copy of the pointer, not a reference: removing the picture and erasing the list entry
    // would otherwise take away the item while it is still needed.
    std::shared_ptr<ItemData> item = _selectItem->ItemData;
    if (!item) return;
    const ItemType type = item->GetItemType();
    if (CountOf(_listBrings, type) >= BagLimit(type)) return;
    Items* list = KindList(type);
    // Comes after the limit check, so a refused item has not left its list. Erase fails when the
    // selection is already carried or on sale, and the page then stays as it is.
    if (list == nullptr || !Erase(*list, item)) return;
    RemovePicture(_itemListContent, item);
    _listBrings.push_back(item);
    // Redraws the carried grid with this item's kind, so the player sees where it went even if
    // another tab was open there.
    ViewKindBring(type);
    // The selected picture has just been removed from its grid, so the selection is dropped and a
    // second press does nothing.
    _selectItem.Reset();
}

// The reverse of Bring, without a limit check, as the owned lists have none. It turns the owned
// grid to the kind of the returned item.
void ItemBringBridge::Remove() {
    if (!_selectItem) return;
    std::shared_ptr<ItemData> item = _selectItem->ItemData;
    if (!item || !Erase(_listBrings, item)) return;
    RemovePicture(_itemBringContent, item);
    AddItem(item->GetItemType(), item);
    ViewKind(item->GetItemType());
    _selectItem.Reset();
}

void ItemBringBridge::AddSale() {
    if (!_selectItem) return;
    std::shared_ptr<ItemData> item = _selectItem->ItemData;
    if (!item) return;
    // A lock is the player's word that the item is not for sale.
    if (item->LockFlg()) return;
    // Only the owned lists are searched, so a carried item has to be taken out with Remove before
    // it can be put up for sale.
    Items* list = KindList(item->GetItemType());
    if (list == nullptr || !Erase(*list, item)) return;
    RemovePicture(_itemListContent, item);
    _listSales.push_back(item);
    ViewSale();
    _selectItem.Reset();
}

void ItemBringBridge::RemoveSale() {
    if (!_selectItem) return;
    std::shared_ptr<ItemData> item = _selectItem->ItemData;
    if (!item || !Erase(_listSales, item)) return;
    // Redraws the whole sale grid instead of removing one picture, because the stone label has to
    // be worked out again too.
    ViewSale();
    AddItem(item->GetItemType(), item);
    ViewKind(item->GetItemType());
    _selectItem.Reset();
}

// Without a network both factors are zero and every amount reads 0. Items without colour values
// add a flat amount to Free, whatever their Strong.
std::string ItemBringBridge::SaleStoneText(const Items& sales) {
    NetworkSystem* network = NetworkSystem::Instance();
    const int colorFactor = network != nullptr ? network->SaleColorFactor() : 0;
    const int nonColorFactor = network != nullptr ? network->SaleNonColorFactor() : 0;
    int r = 0, g = 0, b = 0, free = 0;
    for (const auto& item : sales) {
        if (!item) continue;
        if (!item->IsViewColor()) {
            free += nonColorFactor;
            continue;
        }
        const ColorRGB& colour = item->ViewColor();
        const float sum = colour.GetSumRGB();
        // Written as a negated comparison so that it also catches NaN; a zero sum would otherwise
        // be divided by below.
        if (!(sum > 0.0f)) continue;
        const float f = static_cast<float>((item->Strong() + 1) * colorFactor);
        // Each colour gets its share of (Strong + 1) * colorFactor. With values 2, 1, 1 (sum 4),
        // Strong 1 and factor 10, f is 20 and the item adds 10, 5 and 5. Fractions are cut off per
        // item and colour: 1, 1, 1 with Strong 0 gives 3 each, 9 in all and not 10.
        r += static_cast<int>(static_cast<float>(colour.GetR()) / sum * f);
        g += static_cast<int>(static_cast<float>(colour.GetG()) / sum * f);
        b += static_cast<int>(static_cast<float>(colour.GetB()) / sum * f);
    }
    return "R:" + std::to_string(r) + " G:" + std::to_string(g) + " B:" + std::to_string(b) +
           " Free:" + std::to_string(free);
}

void ItemBringBridge::ViewSale() {
    _itemSaleContent.ClearItemPanel();
    // The sale grid is not split by kind; it shows the entire sale list.
    for (const auto& item : _listSales) AddPicture(_itemSaleContent, _scrollSaleList, item);
    SetText(_labelSaleStone, SaleStoneText(_listSales));
}

void ItemBringBridge::OnBringClick() {
    // The mode selects the visible half of the page and what the decide button will do. The lists
    // are left alone, so items put up for sale are still there after switching back and forth.
    _mode = Mode::Bring;
    if (_itemBag) _itemBag->SetActive(true);
    if (_itemSale) _itemSale->SetActive(false);
}

void ItemBringBridge::OnSaleClick() {
    _mode = Mode::Sale;
    if (_itemBag) _itemBag->SetActive(false);
    if (_itemSale) _itemSale->SetActive(true);
}

void ItemBringBridge::OnDecideClick() {
    // Tested here as well, since Update refreshes the button only once per call and a click may
    // come in between.
    if (CurrentState() != State::MainUpdate) return;
    _stateMachine.Next(_mode == Mode::Bring ? State::Decide : State::Sale);
}

platform::Routine ItemBringBridge::Decide() {
    NetworkSystem* network = NetworkSystem::Instance();
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (network != nullptr) {
        network->ClearBringItem();
        // The saved list is emptied before the loop fills it, or items the player has taken out
        // would stay in it.
        if (save != nullptr) save->Data().BringDatabase.BringList.clear();
        for (const auto& item : _listBrings)
            if (auto response = item ? ItemUtil::ConvertBringResponse(*item) : nullptr)
                network->ItemStock().AddBringWithLocalSave(response);
    }
    // Saved before the owner's action runs, so whatever that action starts finds the new set
    // already stored. This happens even without a network.
    if (save != nullptr) save->Save();
    // Runs a copy, so the action may replace _onDecide without destroying the function being run.
    if (Action decide = _onDecide) decide();
    _stateMachine.Next(State::MainUpdate);
    co_return;
}

// Looks through the owned and carried lists but not the sale list, so sold items do not count as
// owned. Id and SystemName must both match.
bool ItemBringBridge::IsKindOwned(const ItemData& item) const {
    const int id = item.JsonData() ? item.JsonData()->Id : -1;
    for (const Items* list : {&_listEquips, &_listSkills, &_listUses, &_listBrings})
        for (const auto& other : *list)
            if (other && other->JsonData() && other->JsonData()->Id == id && other->SystemName() == item.SystemName())
                return true;
    return false;
}

void ItemBringBridge::RemovePhotos(const Items& sold) {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save == nullptr) return;
    auto& photos = save->Data().ItemPhotoSettingDatabase;
    for (const auto& item : sold) {
        if (!item || !item->JsonData()) continue;
        // The photo belongs to the kind: it stays while any copy is still owned.
        if (IsKindOwned(*item)) continue;
        const int id = item->JsonData()->Id;
        if (std::optional<std::string> name = photos.FindItemPhotoName(id, item->SystemName())) {
            const std::string file = Norvik::FileUtil::GetDocumentsPath() + "/" + *name;
            // The name comes from the save data, so a file is deleted only if the name has no path
            // in it, has the form of a photo name for this very item, and the file exists. The
            // setting itself is removed in either case.
            if (Norvik::FileUtil::IsPlainFileName(*name) &&
                ItemPhotoSettingJsonDatabase::IsPhotoFileName(*name, id, item->SystemName()) &&
                platform::FileSystem::Exists(file))
                platform::FileSystem::Remove(file);
        }
        photos.RemoveItemPhotoSetting(id, item->SystemName());
    }
}

platform::Routine ItemBringBridge::Sale() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network != nullptr) {
        RequestSaleItem request;
        // MultiId goes along with the master id so that the chosen copy is sold and not another of
        // the same kind.
        for (const auto& item : _listSales)
            if (item && item->JsonData()) request.Items.push_back({item->JsonData()->Id, item->MultiId()});
        // The reply may come after the page is gone: it only sets this flag.
        auto sold = std::make_shared<bool>(false);
        // A named callback: g++ 12 frees a closure with owning captures twice when it is written inside co_yield.
        NetworkSystem::OnSaleItem onSold = [sold](bool success) { *sold = success; };
        co_yield network->SaleItem(std::move(request), std::move(onSold));
        if (*sold) {
            // The local list keeps the sold items alive for RemovePhotos, and the clear() after it
            // leaves the member surely empty, which a moved-from vector need not be. After a
            // failed sale this block is skipped and the items stay on the sale list.
            const Items items = std::move(_listSales);
            _listSales.clear();
            RemovePhotos(items);
            if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Save();
            ViewSale();
        }
        // Asked for after a failed sale too, so the player data is fetched again either way.
        co_yield network->GetPlayerDataWithErrorHandle();
    }
    _stateMachine.Next(State::MainUpdate);
}

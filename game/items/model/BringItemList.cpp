/*
 * Edits an owned-item list held in a response object. One Initialize shares the caller's object,
 * so later adds and removals show there too; the other builds a separate list. Both leave _datas
 * set, as the constructor does, and the remaining methods use it without a check.
 */
#include "game/items/model/BringItemList.h"

#include <algorithm>
#include <utility>

#include "game/data/MasterData.h"

void BringItemList::Initialize(std::shared_ptr<ResponseItemData> res) {
    _datas = res ? std::move(res) : std::make_shared<ResponseItemData>();
}

void BringItemList::Initialize(const BringItemList& itemList,
                               const std::shared_ptr<ItemDataResponse>& srcItem) {
    auto datas = std::make_shared<ResponseItemData>();
    // Copies the pointers, not the records: erasing below spares the source list, but a change to
    // a record is seen through both.
    datas->Items = itemList._datas->Items;
    auto found = std::find(datas->Items.begin(), datas->Items.end(), srcItem);
    if (found != datas->Items.end()) datas->Items.erase(found);
    _datas = std::move(datas);
}

std::vector<std::string> BringItemList::GetViewList() const {
    std::vector<std::string> names;
    // Empty entries and ids without a master record are skipped, so a name's position may differ
    // from the index GetItem takes.
    for (const auto& item : _datas->Items)
        if (item)
            if (auto record = MasterData::ConvertItemId(item->ItemId)) names.push_back(record->Name);
    return names;
}

void BringItemList::RemoveItem(const std::shared_ptr<ItemDataResponse>& item) {
    auto& items = _datas->Items;
    // Compares pointers, so a different record with the same ids does not match. Only the first
    // match goes.
    auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) items.erase(found);
}

void BringItemList::RemoveItem(int itemId, int multiId) {
    auto& items = _datas->Items;
    auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return item && item->ItemId == itemId && item->MultiId == multiId;
    });
    if (found != items.end()) items.erase(found);
}

void BringItemList::AddItem(std::shared_ptr<ItemDataResponse> item) {
    _datas->Items.push_back(std::move(item));
}

std::shared_ptr<ItemDataResponse> BringItemList::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return _datas->Items[static_cast<size_t>(index)];
}

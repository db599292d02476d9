/*
 * Keeps a run's entries in memory and mirrors the carried ones in the local save's bring database.
 * LoadBringDatabase rebuilds the stock by joining the server's owned items with the saved pairs;
 * other methods then edit the entries, the saved pairs or both. An owned item is named by ItemId
 * and MultiId together, while Remove finds its stock entry by pointer. Without a save system,
 * edits to the stock still work and the saved side is skipped.
 */
#include "game/items/model/ItemStock.h"

#include <algorithm>
#include <utility>

#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/online/NetworkSystem.h"

namespace {

BringJsonDatabase* LocalBring() {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    return save ? &save->Data().BringDatabase : nullptr;
}

}  // namespace

platform::Routine ItemStock::LoadBringDatabase() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (!network) co_return;
    bool success = false;
    std::shared_ptr<ResponseItemData> reply;
    // The routine waits here until the request is done. The callback writes by reference to locals
    // that live in the suspended routine's frame, so success and reply are read only after the
    // wait.
    co_yield network->GetItemList([&](bool ok, std::shared_ptr<ResponseItemData> response) {
        success = ok;
        reply = std::move(response);
    });
    if (!success || !reply) co_return;

    // A second login in the same run of the game loads again; starting from an
    // empty stock keeps the carried items from being doubled.
    Clear();
    const BringJsonDatabase* bring = LocalBring();
    // With a reply but no local save there is no list to join, and the stock stays empty.
    if (!bring) co_return;
    for (const BringJsonData& pair : bring->BringList) {
        // Walking the saved pairs on the outside gives the stock their order; a pair saved twice
        // adds two entries for the same owned item.
        auto found = std::find_if(reply->Items.begin(), reply->Items.end(), [&](const auto& item) {
            return item && item->ItemId == pair.ItemId && item->MultiId == pair.MultiId;
        });
        if (found != reply->Items.end()) AddBring(*found);
    }
}

void ItemStock::AddBring(const std::shared_ptr<ItemDataResponse>& item) {
    if (!item) return;
    auto entry = std::make_shared<Item>();
    entry->ItemId = item->ItemId;
    entry->CategoryId = static_cast<ServerDefine::ItemCategoryId>(item->CategoryId);
    entry->SubCategoryId = static_cast<ServerDefine::ItemSubCategoryId>(item->SubCategoryId);
    entry->MultiId = item->MultiId;
    entry->Strong = item->Level;
    entry->R = item->R;
    entry->G = item->G;
    entry->B = item->B;
    entry->LockFlg = item->LockFlg;
    entry->ItemData = item;
    entry->Bring = true;
    entry->Delete = false;
    _stock.push_back(std::move(entry));
}

void ItemStock::AddBringWithLocalSave(const std::shared_ptr<ItemDataResponse>& item) {
    if (!item) return;
    if (BringJsonDatabase* bring = LocalBring()) bring->BringList.push_back({item->ItemId, item->MultiId});
    AddBring(item);
}

void ItemStock::SetWeaponEquip(int itemId, int multiId) {
    if (BringJsonDatabase* bring = LocalBring()) {
        bring->WeaponItemId = itemId;
        bring->WeaponMultiId = multiId;
    }
}

void ItemStock::SetArmorEquip(int itemId, int multiId) {
    if (BringJsonDatabase* bring = LocalBring()) {
        bring->ArmorItemId = itemId;
        bring->ArmorMultiId = multiId;
    }
}

void ItemStock::Add(std::shared_ptr<Item> item) {
    if (item) _stock.push_back(std::move(item));
}

std::shared_ptr<ItemStock::Item> ItemStock::Get(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return _stock[static_cast<size_t>(index)];
}

void ItemStock::Remove(const std::shared_ptr<Item>& item, bool deleteBring) {
    if (!item) return;
    if (deleteBring) {
        if (BringJsonDatabase* bring = LocalBring()) {
            auto& list = bring->BringList;
            auto pair = std::find_if(list.begin(), list.end(), [&](const BringJsonData& p) {
                return p.ItemId == item->ItemId && p.MultiId == item->MultiId;
            });
            if (pair != list.end()) list.erase(pair);
        }
    }
    // Compares pointers, so another entry with the same ids stays; an entry that is not in the
    // stock is no error.
    auto entry = std::find(_stock.begin(), _stock.end(), item);
    if (entry != _stock.end()) _stock.erase(entry);
}

// Only sets the flag: the entries stay in the stock and still count in GetCount and GetViewList.
void ItemStock::DeleteRequest(int itemId, int multiId) {
    for (const auto& entry : _stock)
        if (entry->ItemId == itemId && entry->MultiId == multiId) entry->Delete = true;
}

std::vector<std::string> ItemStock::GetViewList() const {
    std::vector<std::string> names;
    for (const auto& entry : _stock)
        if (auto record = MasterData::ConvertItemId(entry->ItemId)) names.push_back(record->Name);
    return names;
}

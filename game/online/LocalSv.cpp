/*
 * Turns the rows of the local item table into an item-list reply. It reads the table alone, so a
 * changed save shows up only after the next Load.
 */
#include "game/online/LocalSv.h"

std::shared_ptr<ResponseItemData> LocalSv::GetItemList() const {
    auto response = std::make_shared<ResponseItemData>();
    const PlayerItemTbl& table = _database.PlayerItem();
    for (int i = 0; i < table.Count(); ++i) {
        const PlayerItemRecord& row = table.Get(i);
        // Each row is copied into its own record, so changing the reply leaves the table alone.
        auto item = std::make_shared<ItemDataResponse>();
        item->ItemId = row.ItemId;
        item->MultiId = row.MultiId;
        item->CategoryId = row.CategoryId;
        item->SubCategoryId = row.SubCategoryId;
        item->Level = row.Level;
        item->Progress = row.Progress;
        item->R = row.R;
        item->G = row.G;
        item->B = row.B;
        item->LockFlg = false;
        response->Items.push_back(std::move(item));
    }
    return response;
}

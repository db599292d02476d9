/*
 * Answers the game's account requests on the device from the tables of _database. A request that
 * changes something edits stones, items, ranks or score rows in memory and then calls Save once,
 * so its parts are stored together or not at all. The result of that Save decides the reply: a
 * bool, or for a score a response or null. Refusals come before the first edit, so a refused
 * request leaves the tables as they were.
 */
#include "game/online/local/LocalSv.h"

#include <algorithm>
#include <limits>

#include "game/items/model/SaleSystem.h"

// A balance stops at 0: spending 8 from 5 leaves 0. The shortage is not reported, so UseStone and
// StrongItem do not fail because of it.
void LocalSv::Spend(int& balance, int amount) {
    balance -= amount;
    if (balance < 0) balance = 0;
}

bool LocalSv::GetStone(int r, int g, int b, int free) {
    PlayerDataTbl& player = _database.PlayerData();
    player.StoneR += r;
    player.StoneG += g;
    player.StoneB += b;
    player.StoneVezudovFree += free;
    return _database.Save();
}

bool LocalSv::UseStone(int r, int g, int b, int free) {
    PlayerDataTbl& player = _database.PlayerData();
    Spend(player.StoneR, r);
    Spend(player.StoneG, g);
    Spend(player.StoneB, b);
    Spend(player.StoneVezudovFree, free);
    return _database.Save();
}

std::shared_ptr<ResponseGetPlayerData> LocalSv::GetPlayerData() const {
    const PlayerDataTbl& player = _database.PlayerData();
    auto response = std::make_shared<ResponseGetPlayerData>();
    response->StoneR = player.StoneR;
    response->StoneG = player.StoneG;
    response->StoneB = player.StoneB;
    response->StoneVezudovFree = player.StoneVezudovFree;
    response->TotalRank = player.TotalRank;
    response->TerevanRank = player.TerevanRank;
    return response;
}

bool LocalSv::GetItem(const RequestGetItem& request) {
    PlayerItemTbl& table = _database.PlayerItem();
    for (const ItemStruct& item : request.Items) {
        PlayerItemRecord row;
        row.UniqueId = request.UniqueId;
        row.ItemId = item.ItemId;
        // Looked up again for each item, after the rows before it were added, so two copies in one
        // request differ: with 4 as the highest number for that ItemId, they get 5 and 6.
        row.MultiId = table.GetMaxMultiId(item.ItemId) + 1;
        row.CategoryId = item.CategoryId;
        row.SubCategoryId = item.SubCategoryId;
        row.Level = item.Level;
        row.Progress = 0;
        row.R = item.R;
        row.G = item.G;
        row.B = item.B;
        table.Add(row);
    }
    return _database.Save();
}

// A pair with no row is skipped without an error, so the rest of the request still goes through.
// With credit set, the price is worked out before the removal, because row refers into the table.
void LocalSv::RemoveLast(int itemId, int multiId, bool credit) {
    PlayerItemTbl& table = _database.PlayerItem();
    const int index = table.FindLastIndex(itemId, multiId);
    if (index < 0) return;
    if (credit) {
        const PlayerItemRecord& row = table.Get(index);
        // The sale screens show the price of Level + 1; the credit matches it.
        const SaleSystem::ColorStone stone = SaleSystem::SaleItemSimulate(
            static_cast<ServerDefine::ItemSubCategoryId>(row.SubCategoryId), row.R, row.G, row.B, row.Level + 1);
        PlayerDataTbl& player = _database.PlayerData();
        player.StoneR += stone.R;
        player.StoneG += stone.G;
        player.StoneB += stone.B;
        player.StoneVezudovFree += stone.Vezudov;
    }
    table.Remove(index);
}

bool LocalSv::UseItem(const RequestUseItem& request) {
    for (const ItemMultiStruct& item : request.Items) RemoveLast(item.ItemId, item.MultiId, false);
    return _database.Save();
}

// An item that is not in the table counts as unlocked; in a sale, RemoveLast then skips it.
bool LocalSv::IsLocked(int itemId, int multiId) const {
    const PlayerItemTbl& table = _database.PlayerItem();
    const int index = table.FindLastIndex(itemId, multiId);
    return index >= 0 && table.Get(index).LockFlg;
}

bool LocalSv::SaleItem(const RequestSaleItem& request) {
    // A locked item is never sold: the whole sale is refused, as the web service does.
    for (const ItemMultiStruct& item : request.Items)
        if (IsLocked(item.ItemId, item.MultiId)) return false;
    // Starts only once the whole list has passed, so one locked item among three leaves all three
    // unsold and no stones credited.
    for (const ItemMultiStruct& item : request.Items) RemoveLast(item.ItemId, item.MultiId, true);
    return _database.Save();
}

std::shared_ptr<ResponseItemData> LocalSv::GetItemList() const {
    auto response = std::make_shared<ResponseItemData>();
    const PlayerItemTbl& table = _database.PlayerItem();
    for (int i = 0; i < table.Count(); ++i) {
        const PlayerItemRecord& row = table.Get(i);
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
        item->LockFlg = row.LockFlg;
        response->Items.push_back(std::move(item));
    }
    return response;
}

bool LocalSv::StrongItem(const RequestStrongItem& request) {
    PlayerItemRecord* row = _database.PlayerItem().FindItemRecord(request.ItemId, request.MultiId);
    // Nor is a locked item used up as material.
    if (!row || IsLocked(request.MaterialItemId, request.MaterialMultiId)) return false;
    // The level and colours replace the old values, while the stone fields below are amounts to
    // subtract.
    row->Level = request.Strong;
    row->R = request.R;
    row->G = request.G;
    row->B = request.B;
    PlayerDataTbl& player = _database.PlayerData();
    Spend(player.StoneR, request.UseStoneR);
    Spend(player.StoneG, request.UseStoneG);
    Spend(player.StoneB, request.UseStoneB);
    Spend(player.StoneVezudovFree, request.UseStoneVezudovFree);
    // Comes after the last use of row, because a removal can shift the rows it points into.
    RemoveLast(request.MaterialItemId, request.MaterialMultiId, false);
    return _database.Save();
}

bool LocalSv::UpdateItemLock(const RequestUpdateItemLock& request) {
    PlayerItemRecord* row = _database.PlayerItem().FindItemRecord(request.ItemId, request.MultiId);
    if (!row) return false;
    const bool before = row->LockFlg;
    row->LockFlg = request.LockFlg;
    if (_database.Save()) return true;
    row->LockFlg = before;
    return false;
}

bool LocalSv::UpdateRank(const RequestUpdateRank& request) {
    PlayerDataTbl& player = _database.PlayerData();
    // Summed as long long so the addition cannot overflow before the result is held between 0 and
    // the largest int: a total of 10 with an increase of -15 gives 0.
    const long long total = static_cast<long long>(player.TotalRank) + request.IncTotalRank;
    player.TotalRank = total < 0 ? 0 : static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
    // This rank is replaced, not added to.
    player.TerevanRank = request.TerevanRank;
    return _database.Save();
}

std::shared_ptr<ResponseUploadDungeonScore> LocalSv::UploadDungeonScore(const RequestUploadDungeonScore& request) {
    PlayerDataTbl& player = _database.PlayerData();
    const bool cleared = request.IsClear >= 1;
    // A dungeon gets its clear row once; later clears find it and add nothing.
    if (cleared && !player.HasClear(request.DungeonId)) {
        PlayerClearRecord clear;
        clear.DungeonId = request.DungeonId;
        clear.OpenFlg = true;
        clear.FirstClear = false;
        player.ClearRecords.push_back(clear);
    }
    // Looked up before the new row is added, or the run could be compared with itself. The turn
    // count is copied out because push_back may move the rows and leave best dangling.
    const PlayerScoreRecord* best = player.FirstRecord(request.DungeonId);
    const bool hasBest = best != nullptr;
    const int bestTurn = hasBest ? best->UseTurn : -1;

    PlayerScoreRecord score;
    score.DungeonId = request.DungeonId;
    score.FloorNo = request.FloorNo;
    score.IsClear = cleared;
    score.UseTurn = request.UseTurn;
    score.R = request.R;
    score.G = request.G;
    score.B = request.B;
    score.WR = request.WR;
    score.WG = request.WG;
    score.WB = request.WB;
    score.AR = request.AR;
    score.AG = request.AG;
    score.AB = request.AB;
    score.WeaponId = request.WeaponId;
    score.ArmorId = request.ArmorId;
    player.ScoreRecords.push_back(score);

    auto response = std::make_shared<ResponseUploadDungeonScore>();
    response->DungeonId = request.DungeonId;
    response->NewRecord = false;
    response->RecordNo = request.UseTurn;
    response->PreRecordNo = bestTurn;
    if (!cleared) {
        // A run that was not cleared is no record and reports no turn count, though its score row
        // is kept.
        response->RecordNo = -1;
    } else {
        // Fewer turns win and a tie does not: against 120 turns, a clear in 100 is a record and
        // one in 120 is not. With no earlier row a clear is a record, and PreRecordNo stays -1.
        response->NewRecord = !hasBest || request.UseTurn < bestTurn;
    }
    if (!_database.Save()) return nullptr;
    return response;
}

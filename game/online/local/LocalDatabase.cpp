/*
 * Moves the local server's stones, ranks, clears, scores and owned items between the working
 * tables and the local save document. Load fills the tables from the document, and importData
 * copies them back out into the document's form. Save swaps that form into the document and writes
 * it; when the write fails, it puts the old parts back and runs Load again. A new saved value has
 * to be added to both Load and importData, or it does not survive a save and reload.
 */
#include "game/online/local/LocalDatabase.h"

#include <utility>

#include "game/data/ItemDatabase.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"

namespace {

// Without master data the lookup goes on with a null record, so a saved row still gets a
// sub-category.
int SubCategoryOf(int itemId) {
    MasterData* master = MasterData::Instance();
    const auto record = master ? master->ItemDatabase().Find(itemId) : nullptr;
    return static_cast<int>(ItemDatabase::GetSubCategoryId(record.get()));
}

}  // namespace

// Both tables are emptied first, so a second Load replaces the rows instead of doubling them.
// Items keep their saved order, on which the local server's last-match lookups depend.
void LocalDatabase::Load() {
    _playerData = PlayerDataTbl{};
    _playerItem.Clear();
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (!save) return;
    const LocalPlayerJsonData& player = save->Data().PlayerData;
    _playerData.StoneR = player.StoneR;
    _playerData.StoneG = player.StoneG;
    _playerData.StoneB = player.StoneB;
    _playerData.StoneVezudovFree = player.StoneVezudovFree;
    _playerData.TotalRank = player.TotalRank;
    _playerData.TerevanRank = player.TerevanRank;
    for (const LocalClearJsonData& saved : player.ClearTbl) {
        PlayerClearRecord row;
        row.DungeonId = saved.DungeonId;
        row.OpenFlg = saved.OpenFlg;
        row.FirstClear = saved.FirstClear;
        _playerData.ClearRecords.push_back(row);
    }
    for (const LocalScoreJsonData& saved : player.ScoreTbl) {
        PlayerScoreRecord row;
        row.DungeonId = saved.DungeonId;
        row.FloorNo = saved.FloorNo;
        row.IsClear = saved.IsClear;
        row.UseTurn = saved.UseTurn;
        row.R = saved.R;
        row.G = saved.G;
        row.B = saved.B;
        row.WR = saved.WR;
        row.WG = saved.WG;
        row.WB = saved.WB;
        row.AR = saved.AR;
        row.AG = saved.AG;
        row.AB = saved.AB;
        row.WeaponId = saved.WeaponId;
        row.ArmorId = saved.ArmorId;
        _playerData.ScoreRecords.push_back(row);
    }
    for (const LocalItemJsonData& saved : save->Data().ItemDatabase.ItemDatas) {
        PlayerItemRecord record;
        record.UniqueId = saved.UniqueId;
        record.ItemId = saved.ItemId;
        record.MultiId = saved.MultiId;
        record.CategoryId = saved.CategoryId;
        record.SubCategoryId = SubCategoryOf(saved.ItemId);
        record.Level = saved.Level;
        record.Progress = saved.Progress;
        record.R = saved.R;
        record.G = saved.G;
        record.B = saved.B;
        record.LockFlg = saved.LockFlg;
        _playerItem.Add(record);
    }
}

void LocalDatabase::importData(LocalPlayerJsonData& player, LocalItemJsonDatabase& items) const {
    player.StoneR = _playerData.StoneR;
    player.StoneG = _playerData.StoneG;
    player.StoneB = _playerData.StoneB;
    player.StoneVezudovFree = _playerData.StoneVezudovFree;
    player.TotalRank = _playerData.TotalRank;
    player.TerevanRank = _playerData.TerevanRank;
    player.ClearTbl.clear();
    for (const PlayerClearRecord& row : _playerData.ClearRecords)
        player.ClearTbl.push_back({row.DungeonId, row.OpenFlg, row.FirstClear});
    player.ScoreTbl.clear();
    // The values match the saved record's fields by position, so their order must follow its
    // declaration; two swapped ints would still compile.
    for (const PlayerScoreRecord& row : _playerData.ScoreRecords)
        player.ScoreTbl.push_back({row.DungeonId, row.FloorNo, row.IsClear, row.UseTurn, row.R, row.G, row.B, row.WR,
                                   row.WG, row.WB, row.AR, row.AG, row.AB, row.WeaponId, row.ArmorId});
    items.ItemDatas.clear();
    // SubCategoryId is not written, as Load derives it again from ItemId.
    for (int i = 0; i < _playerItem.Count(); ++i) {
        const PlayerItemRecord& row = _playerItem.Get(i);
        items.ItemDatas.push_back(
            {row.UniqueId, row.ItemId, row.MultiId, row.CategoryId, row.Level, row.Progress, row.R, row.G, row.B,
             row.LockFlg});
    }
}

bool LocalDatabase::Save() {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (!save) return false;
    // Starts from default objects, so a field that importData does not set is saved with its
    // default.
    LocalPlayerJsonData player;
    LocalItemJsonDatabase items;
    importData(player, items);
    LocalPlayerJsonData previousPlayer = std::exchange(save->Data().PlayerData, std::move(player));
    LocalItemJsonDatabase previousItems = std::exchange(save->Data().ItemDatabase, std::move(items));
    if (save->Save()) return true;
    // A request whose write did not hold changes nothing, so a retry of it
    // is not applied twice.
    save->Data().PlayerData = std::move(previousPlayer);
    save->Data().ItemDatabase = std::move(previousItems);
    // Rebuilding from the restored document undoes the request in the tables too: with StoneR at
    // 10 and a grant of 5, a failed write leaves 10, and the retry makes 15, not 20.
    Load();
    return false;
}

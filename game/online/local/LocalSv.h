#pragma once
// The on-device server: answers the core operations from the local tables,
// at once, without networking. Every operation that changes the tables ends
// in one atomic save of the local save file, however many items the request
// names; it reports whether that save held (the file keeps the last tables
// that were saved when it did not).
#include <memory>

#include "game/online/CustomSv.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/local/LocalDatabase.h"
#include "game/online/wire/ResponseItemData.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/online/wire/StoneRecords.h"

class LocalSv : public CustomSv {
public:
    const LocalDatabase& Database() const { return _database; }

    // Fills the tables from the local save.
    void Load() override { _database.Load(); }

    // Adds to the four balances without a limit.
    bool GetStone(int r, int g, int b, int free);
    // Takes from the four balances; none goes below 0.
    bool UseStone(int r, int g, int b, int free);
    // Balances and ranks; bought rainbow stones stay 0.
    std::shared_ptr<ResponseGetPlayerData> GetPlayerData() const;
    // One row per item; each copy of an item id numbers one above the
    // highest copy held.
    bool GetItem(const RequestGetItem& request);
    // Removes the last row of each named instance; names it does not hold
    // are passed over.
    bool UseItem(const RequestUseItem& request);
    // Removes the last row of each named instance and credits the stones of
    // that row alone.
    bool SaleItem(const RequestSaleItem& request);
    // One record per row of the item table, in table order; no locks locally.
    std::shared_ptr<ResponseItemData> GetItemList() const;
    // Raises the item, pays the stones (none below 0) and consumes the
    // material. False, with nothing changed, when the item is not held.
    bool StrongItem(const RequestStrongItem& request);
    // Stores the item's lock; false when the item is not owned or the save fails.
    bool UpdateItemLock(const RequestUpdateItemLock& request);
    // Adds to the total rank (never below 0) and sets the Terevan rank, up or down.
    bool UpdateRank(const RequestUpdateRank& request);
    // Records the run and compares it with the best cleared run of the same
    // dungeon. None when the save did not hold.
    std::shared_ptr<ResponseUploadDungeonScore> UploadDungeonScore(const RequestUploadDungeonScore& request);

private:
    void RemoveLast(int itemId, int multiId, bool credit);
    // Whether the row a sale or an enhancement would use up is locked.
    bool IsLocked(int itemId, int multiId) const;
    static void Spend(int& balance, int amount);

    LocalDatabase _database;
};

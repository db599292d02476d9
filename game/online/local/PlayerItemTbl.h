#pragma once
// The local server's table of owned items, in grant order.
#include "game/online/local/CustomTable.h"

class PlayerItemRecord : public CustomRecord {
public:
    int UniqueId = 0;  // the account the item was granted to
    int ItemId = 0;
    int MultiId = 0;  // unique per ItemId
    int CategoryId = 0;
    int SubCategoryId = 0;
    int Level = 0;
    int Progress = 0;
    int R = 0;
    int G = 0;
    int B = 0;
    bool LockFlg = false;
};

class PlayerItemTbl : public CustomTable<PlayerItemRecord> {
public:
    // The highest MultiId among the rows of the item; -1 when it has none.
    int GetMaxMultiId(int itemId) const;
    // The first row with both ids, in table order; none when there is none.
    PlayerItemRecord* FindItemRecord(int itemId, int multiId);
    // The last row with both ids; -1 when there is none.
    int FindLastIndex(int itemId, int multiId) const;
};

/*
 * Finds owned items by item id and copy number with plain scans, from the front or the back of the
 * table.
 */
#include "game/online/local/PlayerItemTbl.h"

#include <algorithm>

int PlayerItemTbl::GetMaxMultiId(int itemId) const {
    // Starting at -1 gives the first copy of an item the number 0.
    int max = -1;
    for (int i = 0; i < Count(); ++i)
        if (Get(i).ItemId == itemId) max = std::max(max, Get(i).MultiId);
    return max;
}

PlayerItemRecord* PlayerItemTbl::FindItemRecord(int itemId, int multiId) {
    for (int i = 0; i < Count(); ++i) {
        PlayerItemRecord& row = Get(i);
        if (row.ItemId == itemId && row.MultiId == multiId) return &row;
    }
    return nullptr;
}

int PlayerItemTbl::FindLastIndex(int itemId, int multiId) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (Get(i).ItemId == itemId && Get(i).MultiId == multiId) return i;
    return -1;
}

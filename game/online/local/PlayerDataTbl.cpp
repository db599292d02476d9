/*
 * Scans the player's rows for the best cleared run of a dungeon and for its clear mark.
 */
#include "game/online/local/PlayerDataTbl.h"

#include <algorithm>

// The result points into ScoreRecords, so adding a run can leave it dangling.
const PlayerScoreRecord* PlayerDataTbl::FirstRecord(int dungeonId) const {
    const PlayerScoreRecord* best = nullptr;
    for (const PlayerScoreRecord& row : ScoreRecords) {
        if (!row.IsClear || row.DungeonId != dungeonId) continue;
        if (!best || row.UseTurn < best->UseTurn) best = &row;
    }
    return best;
}

bool PlayerDataTbl::HasClear(int dungeonId) const {
    return std::any_of(ClearRecords.begin(), ClearRecords.end(),
                       [dungeonId](const PlayerClearRecord& row) { return row.DungeonId == dungeonId; });
}

/*
 * Decides which dungeons a list shows and what record text goes with them. Lookups go through one
 * linear search by id, over either the story list or the extra list of the clear data. Listed
 * joins those answers with the rank rule and returns indices into the vector it was given, so they
 * fit that vector alone. Nothing is kept between calls.
 */
#include "game/screens/DungeonSelectUtil.h"

#include <vector>

#include "game/data/DungeonJsonData.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ScoreRecords.h"

namespace {

// The result points into the list itself, so it must not outlive the list. With duplicate ids the
// first entry wins.
const ClearedDungeonResponse* FindEntry(const std::vector<ClearedDungeonResponse>& list, int dungeonId) {
    for (const ClearedDungeonResponse& entry : list)
        if (entry.DungeonId == dungeonId) return &entry;
    return nullptr;
}

std::string Best(const std::vector<ClearedDungeonResponse>& list, int dungeonId) {
    const ClearedDungeonResponse* entry = FindEntry(list, dungeonId);
    // A record of 0 is a real one and gives "0"; the dash is for a missing entry or a negative
    // record.
    if (entry == nullptr || entry->BestRecord < 0) return "-";
    return std::to_string(entry->BestRecord);
}

}  // namespace

bool DungeonSelectUtil::IsView(const ResponseGetClearDungeonList& clearData, int dungeonId) {
    return FindEntry(clearData.DungeonList, dungeonId) != nullptr;
}

bool DungeonSelectUtil::IsExtra(const ResponseGetClearDungeonList& clearData, int dungeonId) {
    return FindEntry(clearData.ExtraList, dungeonId) != nullptr;
}

std::string DungeonSelectUtil::GetBestRecord(const ResponseGetClearDungeonList& clearData, int dungeonId) {
    return Best(clearData.DungeonList, dungeonId);
}

std::string DungeonSelectUtil::GetBestRecordExtra(const ResponseGetClearDungeonList& clearData, int dungeonId) {
    return Best(clearData.ExtraList, dungeonId);
}

bool DungeonSelectUtil::IsExtraOpen(int dungeonId) {
    if (dungeonId == AlwaysOpenExtraId) return true;
    NetworkSystem* network = NetworkSystem::Instance();
    return network != nullptr && network->PlayerData.TerevanRank == ExtraOpenRank;
}

std::vector<int> DungeonSelectUtil::Listed(const ResponseGetClearDungeonList& clearData,
                                          const std::vector<std::shared_ptr<DungeonJsonData>>& dungeons, bool extra) {
    std::vector<int> listed;
    // Counting down puts the last entry first: three dungeons that all pass give 2, 1, 0.
    for (int i = static_cast<int>(dungeons.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<DungeonJsonData>& dungeon = dungeons[static_cast<size_t>(i)];
        if (!dungeon) continue;
        const int id = dungeon->Id;
        // An id in the extra list never shows in the story tab, even if it is also the new
        // dungeon. While it is not open it shows in neither tab.
        const bool shown = extra ? IsExtra(clearData, id) && IsExtraOpen(id)
                                 : !IsExtra(clearData, id) && (IsView(clearData, id) || id == clearData.NewDungeonId);
        if (shown) listed.push_back(i);
    }
    return listed;
}

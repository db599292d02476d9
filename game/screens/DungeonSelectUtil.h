#pragma once
// The rules that read the player's clear data, shared by the stage
// selection and the ranking list.
#include <memory>
#include <string>
#include <vector>

class DungeonJsonData;
class ResponseGetClearDungeonList;

class DungeonSelectUtil {
public:
    // The dungeon is among the cleared story dungeons.
    static bool IsView(const ResponseGetClearDungeonList& clearData, int dungeonId);
    // The dungeon is among the cleared extra dungeons.
    static bool IsExtra(const ResponseGetClearDungeonList& clearData, int dungeonId);
    // The first entry's best record in decimal; "-" when none or negative.
    static std::string GetBestRecord(const ResponseGetClearDungeonList& clearData, int dungeonId);
    static std::string GetBestRecordExtra(const ResponseGetClearDungeonList& clearData, int dungeonId);
    // Every extra dungeon is open at world-tree rank 2, dungeon 31 always.
    // Without player data the rank counts as 0.
    static bool IsExtraOpen(int dungeonId);
    // The places in the master list of the dungeons a tab lists, newest
    // first: the open extra dungeons, or the story dungeons cleared so far
    // and the next one.
    static std::vector<int> Listed(
        const ResponseGetClearDungeonList& clearData, const std::vector<std::shared_ptr<DungeonJsonData>>& dungeons,
        bool extra);

    static constexpr int AlwaysOpenExtraId = 31;
    static constexpr int ExtraOpenRank = 2;
};

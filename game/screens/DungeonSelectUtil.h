#pragma once
// The rules that read the player's clear data, shared by the stage
// selection and the ranking list.
#include <string>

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

    static constexpr int AlwaysOpenExtraId = 31;
    static constexpr int ExtraOpenRank = 2;
};

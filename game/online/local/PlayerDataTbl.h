#pragma once
// The local server's player table: stone balances, ranks, the cleared
// dungeons and every uploaded run.
#include <vector>

class PlayerClearRecord {
public:
    int DungeonId = 0;
    bool OpenFlg = true;
    bool FirstClear = false;  // carried only
};

class PlayerScoreRecord {
public:
    int DungeonId = 0;
    int FloorNo = 0;
    bool IsClear = false;
    int UseTurn = 0;
    int R = 0;  // the player's colour
    int G = 0;
    int B = 0;
    int WR = 0;  // the weapon's
    int WG = 0;
    int WB = 0;
    int AR = 0;  // the armour's
    int AG = 0;
    int AB = 0;
    int WeaponId = -1;  // -1: none
    int ArmorId = -1;
};

class PlayerDataTbl {
public:
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    // The local server has no bought rainbow stones.
    int StoneVezudovFree = 0;
    int TotalRank = 0;
    int TerevanRank = 0;
    std::vector<PlayerClearRecord> ClearRecords;
    std::vector<PlayerScoreRecord> ScoreRecords;  // in upload order

    // The best cleared run of one dungeon: the first cleared row, replaced
    // only by a later one with strictly fewer turns; none when the dungeon was
    // never cleared. Runs of other dungeons never count, so a short dungeon
    // cannot hide the records of a long one.
    const PlayerScoreRecord* FirstRecord(int dungeonId) const;
    bool HasClear(int dungeonId) const;
};

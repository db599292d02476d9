#pragma once
// Records of finished runs: scores, ranks, cleared dungeons and the ranking
// tables.
#include <string>
#include <vector>

#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ResponseBase.h"

// Development scenes only.
class RequestPlayResult : public RequestBase {
public:
    int DungeonId = 0;
    int ResultFloor = 0;  // floor reached
    int UseTurn = 0;
    std::string Message;
};
RECORD_FIELDS_DERIVED(RequestPlayResult, RequestBase, DungeonId, ResultFloor, UseTurn, Message)

class ResponsePlayResult : public ResponseBase {
public:
    int Ranking = -1;
};
RECORD_FIELDS_DERIVED(ResponsePlayResult, ResponseBase, Ranking)

class RequestUpdateRank : public RequestBase {
public:
    int IncTotalRank = 0;  // added to the total rank
    int TerevanRank = 0;   // the new world-tree rank
};
RECORD_FIELDS_DERIVED(RequestUpdateRank, RequestBase, IncTotalRank, TerevanRank)

// The score of one finished run. Without equipment the ids are -1 and the
// colours 0.
class RequestUploadDungeonScore : public RequestBase {
public:
    int DungeonId = 0;
    int FloorNo = 0;  // the floor number shown when the run ended
    int IsClear = 0;  // 1 cleared, 0 not
    int UseTurn = 0;
    int R = 0;  // the player's colour at the end
    int G = 0;
    int B = 0;
    int WR = 0;  // the weapon's colour
    int WG = 0;
    int WB = 0;
    int AR = 0;  // the armour's colour
    int AG = 0;
    int AB = 0;
    int WeaponId = -1;
    int ArmorId = -1;
    bool RecordCleared = true;
};
RECORD_FIELDS_DERIVED(RequestUploadDungeonScore, RequestBase, DungeonId, FloorNo, IsClear, UseTurn, R, G, B, WR, WG,
                      WB, AR, AG, AB, WeaponId, ArmorId, RecordCleared)

class DungeonScoreRankingResponse {
public:
    int Order = 0;
    std::string Name;
    bool Self = false;
};
RECORD_FIELDS(DungeonScoreRankingResponse, Order, Name, Self)

class ResponseUploadDungeonScore : public ResponseBase {
public:
    bool NewRecord = false;  // the run set a new best
    int DungeonId = 0;
    int RecordNo = 0;     // this run's record; -1 when the run does not count
    int PreRecordNo = 0;  // the previous best; -1 when there is none
    std::vector<DungeonScoreRankingResponse> Rankings;
};
RECORD_FIELDS_DERIVED(ResponseUploadDungeonScore, ResponseBase, NewRecord, DungeonId, RecordNo, PreRecordNo, Rankings)

class RequestGetRankingData : public RequestBase {
public:
    int Mode = 0;  // 0 total, 1 monthly, 2 last month
    int DungeonId = 0;
};
RECORD_FIELDS_DERIVED(RequestGetRankingData, RequestBase, Mode, DungeonId)

class RankingDataResponse {
public:
    int Order = 0;  // place
    std::string PlayerName;
    int UseTurn = 0;
    int R = 0;
    int G = 0;
    int B = 0;
    int WR = 0;
    int WG = 0;
    int WB = 0;
    int AR = 0;
    int AG = 0;
    int AB = 0;
    int WeaponId = 0;
    int ArmorId = 0;
    int RankState = 0;  // the service's own meaning
    bool Self = false;  // this player's row
};
RECORD_FIELDS(RankingDataResponse, Order, PlayerName, UseTurn, R, G, B, WR, WG, WB, AR, AG, AB, WeaponId, ArmorId,
              RankState, Self)

class ResponseGetRankingData : public ResponseBase {
public:
    std::vector<RankingDataResponse> RankingDatas;
};
RECORD_FIELDS_DERIVED(ResponseGetRankingData, ResponseBase, RankingDatas)

class RequestGetClearDungeonList : public RequestBase {};
RECORD_FIELDS_BASE_ONLY(RequestGetClearDungeonList, RequestBase)

class ClearedDungeonResponse {
public:
    int DungeonId = 0;
    int BestRecord = 0;  // below 0: none
};
RECORD_FIELDS(ClearedDungeonResponse, DungeonId, BestRecord)

class ResponseGetClearDungeonList : public ResponseBase {
public:
    std::vector<ClearedDungeonResponse> DungeonList;  // cleared dungeons
    std::vector<ClearedDungeonResponse> ExtraList;    // cleared extra dungeons
    int NewDungeonId = 0;  // the next dungeon to open
};
RECORD_FIELDS_DERIVED(ResponseGetClearDungeonList, ResponseBase, DungeonList, ExtraList, NewDungeonId)

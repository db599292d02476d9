#pragma once
// The score of one finished run.
#include "game/online/RequestBase.h"

class RequestUploadDungeonScore : public RequestBase {
public:
    int DungeonId = 0;
    // The floor number shown when the run ended.
    int FloorNo = 0;
    int IsClear = 0;
    int UseTurn = 0;
    int R = 0, G = 0, B = 0;
    int WR = 0, WG = 0, WB = 0;
    int AR = 0, AG = 0, AB = 0;
    // Master-data ids; -1 when nothing is equipped.
    int WeaponId = 0;
    int ArmorId = 0;
    bool RecordCleared = true;
};
RECORD_FIELDS_DERIVED(RequestUploadDungeonScore, RequestBase, DungeonId, FloorNo, IsClear, UseTurn, R, G, B, WR, WG,
                      WB, AR, AG, AB, WeaponId, ArmorId, RecordCleared)

#pragma once
// The save record of the event edition.
#include "platform/codec/JsonRecord.h"

class GameSaveE07 {
public:
    int UniqueId = -1;
    bool Initialize = false;
    bool FirstDungeon = false;
};
RECORD_FIELDS(GameSaveE07, UniqueId, Initialize, FirstDungeon)

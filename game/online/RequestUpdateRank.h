#pragma once
// A new world-tree rank, and an amount added to the total rank.
#include "game/online/RequestBase.h"

class RequestUpdateRank : public RequestBase {
public:
    int IncTotalRank = 0;
    int TerevanRank = 0;
};
RECORD_FIELDS_DERIVED(RequestUpdateRank, RequestBase, IncTotalRank, TerevanRank)

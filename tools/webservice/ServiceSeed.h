#pragma once
// Fills a loopback service's state for tests: accounts that can log in,
// their cleared runs (this month or months back) and presents put aside.
#include <string>

#include "tools/webservice/ServiceState.h"

namespace loopback {

class ServiceSeed {
public:
    // One cleared run as the score upload records it.
    struct Run {
        int DungeonId = 0;
        int UseTurn = 0;
        // 0: this month, 1: last month.
        int MonthsBack = 0;
        int R = 0, G = 0, B = 0;
        int WeaponId = -1, WR = 0, WG = 0, WB = 0;
        int ArmorId = -1, AR = 0, AG = 0, AB = 0;
    };

    // An account that logs in with this login id and password.
    static Account& AddAccount(ServiceState& state, int loginId, const std::string& password, int uniqueId,
                               const std::string& name);
    // The run goes into the score tables and the account's clear list (its
    // best record kept), under the extra list for the state's extra dungeons.
    static void AddRun(ServiceState& state, int uniqueId, const Run& run);
    static void AddPresent(ServiceState& state, int uniqueId, const PresentItemDataResponse& present);
    // The month key of the score tables, months back from now.
    static int Month(int monthsBack);
};

}  // namespace loopback

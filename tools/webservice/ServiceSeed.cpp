/*
 * Fills a ServiceState with accounts, their dungeon runs and presents. AddAccount must come first,
 * since the others look the account up by unique id: without it a present is dropped and a run
 * leaves only its score row. A run otherwise feeds both the shared scores and the account's own
 * clear list.
 */
#include "tools/webservice/ServiceSeed.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

namespace loopback {

Account& ServiceSeed::AddAccount(ServiceState& state, int loginId, const std::string& password, int uniqueId,
                                 const std::string& name) {
    std::mt19937 random(static_cast<unsigned>(uniqueId));
    Account account;
    account.LoginId = loginId;
    account.SetPassword(password, random);
    account.UniqueId = uniqueId;
    account.OpenId = "P-" + std::to_string(uniqueId);
    account.Name = name;
    state.Accounts.push_back(account);
    // Keeps the next id above those seeded, in whatever order: from 1, ids 5 then 3 leave 6.
    state.NextLoginId = std::max(state.NextLoginId, loginId + 1);
    return state.Accounts.back();
}

void ServiceSeed::AddRun(ServiceState& state, int uniqueId, const Run& run) {
    ScoreRow row{uniqueId, run.DungeonId, 0,      true,   run.UseTurn, run.R,        run.G,  run.B, run.WR,
                 run.WG,   run.WB,        run.AR, run.AG, run.AB,      run.WeaponId, run.ArmorId, Month(run.MonthsBack)};
    state.Scores.push_back(row);
    Account* account = state.FindByUniqueId(uniqueId);
    if (account == nullptr) return;
    const bool extra = std::find(state.ExtraDungeonIds.begin(), state.ExtraDungeonIds.end(), run.DungeonId) !=
                       state.ExtraDungeonIds.end();
    auto& list = extra ? account->ExtraList : account->DungeonList;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ClearedDungeonResponse& entry) { return entry.DungeonId == run.DungeonId; });
    // One entry per dungeon, holding the fewest turns: runs of 12, 9 and 10 leave 9.
    if (it == list.end())
        list.push_back({run.DungeonId, run.UseTurn});
    else
        it->BestRecord = std::min(it->BestRecord, run.UseTurn);
}

void ServiceSeed::AddPresent(ServiceState& state, int uniqueId, const PresentItemDataResponse& present) {
    if (Account* account = state.FindByUniqueId(uniqueId)) account->Presents.push_back(present);
}

// A running month count in UTC, so subtraction crosses years: January 2024 is 24288, and one month
// back is 24287, December 2023.
int ServiceSeed::Month(int monthsBack) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    return (parts.tm_year + 1900) * 12 + parts.tm_mon - monthsBack;
}

}  // namespace loopback

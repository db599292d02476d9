#pragma once
// Everything the loopback web service remembers: accounts with their stock,
// balances, clears and presents; scores; used receipts; the exchange list and
// the versions it announces. Plain records, saved to and loaded from one JSON
// file.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/online/wire/ItemDataResponse.h"
#include "game/online/wire/PresentBoxRecords.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/online/wire/StoneRecords.h"
#include "platform/codec/JsonRecord.h"

namespace loopback {

class Account {
public:
    int LoginId = 0;
    // Only a salted SHA-256 of the password is kept, so a saved state holds
    // no password.
    std::string PasswordSalt;
    std::string PasswordHash;
    int UniqueId = 0;
    std::string OpenId;
    std::string Name;
    bool Banned = false;
    // The code the account's next request must carry.
    int NextCode = 0;
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int StoneVezudov = 0;
    int TotalRank = 0;
    int TerevanRank = 0;
    std::vector<ItemDataResponse> Items;
    std::vector<ClearedDungeonResponse> DungeonList;
    std::vector<ClearedDungeonResponse> ExtraList;
    std::vector<PresentItemDataResponse> Presents;
    // Empty until one is issued; used once.
    std::string TransferId;

    // A fresh salt and the hash of the password under it.
    void SetPassword(const std::string& password, std::mt19937& random);
    bool PasswordMatches(const std::string& password) const;
};
RECORD_FIELDS(Account, LoginId, PasswordSalt, PasswordHash, UniqueId, OpenId, Name, Banned, NextCode, StoneR, StoneG, StoneB,
              StoneVezudovFree, StoneVezudov, TotalRank, TerevanRank, Items, DungeonList, ExtraList, Presents,
              TransferId)

class ScoreRow {
public:
    int UniqueId = 0;
    int DungeonId = 0;
    int FloorNo = 0;
    bool IsClear = false;
    int UseTurn = 0;
    int R = 0, G = 0, B = 0, WR = 0, WG = 0, WB = 0, AR = 0, AG = 0, AB = 0;
    int WeaponId = -1;
    int ArmorId = -1;
    // Year * 12 + month (0-11) of the upload, for the monthly tables.
    int Month = 0;
};
RECORD_FIELDS(ScoreRow, UniqueId, DungeonId, FloorNo, IsClear, UseTurn, R, G, B, WR, WG, WB, AR, AG, AB, WeaponId,
              ArmorId, Month)

class ServiceState {
public:
    std::vector<Account> Accounts;
    std::vector<ScoreRow> Scores;
    std::vector<std::string> UsedReceipts;
    std::vector<ExchangeItemDataResponse> ExchangeItems{{-1, 3, 1}, {-2, 3, 1}, {-3, 3, 1}};
    // Dungeons listed in ExtraList rather than DungeonList once cleared.
    std::vector<int> ExtraDungeonIds;
    int UpdateVer = 0;
    int64_t BundleVer = 1;
    int MaxItem = 300;
    int ContinueStone = 5;
    int SaleColorFactor = 10;
    int SaleNonColorFactor = 5;
    // Paid rainbow stones credited for one accepted receipt.
    int BuyStoneCredit = 10;
    int NextLoginId = 1;

    Account* FindByUniqueId(int uniqueId);
    Account* FindByLogin(int loginId);

    bool Save(const std::string& path) const;
    // On failure the state is left as it was.
    bool Load(const std::string& path);
};
RECORD_FIELDS(ServiceState, Accounts, Scores, UsedReceipts, ExchangeItems, ExtraDungeonIds, UpdateVer, BundleVer,
              MaxItem, ContinueStone, SaleColorFactor, SaleNonColorFactor, BuyStoneCredit, NextLoginId)

}  // namespace loopback

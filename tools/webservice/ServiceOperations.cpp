/*
 * Carries out the service's operations on the shared ServiceState. Table maps each operation name
 * to a handler, mostly made by Bind, which reads the request record from JSON, runs a typed
 * function and writes the response record back as JSON. The functions change the state directly
 * through OperationContext, so they rely on the caller holding the service's lock. Outside the
 * pre-account operations they also rely on Caller being set beforehand. Handlers check a request
 * in full before changing anything, so a refusal leaves stones and items as they were.
 */
#include "tools/webservice/ServiceOperations.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <string_view>

#include "game/online/wire/AccountRecords.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/ResponseItemData.h"
#include "game/online/wire/ServerDefine.h"
#include "game/online/wire/WireJson.h"

namespace loopback {

namespace {

// Whether the game takes the code of a refused reply (the rest take a success's only).
enum class Code { EveryReply, SuccessOnly };

// Wraps a function on typed records as a table entry. The function returns the result code and
// fills the response; Bind does the JSON on both sides, so the functions never see raw text.
template <class Request, class Response, class Fn>
ServiceOperations::Operation Bind(Code code, Fn fn) {
    ServiceOperations::Operation operation;
    // The function is captured by value, since the parameter is gone once Bind returns while the
    // entry lives on in the table.
    operation.Answer = [fn](OperationContext& context, const std::string& text) {
        Request request;
        Response response;
        if (!WireJson::Read(text, request)) {
            // A text that cannot be read as the request record never reaches the function, so the
            // state is unchanged and the response keeps its defaults apart from the code.
            response.ResCode = BadRequest;
        } else {
            // Assigned after the function returns, so a ResCode set inside it would be
            // overwritten; the return value is what counts.
            response.ResCode = fn(context, request, response);
        }
        nlohmann::ordered_json json = response;
        return json;
    };
    // Builds a default record of the operation's own response type. AnswerLocked needs it for
    // requests it turns down before the handler runs.
    operation.Refusal = [] {
        nlohmann::ordered_json json = Response{};
        return json;
    };
    operation.CodeFromEveryReply = code == Code::EveryReply;
    return operation;
}

// Draws from 32 characters; I, O, 0 and 1 are left out because they are easily confused. Nothing
// compares the result with ids already given out.
std::string RandomText(std::mt19937& random, int length) {
    static constexpr char Letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Both ends of the range are included. sizeof counts the closing zero byte, so 33 - 2 = 31 is
    // the index of the last character.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof Letters) - 2);
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(Letters[pick(random)]);
    return text;
}

// Spaces, tabs and the full-width space only, or nothing at all.
bool IsBlankName(std::string_view name) {
    // Three bytes in UTF-8, so it is compared and removed as a unit, while space and tab are
    // single bytes. The first other character ends the check: " a" is not blank.
    constexpr std::string_view FullWidthSpace = "\u3000";
    while (!name.empty()) {
        if (name.front() == ' ' || name.front() == '\t') {
            name.remove_prefix(1);
        } else if (name.substr(0, FullWidthSpace.size()) == FullWidthSpace) {
            name.remove_prefix(FullWidthSpace.size());
        } else {
            return false;
        }
    }
    return true;
}

// Months are numbered in one running count, in UTC, so stepping back over a new year needs no
// special case: January 2000 is 2000 * 12 + 0 = 24000, and one back is 23999 = 1999 * 12 + 11,
// December 1999.
int CurrentMonth(int monthsBack) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    return (parts.tm_year + 1900) * 12 + parts.tm_mon - monthsBack;
}

// Works for any response with the five stone fields. It copies the balances of the moment, so it
// belongs after the change; several handlers also call it on a refusal to show the unchanged
// amounts.
template <class Response>
void CopyBalances(const Account& account, Response& response) {
    response.StoneR = account.StoneR;
    response.StoneG = account.StoneG;
    response.StoneB = account.StoneB;
    response.StoneVezudovFree = account.StoneVezudovFree;
    response.StoneVezudov = account.StoneVezudov;
}

// An item is known by its id and instance number together. The pointer leads into account.Items,
// so treat it as lost once an item is added or removed.
ItemDataResponse* FindItem(Account& account, int itemId, int multiId) {
    for (ItemDataResponse& item : account.Items)
        if (item.ItemId == itemId && item.MultiId == multiId) return &item;
    return nullptr;
}

// The next free instance number of an item id.
int NextMultiId(const Account& account, int itemId) {
    // One above the highest number in use, not the first gap: owning 0 and 3 gives 4, owning none
    // gives 0.
    int next = 0;
    for (const ItemDataResponse& item : account.Items)
        if (item.ItemId == itemId) next = std::max(next, item.MultiId + 1);
    return next;
}

// Gives the new row a number of its own, so equal items can sit side by side. The item limit is
// not looked at here; that is left to the caller.
void AddItem(Account& account, const ItemStruct& item) {
    ItemDataResponse row;
    row.ItemId = item.ItemId;
    row.MultiId = NextMultiId(account, item.ItemId);
    row.CategoryId = item.CategoryId;
    row.SubCategoryId = item.SubCategoryId;
    row.Level = item.Level;
    row.R = item.R;
    row.G = item.G;
    row.B = item.B;
    account.Items.push_back(row);
}

// Every listed item is owned and listed once; for a sale, unlocked too. The
// lock keeps an item from being sold, not from being used up in a run.
bool AllRemovable(Account& account, const std::vector<ItemMultiStruct>& items, bool sale) {
    // Checks the whole list before the caller removes anything. An empty list passes.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemDataResponse* owned = FindItem(account, items[i].ItemId, items[i].MultiId);
        if (!owned || (sale && owned->LockFlg)) return false;
        // A pair listed twice would be found both times here, yet be gone when SaleItem looks it
        // up the second time, so duplicates refuse the whole list.
        for (std::size_t j = 0; j < i; ++j)
            if (items[j].ItemId == items[i].ItemId && items[j].MultiId == items[i].MultiId) return false;
    }
    return true;
}

// Does nothing when the account has no such item.
void RemoveItem(Account& account, int itemId, int multiId) {
    std::erase_if(account.Items,
                  [&](const ItemDataResponse& item) { return item.ItemId == itemId && item.MultiId == multiId; });
}

bool Pay(Account& account, int r, int g, int b, int vezudovFree, int vezudov) {
    // A negative price would add stones when subtracted below, so it is refused outright.
    if (r < 0 || g < 0 || b < 0 || vezudovFree < 0 || vezudov < 0) return false;
    // Every balance is compared before any is reduced, so payment is all or nothing: with 5 red
    // and 0 green, a price of 3 red and 1 green fails and the 5 red remain. A price of zero
    // throughout succeeds.
    if (account.StoneR < r || account.StoneG < g || account.StoneB < b || account.StoneVezudovFree < vezudovFree ||
        account.StoneVezudov < vezudov)
        return false;
    account.StoneR -= r;
    account.StoneG -= g;
    account.StoneB -= b;
    account.StoneVezudovFree -= vezudovFree;
    account.StoneVezudov -= vezudov;
    return true;
}

bool IsExtra(const ServiceState& state, int dungeonId) {
    return std::find(state.ExtraDungeonIds.begin(), state.ExtraDungeonIds.end(), dungeonId) !=
           state.ExtraDungeonIds.end();
}

// The best cleared turn count of a player in a dungeon, -1 when none.
int BestRecord(const ServiceState& state, int uniqueId, int dungeonId) {
    // Fewer turns are better. With cleared runs of 30 and 25 turns and an uncleared one of 20, the
    // result is 25. Since -1 marks "none", a best of 0 turns would still be kept.
    int best = -1;
    for (const ScoreRow& row : state.Scores)
        if (row.UniqueId == uniqueId && row.DungeonId == dungeonId && row.IsClear &&
            (best < 0 || row.UseTurn < best))
            best = row.UseTurn;
    return best;
}

// Scores outlive accounts: TransferAccount erases one and leaves its rows, and such a player is
// shown with an empty name.
std::string NameOf(ServiceState& state, int uniqueId) {
    const Account* account = state.FindByUniqueId(uniqueId);
    return account ? account->Name : std::string();
}

// Built once, on the first call, and unchanged afterwards, so pointers handed out by Find stay
// valid while the program runs. The first argument of Bind tells AnswerLocked whether a refusal
// also issues a fresh code; it has to match what the game does, or the two sides lose step.
const std::map<std::string, ServiceOperations::Operation>& Table() {
    using Ctx = OperationContext;
    constexpr Code Every = Code::EveryReply;
    constexpr Code OnSuccess = Code::SuccessOnly;
    static const std::map<std::string, ServiceOperations::Operation> table{
        // The service check carries an empty request.
        {"AppInit", {[](Ctx&, const std::string&) {
                         // Written without Bind because the request text is not looked at; reading
                         // an empty text as a record could end in BadRequest.
                         nlohmann::ordered_json json = ResponseBase{};
                         json["ResCode"] = Success;
                         return json;
                     },
                     [] {
                         nlohmann::ordered_json json = ResponseBase{};
                         return json;
                     },
                     true}},
        {"IsAvailableLoginId",
         Bind<RequestIsAvailableUniqueId, ResponseIsAvailableUniqueId>(Every, 
             [](Ctx& c, const RequestIsAvailableUniqueId& request, ResponseIsAvailableUniqueId& response) {
                 // Despite its name the operation creates an account. An empty password is the one
                 // thing refused here.
                 if (request.Password.empty()) return static_cast<int>(Refused);
                 Account account;
                 // Both ids come from one counter: with NextLoginId at 7 the account gets login id
                 // 7 and unique id 1007, and the counter moves to 8. Logins and unique ids thus
                 // stay distinct between accounts made here.
                 account.LoginId = c.State.NextLoginId++;
                 account.UniqueId = 1000 + account.LoginId;
                 account.SetPassword(request.Password, c.Random);
                 account.Name = request.Name;
                 account.OpenId = RandomText(c.Random, 9);
                 // Caller is not set, so the code in this reply is not stored with the new
                 // account; the first code it keeps comes from Login.
                 c.State.Accounts.push_back(account);
                 response.Available = true;
                 response.LoginId = account.LoginId;
                 response.OpenId = account.OpenId;
                 return static_cast<int>(Success);
             })},
        {"Login", Bind<RequestLogin, ResponseLogin>(Every, [](Ctx& c, const RequestLogin& request, ResponseLogin& response) {
             Account* account = c.State.FindByLogin(request.LoginId);
             // An unknown login id and a wrong password give the same answer. The ban is looked at
             // only after the password matched.
             if (!account || !account->PasswordMatches(request.Password)) return static_cast<int>(LoginFailed);
             if (account->Banned) {
                 response.Ban = true;
                 return static_cast<int>(LoginFailed);
             }
             // Login is answered without a known account, so it names the caller itself;
             // AnswerLocked then stores the fresh code in this account for the next request.
             c.Caller = account;
             response.UniqueId = account->UniqueId;
             response.OpenId = account->OpenId;
             response.Name = account->Name;
             response.UpdateVer = c.State.UpdateVer;
             response.BundleVer = c.State.BundleVer;
             response.MaxItem = c.State.MaxItem;
             response.ContinueStone = c.State.ContinueStone;
             response.SaleColorFactor = c.State.SaleColorFactor;
             response.SaleNonColorFactor = c.State.SaleNonColorFactor;
             return static_cast<int>(Success);
         })},
        {"TestService",
         Bind<RequestBase, ResponseBase>(Every, [](Ctx&, const RequestBase&, ResponseBase&) { return int(Success); })},
        {"GetStone", Bind<RequestStone, ResponseStone>(Every, [](Ctx& c, const RequestStone& request, ResponseStone& response) {
             Account& a = *c.Caller;
             // Checked as a whole first, so one negative amount keeps the others from being
             // credited.
             if (request.StoneR < 0 || request.StoneG < 0 || request.StoneB < 0 || request.StoneVezudovFree < 0 ||
                 request.StoneVezudov < 0)
                 return static_cast<int>(Refused);
             a.StoneR += request.StoneR;
             a.StoneG += request.StoneG;
             a.StoneB += request.StoneB;
             a.StoneVezudovFree += request.StoneVezudovFree;
             a.StoneVezudov += request.StoneVezudov;
             CopyBalances(a, response);
             return static_cast<int>(Success);
         })},
        {"UseStone", Bind<RequestStone, ResponseStone>(OnSuccess, [](Ctx& c, const RequestStone& request, ResponseStone& response) {
             Account& a = *c.Caller;
             const bool paid = Pay(a, request.StoneR, request.StoneG, request.StoneB, request.StoneVezudovFree,
                                   request.StoneVezudov);
             // Copied after the attempt, so the reply shows the reduced balances on success and
             // the untouched ones on a refusal.
             CopyBalances(a, response);
             return static_cast<int>(paid ? Success : Refused);
         })},
        {"ExchangeStone",
         Bind<RequestExchangeStone, ResponseStone>(OnSuccess, 
             [](Ctx& c, const RequestExchangeStone& request, ResponseStone& response) {
                 Account& a = *c.Caller;
                 // The count is held to MaxItem, which also bounds the loop below for a single
                 // request.
                 const bool valid = request.GetStoneR >= 0 && request.GetStoneG >= 0 && request.GetStoneB >= 0 &&
                                    request.GetItemCount >= 0 && request.GetItemCount <= c.State.MaxItem;
                 // Pay comes second because it takes the stones at once; with the validity test in
                 // front, an invalid request costs nothing. Only the two vezudov balances can be
                 // charged here.
                 if (!valid || !Pay(a, 0, 0, 0, request.UseStoneVezudovFree, request.UseStoneVezudov)) {
                     CopyBalances(a, response);
                     return static_cast<int>(Refused);
                 }
                 a.StoneR += request.GetStoneR;
                 a.StoneG += request.GetStoneG;
                 a.StoneB += request.GetStoneB;
                 // Item id 0 stands for an exchange into stones alone. Otherwise each copy is
                 // added separately and gets its own instance number.
                 if (request.GetItem.ItemId != 0)
                     for (int i = 0; i < request.GetItemCount; ++i) AddItem(a, request.GetItem);
                 CopyBalances(a, response);
                 return static_cast<int>(Success);
             })},
        {"GetPlayerData", Bind<RequestGetPlayerData, ResponseGetPlayerData>(OnSuccess, 
                              [](Ctx& c, const RequestGetPlayerData&, ResponseGetPlayerData& response) {
                                  CopyBalances(*c.Caller, response);
                                  response.TotalRank = c.Caller->TotalRank;
                                  response.TerevanRank = c.Caller->TerevanRank;
                                  return static_cast<int>(Success);
                              })},
        {"GetItem", Bind<RequestGetItem, ResponseBase>(Every, [](Ctx& c, const RequestGetItem& request, ResponseBase&) {
             Account& a = *c.Caller;
             // The whole list fits or none of it is added: with MaxItem 100 and 98 owned, 2 more
             // are accepted and 3 are refused.
             if (a.Items.size() + request.Items.size() > static_cast<std::size_t>(c.State.MaxItem))
                 return static_cast<int>(Refused);
             for (const ItemStruct& item : request.Items) AddItem(a, item);
             return static_cast<int>(Success);
         })},
        {"GetItemList",
         Bind<RequestGetItemList, ResponseItemData>(Every, [](Ctx& c, const RequestGetItemList&, ResponseItemData& response) {
             // The response holds copies, so it does not depend on the account's rows once the
             // handler is done.
             for (const ItemDataResponse& item : c.Caller->Items)
                 response.Items.push_back(std::make_shared<ItemDataResponse>(item));
             return static_cast<int>(Success);
         })},
        {"UseItem", Bind<RequestUseItem, ResponseBase>(Every, [](Ctx& c, const RequestUseItem& request, ResponseBase&) {
             Account& a = *c.Caller;
             // Passing false for the sale lets locked items be used up. The check covers the full
             // list first, so a refusal removes none of them.
             if (!AllRemovable(a, request.Items, false)) return static_cast<int>(Refused);
             for (const ItemMultiStruct& item : request.Items) RemoveItem(a, item.ItemId, item.MultiId);
             return static_cast<int>(Success);
         })},
        {"CreateTransferId", Bind<RequestCreateTransferId, ResponseCreateTransferId>(OnSuccess, 
                                 [](Ctx& c, const RequestCreateTransferId& request, ResponseCreateTransferId& response) {
                                     Account& a = *c.Caller;
                                     // The login id sent must be the caller's own.
                                     if (request.LoginId != a.LoginId) return static_cast<int>(Refused);
                                     // Overwrites the previous transfer id, so only the latest one
                                     // leads to this account.
                                     a.TransferId = RandomText(c.Random, 12);
                                     response.OpenId = a.OpenId;
                                     response.TransferId = a.TransferId;
                                     return static_cast<int>(Success);
                                 })},
        {"TransferAccount",
         Bind<RequestTransfer, ResponseTransfer>(OnSuccess, [](Ctx& c, const RequestTransfer& request, ResponseTransfer& response) {
             Account* taken = nullptr;
             // Accounts with no open transfer hold an empty id, as does one already taken over, so
             // an empty request must match nothing. The caller's own account is passed over as
             // well.
             for (Account& account : c.State.Accounts)
                 if (!request.TransferId.empty() && account.TransferId == request.TransferId &&
                     account.UniqueId != c.Caller->UniqueId)
                     taken = &account;
             if (!taken || request.LoginId != c.Caller->LoginId) return static_cast<int>(Refused);
             // The account taken over answers to this device's login from now on.
             const int loginId = c.Caller->LoginId;
             // The caller's login data is copied before its account is erased. The erase can also
             // shift the other records, so neither c.Caller nor taken may be used after it.
             const std::string salt = c.Caller->PasswordSalt;
             const std::string hash = c.Caller->PasswordHash;
             const int callerId = c.Caller->UniqueId;
             // Makes the transfer id good for one use. It is done while the pointer still holds.
             taken->TransferId.clear();
             const int takenId = taken->UniqueId;
             // The caller's former account goes for good, together with its items and balances.
             // Say 1007 with login id 7 takes over 1003: 1007 is erased, 1003 now has login id 7,
             // and the reply names 1003.
             std::erase_if(c.State.Accounts, [&](const Account& account) { return account.UniqueId == callerId; });
             // Found again by id, since the earlier pointer may no longer lead to the same
             // account.
             Account* moved = c.State.FindByUniqueId(takenId);
             moved->LoginId = loginId;
             moved->PasswordSalt = salt;
             moved->PasswordHash = hash;
             // The fresh code must land in the account the game goes on with; the old pointer
             // refers to an erased record.
             c.Caller = moved;
             response.UniqueId = takenId;
             return static_cast<int>(Success);
         })},
        {"GetPresentBoxList", Bind<RequestGetPresentBoxList, ResponseGetPresentBoxList>(OnSuccess, 
                                  [](Ctx& c, const RequestGetPresentBoxList&, ResponseGetPresentBoxList& response) {
                                      // Lists the presents without handing them out; GetPresentBox
                                      // does that.
                                      response.Items = c.Caller->Presents;
                                      return static_cast<int>(Success);
                                  })},
        {"GetPresentBox", Bind<RequestGetPresentBox, ResponseGetPresentBox>(OnSuccess, 
                              [](Ctx& c, const RequestGetPresentBox&, ResponseGetPresentBox& response) {
                                  Account& a = *c.Caller;
                                  using Category = ServerDefine::ItemCategoryId;
                                  for (const PresentItemDataResponse& present : a.Presents) {
                                      // The category decides what is credited. Stone presents use
                                      // StoneCount; an item present adds one item and does not
                                      // read the count. A category without a case here credits
                                      // nothing.
                                      switch (static_cast<Category>(present.CategoryId)) {
                                          case Category::StoneR: a.StoneR += present.StoneCount; break;
                                          case Category::StoneG: a.StoneG += present.StoneCount; break;
                                          case Category::StoneB: a.StoneB += present.StoneCount; break;
                                          // Gifts go to the free balance; StoneVezudov itself is
                                          // raised by BuyStone.
                                          case Category::StoneVezudov: a.StoneVezudovFree += present.StoneCount; break;
                                          case Category::Item:
                                              AddItem(a, {present.ItemId, present.CategoryId, present.SubCategoryId,
                                                          present.Level, present.R, present.G, present.B});
                                              break;
                                      }
                                  }
                                  // Emptied only after the loop has read every entry. A second
                                  // call finds nothing left and credits nothing again.
                                  a.Presents.clear();
                                  CopyBalances(a, response);
                                  return static_cast<int>(Success);
                              })},
        {"IsAvailablePresentBox", Bind<RequestIsAvailablePresentBox, ResponseIsAvailablePresentBox>(OnSuccess, 
                                      [](Ctx& c, const RequestIsAvailablePresentBox&,
                                         ResponseIsAvailablePresentBox& response) {
                                          response.Available = !c.Caller->Presents.empty();
                                          return static_cast<int>(Success);
                                      })},
        {"UploadPlayResult",
         Bind<RequestPlayResult, ResponsePlayResult>(Every, [](Ctx& c, const RequestPlayResult& request,
                                                        ResponsePlayResult& response) {
             // Counts single runs, not players, and only those with strictly fewer turns. With
             // cleared runs of 20, 25, 25 and 30, a result of 25 has one better run and ranks 2.
             // The result itself is not stored; UploadDungeonScore does that.
             int better = 0;
             for (const ScoreRow& row : c.State.Scores)
                 if (row.DungeonId == request.DungeonId && row.IsClear && row.UseTurn < request.UseTurn) ++better;
             response.Ranking = better + 1;
             return static_cast<int>(Success);
         })},
        {"UploadDatabase",
         Bind<RequestUploadDatabase, ResponseBase>(OnSuccess, [](Ctx& c, const RequestUploadDatabase& request, ResponseBase&) {
             // Replaces the stored values with the uploaded ones instead of adding to them, so
             // sending the same upload twice ends in the same state. StoneVezudov is not among
             // them and keeps its amount.
             Account& a = *c.Caller;
             a.StoneR = request.PlayerData.StoneR;
             a.StoneG = request.PlayerData.StoneG;
             a.StoneB = request.PlayerData.StoneB;
             a.StoneVezudovFree = request.PlayerData.StoneVezudovFree;
             a.TotalRank = request.PlayerData.TotalRank;
             a.TerevanRank = request.PlayerData.TerevanRank;
             // The old rows must go first, or the uploaded ones would be appended to them.
             a.Items.clear();
             for (const ItemDataStruct& item : request.Items) {
                 ItemDataResponse row;
                 row.ItemId = item.ItemId;
                 // The instance number is taken from the upload, unlike in AddItem, so the game's
                 // own references to its items stay good. The lock is not part of what is copied.
                 row.MultiId = item.MultiId;
                 row.CategoryId = item.CategoryId;
                 row.SubCategoryId = item.SubCategoryId;
                 row.Level = item.Level;
                 row.Progress = item.Progress;
                 row.R = item.R;
                 row.G = item.G;
                 row.B = item.B;
                 a.Items.push_back(row);
             }
             return static_cast<int>(Success);
         })},
        {"UpdateRank", Bind<RequestUpdateRank, ResponseBase>(OnSuccess, [](Ctx& c, const RequestUpdateRank& request, ResponseBase&) {
             if (request.IncTotalRank < 0) return static_cast<int>(Refused);
             // The total is sent as an increase, and a negative one is refused, while TerevanRank
             // is sent as the new value and simply replaces the old.
             c.Caller->TotalRank += request.IncTotalRank;
             c.Caller->TerevanRank = request.TerevanRank;
             return static_cast<int>(Success);
         })},
        {"UploadDungeonScore",
         Bind<RequestUploadDungeonScore, ResponseUploadDungeonScore>(Every, 
             [](Ctx& c, const RequestUploadDungeonScore& request, ResponseUploadDungeonScore& response) {
                 Account& a = *c.Caller;
                 const bool cleared = request.IsClear == 1;
                 // Read before the new run is stored; afterwards the run would be compared with
                 // itself and could never be a record.
                 const int previous = BestRecord(c.State, a.UniqueId, request.DungeonId);
                 // The values are matched to ScoreRow's fields by position, so the order here must
                 // follow the struct. Uncleared runs are kept too; every reader of the scores
                 // filters on IsClear. The month lets GetRankingData pick a single month.
                 ScoreRow row{a.UniqueId, request.DungeonId, request.FloorNo, cleared, request.UseTurn,
                              request.R, request.G, request.B, request.WR, request.WG, request.WB, request.AR,
                              request.AG, request.AB, request.WeaponId, request.ArmorId, CurrentMonth(0)};
                 c.State.Scores.push_back(row);
                 response.DungeonId = request.DungeonId;
                 response.PreRecordNo = previous;
                 response.RecordNo = cleared ? request.UseTurn : -1;
                 // A first clear counts as a record, and a tie does not: after a best of 25,
                 // another 25 gives false and 24 gives true.
                 response.NewRecord = cleared && (previous < 0 || request.UseTurn < previous);
                 if (cleared) {
                     // A dungeon is listed in one of two lists, chosen by ExtraDungeonIds, and
                     // GetDungeonClear returns both.
                     auto& list = IsExtra(c.State, request.DungeonId) ? a.ExtraList : a.DungeonList;
                     auto it = std::find_if(list.begin(), list.end(), [&](const ClearedDungeonResponse& entry) {
                         return entry.DungeonId == request.DungeonId;
                     });
                     // A first entry takes this run's turns. An existing one is worked out again
                     // from all stored runs, the new one included, so a worse run does not spoil
                     // it.
                     if (it == list.end())
                         list.push_back({request.DungeonId, request.UseTurn});
                     else
                         it->BestRecord = BestRecord(c.State, a.UniqueId, request.DungeonId);
                 }
                 // The best three cleared runs of the dungeon, one per player.
                 std::map<int, int> bestByPlayer;
                 for (const ScoreRow& score : c.State.Scores)
                     if (score.DungeonId == request.DungeonId && score.IsClear) {
                         // emplace leaves an existing entry alone and reports that nothing was
                         // added; the smaller turn count is then kept.
                         auto [it, added] = bestByPlayer.emplace(score.UniqueId, score.UseTurn);
                         if (!added) it->second = std::min(it->second, score.UseTurn);
                     }
                 std::vector<std::pair<int, int>> ordered;
                 // Turns come first in the pair, so sorting puts the fewest in front and settles
                 // ties by the lower unique id. With 1001 at 30, 1002 and 1003 at 25 and 1004 at
                 // 40, the reply lists 1002, 1003 and 1001.
                 for (const auto& [player, turns] : bestByPlayer) ordered.emplace_back(turns, player);
                 std::sort(ordered.begin(), ordered.end());
                 // Fewer than three players give a shorter list, and an empty one is possible when
                 // nobody has cleared the dungeon.
                 for (std::size_t i = 0; i < ordered.size() && i < 3; ++i)
                     response.Rankings.push_back({static_cast<int>(i) + 1, NameOf(c.State, ordered[i].second),
                                                  ordered[i].second == a.UniqueId});
                 return static_cast<int>(Success);
             })},
        {"StrongItem", Bind<RequestStrongItem, ResponseStrongItem>(OnSuccess, 
                           [](Ctx& c, const RequestStrongItem& request, ResponseStrongItem& response) {
                               Account& a = *c.Caller;
                               ItemDataResponse* item = FindItem(a, request.ItemId, request.MultiId);
                               // Material id 0 means strengthening with stones alone.
                               const bool withMaterial = request.MaterialItemId != 0;
                               // An item may not be its own material, as it would be removed right
                               // after being strengthened.
                               const bool sameItem = request.MaterialItemId == request.ItemId &&
                                                     request.MaterialMultiId == request.MultiId;
                               ItemDataResponse* material =
                                   withMaterial ? FindItem(a, request.MaterialItemId, request.MaterialMultiId) : nullptr;
                               // Settled before Pay, so a missing item or a locked material costs
                               // no stones.
                               const bool valid = item && (!withMaterial || (material && !material->LockFlg && !sameItem));
                               if (!valid || !Pay(a, request.UseStoneR, request.UseStoneG, request.UseStoneB,
                                                  request.UseStoneVezudovFree, request.UseStoneVezudov)) {
                                   CopyBalances(a, response);
                                   return static_cast<int>(Refused);
                               }
                               // Level and colours are taken from the request as the game worked
                               // them out; nothing is calculated here.
                               item->Level = request.Strong;
                               item->R = request.R;
                               item->G = request.G;
                               item->B = request.B;
                               // Comes after the last use of item, because removing a row can
                               // shift the others and leave that pointer on the wrong one.
                               if (withMaterial) RemoveItem(a, request.MaterialItemId, request.MaterialMultiId);
                               CopyBalances(a, response);
                               return static_cast<int>(Success);
                           })},
        {"BuyStone",
         Bind<RequestBuyStone, ResponseBuyStone>(Every, [](Ctx& c, const RequestBuyStone& request, ResponseBuyStone& response) {
             Account& a = *c.Caller;
             auto& used = c.State.UsedReceipts;
             // Used receipts are kept in the state and not in the account, so one receipt counts
             // once across all players. The text "Fail" lets a test bring about a refused
             // purchase.
             const bool valid = !request.Receipt.empty() && request.Receipt != "Fail" &&
                                std::find(used.begin(), used.end(), request.Receipt) == used.end();
             if (valid) {
                 // Noted together with the credit; a repeat of the same receipt is then refused
                 // without adding stones.
                 used.push_back(request.Receipt);
                 a.StoneVezudov += c.State.BuyStoneCredit;
             }
             // The outcome is given twice, as this flag and as the result code, and the balances
             // are sent in both cases.
             response.Success = valid;
             CopyBalances(a, response);
             return static_cast<int>(valid ? Success : Refused);
         })},
        {"GetRankingData",
         Bind<RequestGetRankingData, ResponseGetRankingData>(OnSuccess, 
             [](Ctx& c, const RequestGetRankingData& request, ResponseGetRankingData& response) {
                 if (request.Mode < 0 || request.Mode > 2) return static_cast<int>(Refused);
                 // Mode 0 takes runs of every month, 1 those of the current month and 2 those of
                 // the month before. For mode 0 the value is computed but not compared.
                 const int month = CurrentMonth(request.Mode == 2 ? 1 : 0);
                 // The best cleared run of each player.
                 std::map<int, const ScoreRow*> best;
                 for (const ScoreRow& row : c.State.Scores) {
                     if (row.DungeonId != request.DungeonId || !row.IsClear) continue;
                     if (request.Mode != 0 && row.Month != month) continue;
                     // The map holds pointers into Scores, which is not changed while this handler
                     // runs. On equal turns the player's earlier row stays.
                     auto [it, added] = best.emplace(row.UniqueId, &row);
                     if (!added && row.UseTurn < it->second->UseTurn) it->second = &row;
                 }
                 std::vector<const ScoreRow*> rows;
                 for (const auto& entry : best) rows.push_back(entry.second);
                 // The rows arrive in order of unique id from the map, and a stable sort keeps
                 // that order between equal turn counts, so the ranking is the same on every call.
                 std::stable_sort(rows.begin(), rows.end(),
                                  [](const ScoreRow* x, const ScoreRow* y) { return x->UseTurn < y->UseTurn; });
                 int order = 0;
                 for (const ScoreRow* row : rows) {
                     RankingDataResponse entry;
                     // Numbers run on through ties: two players with 25 turns each get 1 and 2,
                     // not a shared place.
                     entry.Order = ++order;
                     entry.PlayerName = NameOf(c.State, row->UniqueId);
                     entry.UseTurn = row->UseTurn;
                     entry.R = row->R;
                     entry.G = row->G;
                     entry.B = row->B;
                     entry.WR = row->WR;
                     entry.WG = row->WG;
                     entry.WB = row->WB;
                     entry.AR = row->AR;
                     entry.AG = row->AG;
                     entry.AB = row->AB;
                     entry.WeaponId = row->WeaponId;
                     entry.ArmorId = row->ArmorId;
                     entry.Self = row->UniqueId == c.Caller->UniqueId;
                     response.RankingDatas.push_back(entry);
                 }
                 return static_cast<int>(Success);
             })},
        {"GetDungeonClear", Bind<RequestGetClearDungeonList, ResponseGetClearDungeonList>(OnSuccess, 
                                [](Ctx& c, const RequestGetClearDungeonList&, ResponseGetClearDungeonList& response) {
                                    response.DungeonList = c.Caller->DungeonList;
                                    response.ExtraList = c.Caller->ExtraList;
                                    // Only the ordinary list counts towards the next dungeon;
                                    // extra dungeons do not. With 1, 2 and 5 cleared the new one
                                    // is 6, and with none it is 1.
                                    int highest = 0;
                                    for (const ClearedDungeonResponse& entry : response.DungeonList)
                                        highest = std::max(highest, entry.DungeonId);
                                    response.NewDungeonId = highest + 1;
                                    return static_cast<int>(Success);
                                })},
        {"SaleItem", Bind<RequestSaleItem, ResponseBase>(Every, [](Ctx& c, const RequestSaleItem& request, ResponseBase&) {
             Account& a = *c.Caller;
             // Passing true refuses the sale when any listed item is locked. It also guarantees
             // that each lookup in the loop below finds its item.
             if (!AllRemovable(a, request.Items, true)) return static_cast<int>(Refused);
             for (const ItemMultiStruct& sold : request.Items) {
                 const ItemDataResponse* item = FindItem(a, sold.ItemId, sold.MultiId);
                 // Each colour sells for its share, an uncoloured item for the flat rate.
                 const int factor = std::max(1, c.State.SaleColorFactor);
                 // Each colour is divided and rounded down by itself: with a factor of 2, a red of
                 // 7 brings 3 stones. The lower bound of 1 on the factor prevents a division by
                 // zero.
                 a.StoneR += item->R / factor;
                 a.StoneG += item->G / factor;
                 a.StoneB += item->B / factor;
                 // The flat rate depends on the colours themselves, not on the proceeds: an item
                 // of red 1 at factor 2 brings no stones and no flat rate either.
                 if (item->R + item->G + item->B == 0) a.StoneVezudovFree += c.State.SaleNonColorFactor;
                 // Only now, since item points into the list that this call changes.
                 RemoveItem(a, sold.ItemId, sold.MultiId);
             }
             return static_cast<int>(Success);
         })},
        {"GetExchangeItemList", Bind<RequestGetExchangeItemList, ResponseGetExchangeItemList>(OnSuccess, 
                                    [](Ctx& c, const RequestGetExchangeItemList&, ResponseGetExchangeItemList& response) {
                                        // One list in the state serves every account.
                                        response.Items = c.State.ExchangeItems;
                                        return static_cast<int>(Success);
                                    })},
        {"SetPlayerName",
         Bind<RequestSetPlayerName, ResponseBase>(OnSuccess, [](Ctx& c, const RequestSetPlayerName& request, ResponseBase&) {
             if (IsBlankName(request.Name)) return static_cast<int>(Refused);
             // Stored as sent: blanks around a name are not trimmed, only a wholly blank one is
             // refused.
             c.Caller->Name = request.Name;
             return static_cast<int>(Success);
         })},
        {"UpdateItemLock",
         Bind<RequestUpdateItemLock, ResponseBase>(Every, [](Ctx& c, const RequestUpdateItemLock& request, ResponseBase&) {
             ItemDataResponse* item = FindItem(*c.Caller, request.ItemId, request.MultiId);
             if (!item) return static_cast<int>(Refused);
             // The lock takes effect in SaleItem and for the material of StrongItem; UseItem
             // passes over it.
             item->LockFlg = request.LockFlg;
             return static_cast<int>(Success);
         })},
        {"CheckVersion", Bind<RequestCheckVersion, ResponseCheckVersion>(OnSuccess, 
                             [](Ctx& c, const RequestCheckVersion& request, ResponseCheckVersion& response) {
                                 // A differing version is still a successful call: the answer lies
                                 // in this flag, while the result code stays Success, so a fresh
                                 // code is issued either way.
                                 response.Success = request.Version == c.State.BundleVer;
                                 return static_cast<int>(Success);
                             })},
    };
    return table;
}

}  // namespace

// Names must match exactly, including case. Null for an unknown name, which AnswerLocked turns
// into a refusal.
const ServiceOperations::Operation* ServiceOperations::Find(const std::string& operation) {
    const auto& table = Table();
    auto it = table.find(operation);
    return it == table.end() ? nullptr : &it->second;
}

// For these names AnswerLocked looks up no account and leaves Caller null. A handler added to this
// list must therefore not use Caller before setting it, as Login does.
bool ServiceOperations::IsPreAccount(const std::string& operation) {
    return operation == "AppInit" || operation == "IsAvailableLoginId" || operation == "Login";
}

}  // namespace loopback

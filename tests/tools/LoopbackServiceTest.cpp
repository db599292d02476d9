// The loopback web service's own rules, asked without HTTP.
#include "tools/webservice/LoopbackService.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>
#include <string>

#include <httplib.h>

#include "game/data/Encrypt.h"
#include "game/data/MasterData.h"
#include "game/online/wire/AccountRecords.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/PresentBoxRecords.h"
#include "game/online/wire/ResponseItemData.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/online/wire/StoneRecords.h"
#include "game/online/wire/WebApi.h"
#include "game/online/wire/WireJson.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "support/TemporaryDirectory.h"
#include "tools/webservice/ServiceOperations.h"

namespace {

// Holds one service in memory for each test and plays the client to it. Send carries a player's id
// and code out and takes the new code back, so the calls for one player have to go through the
// same Player object, one after the other. The player a test creates first is the one at
// Accounts[0].
class LoopbackServiceTest : public testing::Test {
protected:
    // A player as the game holds it: its ids and the code to send next.
    struct Player {
        int LoginId = -1;
        std::string Password;
        int UniqueId = 0;
        int NextCode = 0;
    };

    // Puts the same id and code into the record and the header, as the service refuses a request
    // where the two codes disagree. The request is taken by value, so a caller can change one
    // field of its own record and send it again. The player's code moves only when the reply holds
    // one.
    template <class Response, class Request>
    Response Send(const std::string& operation, Request request, Player& player) {
        request.UniqueId = player.UniqueId;
        request.NextCode = player.NextCode;
        Response reply;
        WireJson::Read(service.Answer(operation, WireJson::Write(request),
                                      WebApi::HeaderJson(player.UniqueId, player.NextCode)),
                       reply);
        if (reply.HasNextCode()) player.NextCode = reply.NextCode;
        return reply;
    }

    // Creates and logs in a player.
    Player NewPlayer(const std::string& name) {
        Player player;
        RequestIsAvailableUniqueId create;
        create.LoginId = -1;
        create.Password = "pw-" + name;
        create.Name = name;
        ResponseIsAvailableUniqueId created;
        // There is no account yet, so the header is (-1, 0) and the login id comes back in the
        // reply.
        WireJson::Read(service.Answer("IsAvailableLoginId", WireJson::Write(create), WebApi::HeaderJson(-1, 0)),
                       created);
        // EXPECT rather than ASSERT here, because gtest's ASSERT macros need a function that
        // returns void.
        EXPECT_EQ(created.ResCode, 0);
        player.LoginId = created.LoginId;
        player.Password = create.Password;
        const ResponseLogin login = Login(player);
        EXPECT_EQ(login.ResCode, 0);
        // The unique id and the first code come from the login, not from the creation; Send needs
        // both.
        player.UniqueId = login.UniqueId;
        player.NextCode = login.NextCode;
        return player;
    }

    // The defaults are the header wanted before an account is known; tests pass others to be
    // refused. The player is const and keeps its old NextCode, so a caller that goes on sending
    // has to copy the reply's code itself.
    ResponseLogin Login(const Player& player, int headerId = -1, int headerCode = 0) {
        RequestLogin login;
        login.LoginId = player.LoginId;
        login.Password = player.Password;
        login.AppVer = "3";
        ResponseLogin reply;
        WireJson::Read(service.Answer("Login", WireJson::Write(login), WebApi::HeaderJson(headerId, headerCode)),
                       reply);
        return reply;
    }

    void Give(Player& player, std::vector<ItemStruct> items) {
        RequestGetItem request;
        request.Items = std::move(items);
        EXPECT_EQ(Send<ResponseBase>("GetItem", request, player).ResCode, 0);
    }

    // Asks through GetItemList instead of reading the state, so the request counts as one of the
    // player's and moves its code. The pairs keep the order of the reply, which the tests compare.
    std::vector<std::pair<int, int>> Stock(Player& player) {
        std::vector<std::pair<int, int>> ids;
        // The loop binds to a member of the temporary reply, which keeps the whole reply alive
        // until the loop ends.
        for (const auto& item : Send<ResponseItemData>("GetItemList", RequestGetItemList{}, player).Items)
            ids.emplace_back(item->ItemId, item->MultiId);
        return ids;
    }

    // Refuses stale codes without being told to. Most tests call Answer on it directly; only those
    // that open a connection call Start first.
    loopback::LoopbackService service;
};

// Sends the same four rows to two operations and compares the stored code before and after each.
// The replies are read as raw JSON, so a field left out of a refusal is noticed.
TEST_F(LoopbackServiceTest, StrictNextCodesRefuseAStaleCodeAndMoveByTheOperationsRule) {
    Player player = NewPlayer("Dizi");
    ASSERT_EQ(service.State().Accounts[0].NextCode, player.NextCode);

    // Codes are given relative to the account's current one at each row.
    const struct {
        const char* name;
        bool stranger;
        // With a stored code of 100, offsets 1 and 1 send 101 in both places, while 0 and 1 send
        // 100 in the header and 101 in the record.
        int headerOffset, bodyOffset;
        int resCode;
    } cases[] = {
        {"stale code", false, 1, 1, loopback::StaleCode},
        {"header and record disagree", false, 0, 1, loopback::StaleCode},
        {"unknown account", true, 0, 0, loopback::StaleCode},
        {"current code", false, 0, 0, 0},
    };
    // The game takes the item list's code from every reply, the player data's
    // from a success only.
    for (const bool everyReply : {true, false}) {
        const std::string operation = everyReply ? "GetItemList" : "GetPlayerData";
        for (const auto& c : cases) {
            SCOPED_TRACE(operation + ": " + c.name);
            // Read anew for each row, because GetItemList replaces the code even when it refuses.
            const int current = service.State().Accounts[0].NextCode;
            const int id = c.stranger ? 77 : player.UniqueId;
            RequestBase request;
            request.UniqueId = id;
            request.NextCode = current + c.bodyOffset;
            // Goes past Send, which would write one code into both places and store the one that
            // comes back. The player's own NextCode is therefore out of date after these loops.
            const nlohmann::json reply = nlohmann::json::parse(
                service.Answer(operation, WireJson::Write(request), WebApi::HeaderJson(id, current + c.headerOffset)));
            EXPECT_EQ(reply.value("ResCode", -1), c.resCode);
            ASSERT_TRUE(reply.contains("NextCode"));
            const int code = reply["NextCode"];
            const int stored = service.State().Accounts[0].NextCode;
            // Tested before everyReply, since GetItemList has no account to issue a code to when
            // the id is unknown.
            if (c.stranger) {
                EXPECT_EQ(stored, current) << "a stranger's request leaves the account alone";
            } else if (everyReply || c.resCode == 0) {
                EXPECT_EQ(stored, code) << "a reply whose code the game takes issues a fresh one";
                EXPECT_NE(stored, current);
            } else {
                EXPECT_EQ(stored, current) << "a refusal the game takes no code from moves none";
                // In the disagreeing row, with 100 in the header and 101 in the record, the reply
                // repeats the header's 100.
                EXPECT_EQ(code, current + c.headerOffset) << "and repeats the request's";
            }
            // A refusal still carries the operation's own record.
            const nlohmann::json own = nlohmann::json::parse(
                everyReply ? WireJson::Write(ResponseItemData{}) : WireJson::Write(ResponseGetPlayerData{}));
            // Only the keys are compared: a default record lists the fields that the operation's
            // reply has to hold.
            for (const auto& [key, value] : own.items()) EXPECT_TRUE(reply.contains(key)) << key;
        }
    }
    // The pre-account operations want (-1, 0) in their header.
    EXPECT_EQ(Login(player, 5, 0).ResCode, loopback::StaleCode);
    EXPECT_EQ(Login(player).ResCode, 0);

    service.SetStrictCodes(false);
    Player stale = player;
    stale.NextCode = 424242;
    EXPECT_EQ(Send<ResponseGetPlayerData>("GetPlayerData", RequestGetPlayerData{}, stale).ResCode, 0)
        << "lax mode accepts any code";
    EXPECT_EQ(Login(player, 5, 9).ResCode, 0);
}

TEST_F(LoopbackServiceTest, LoginRefusalsBansAndAnnouncedVersions) {
    Player player = NewPlayer("Dizi");
    Player wrong = player;
    wrong.Password = "guess";
    ResponseLogin refused = Login(wrong);
    EXPECT_NE(refused.ResCode, 0);
    // A wrong password and a ban are both refusals; this flag is what tells them apart.
    EXPECT_FALSE(refused.Ban);

    loopback::Fault versions;
    versions.UpdateVer = 4;
    // This value does not fit in 32 bits, so it comes back whole only if the version stays 64 bits
    // wide all the way.
    versions.BundleVer = int64_t{1} << 40;
    service.SetFault("Login", versions);
    ResponseLogin announced = Login(player);
    // The fault sets fields of the reply while the login itself still goes through.
    EXPECT_EQ(announced.ResCode, 0);
    EXPECT_EQ(announced.UpdateVer, 4);
    EXPECT_EQ(announced.BundleVer, int64_t{1} << 40);

    loopback::Fault ban;
    ban.Ban = true;
    service.SetFault("Login", ban);
    EXPECT_TRUE(Login(player).Ban);
    // Cleared before the account is marked, so the ban seen next can only come from the stored
    // flag.
    service.ClearFaults();
    service.Edit([](loopback::ServiceState& state) { state.Accounts[0].Banned = true; });
    refused = Login(player);
    EXPECT_NE(refused.ResCode, 0);
    EXPECT_TRUE(refused.Ban);
}

TEST_F(LoopbackServiceTest, ItemStockMultiIdsLocksAndEnhancement) {
    Player player = NewPlayer("Dizi");
    // The service numbers the copies of an item itself. The two 10s get 0 and 1, the 20 starts at
    // 0 again, and the 10 given in the next call goes on at 2.
    Give(player, {{10, 0, 1, 0, 5, 5, 5}, {10, 0, 1, 0, 6, 6, 6}, {20, 0, 2, 0, 0, 0, 0}});
    Give(player, {{10, 0, 1, 0, 7, 7, 7}, {40, 0, 1, 0, 0, 0, 0}});
    EXPECT_EQ(Stock(player), (std::vector<std::pair<int, int>>{{10, 0}, {10, 1}, {20, 0}, {10, 2}, {40, 0}}));

    // Locks (10, 1) and (40, 0); the rows below try to sell the first and use up the second.
    RequestUpdateItemLock lock;
    lock.ItemId = 10;
    lock.MultiId = 1;
    lock.LockFlg = true;
    EXPECT_EQ(Send<ResponseBase>("UpdateItemLock", lock, player).ResCode, 0);
    lock.ItemId = 40;
    lock.MultiId = 0;
    EXPECT_EQ(Send<ResponseBase>("UpdateItemLock", lock, player).ResCode, 0);
    lock.MultiId = 9;
    EXPECT_NE(Send<ResponseBase>("UpdateItemLock", lock, player).ResCode, 0) << "no such item";

    // A sale refuses a locked item; a run may use one up.
    const struct {
        const char* name;
        const char* operation;
        std::vector<ItemMultiStruct> items;
        bool accepted;
    } uses[] = {
        {"locked item sold", "SaleItem", {{10, 1}}, false},
        {"missing item", "UseItem", {{30, 0}}, false},
        {"listed twice", "UseItem", {{20, 0}, {20, 0}}, false},
        {"one refused refuses all", "UseItem", {{20, 0}, {30, 0}}, false},
        {"a locked item used up in a run", "UseItem", {{40, 0}}, true},
        {"owned items", "UseItem", {{10, 0}, {20, 0}}, true},
    };
    // The rows share one stock and depend on their order. The four refusals leave it alone, so the
    // last two still find (40, 0), (10, 0) and (20, 0) to use up.
    for (const auto& c : uses) {
        SCOPED_TRACE(c.name);
        RequestUseItem use;
        use.Items = c.items;
        const auto before = Stock(player);
        EXPECT_EQ(Send<ResponseBase>(c.operation, use, player).ResCode == 0, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(Stock(player), before) << "a refusal changes nothing";
        }
    }
    // Of five items three are used up. The remaining copies of 10 keep their numbers 1 and 2 and
    // do not move down to fill the gap at 0.
    EXPECT_EQ(Stock(player), (std::vector<std::pair<int, int>>{{10, 1}, {10, 2}}));

    RequestStone stones;
    stones.StoneR = 10;
    Send<ResponseStone>("GetStone", stones, player);
    RequestStrongItem strong;
    strong.ItemId = 10;
    strong.MultiId = 1;
    strong.Strong = 2;
    strong.R = 50;
    strong.UseStoneR = 4;
    // The second copy of 10 is spent as material on the first, at a price of four of the ten
    // stones. The target is the item locked above, and the lock does not stop this.
    strong.MaterialItemId = 10;
    strong.MaterialMultiId = 2;
    ResponseStrongItem enhanced = Send<ResponseStrongItem>("StrongItem", strong, player);
    EXPECT_EQ(enhanced.ResCode, 0);
    EXPECT_EQ(enhanced.StoneR, 6);
    EXPECT_EQ(Stock(player), (std::vector<std::pair<int, int>>{{10, 1}}));
    strong.UseStoneR = 7;
    // The material is gone from the stock by now, so the record stops naming it and the refusal is
    // left to the price.
    strong.MaterialItemId = 0;
    enhanced = Send<ResponseStrongItem>("StrongItem", strong, player);
    EXPECT_NE(enhanced.ResCode, 0) << "six stones do not pay seven";
    // A refusal still reports the balance, here unchanged.
    EXPECT_EQ(enhanced.StoneR, 6);
    EXPECT_EQ(service.State().Accounts[0].Items[0].Level, 2);
}

TEST_F(LoopbackServiceTest, EachReceiptCountsOnce) {
    Player player = NewPlayer("Dizi");
    const struct {
        const char* receipt;
        bool accepted;
        // The running total after the row, not what the row adds. The first receipt brings 10, the
        // repeat, the failed and the empty one leave it there, and the second new receipt makes
        // 20, so the rows have to stay in this order.
        int paidStones;
    } cases[] = {{"store-receipt-1", true, 10}, {"store-receipt-1", false, 10}, {"Fail", false, 10},
                 {"", false, 10}, {"store-receipt-2", true, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receipt);
        RequestBuyStone buy;
        buy.Receipt = c.receipt;
        const ResponseBuyStone reply = Send<ResponseBuyStone>("BuyStone", buy, player);
        EXPECT_EQ(reply.ResCode == 0, c.accepted);
        EXPECT_EQ(reply.Success, c.accepted);
        EXPECT_EQ(reply.StoneVezudov, c.paidStones);
    }
}

TEST_F(LoopbackServiceTest, TransferMovesTheAccountToTheNewDevice) {
    Player old = NewPlayer("Dizi");
    Give(old, {{10, 0, 1, 0, 1, 2, 3}});
    RequestCreateTransferId create;
    create.LoginId = old.LoginId;
    const ResponseCreateTransferId code = Send<ResponseCreateTransferId>("CreateTransferId", create, old);
    ASSERT_EQ(code.ResCode, 0);
    ASSERT_FALSE(code.TransferId.empty());

    // The new device needs an account and a login of its own before it can claim the old account.
    Player fresh = NewPlayer("Other");
    RequestTransfer transfer;
    transfer.LoginId = fresh.LoginId;
    transfer.TransferId = code.TransferId;
    const ResponseTransfer moved = Send<ResponseTransfer>("TransferAccount", transfer, fresh);
    ASSERT_EQ(moved.ResCode, 0);
    EXPECT_EQ(moved.UniqueId, old.UniqueId);
    // Send has already taken any code the reply holds. With the id replaced as well, further
    // requests from this player speak for the old account.
    fresh.UniqueId = moved.UniqueId;
    EXPECT_EQ(Stock(fresh), (std::vector<std::pair<int, int>>{{10, 0}})) << "the new device holds the old stock";
    EXPECT_EQ(Login(fresh).UniqueId, old.UniqueId) << "and logs in to it with its own login";
    EXPECT_NE(Login(old).ResCode, 0) << "the old device's login is gone";

    Player third = NewPlayer("Third");
    // The record still holds the used transfer code; only the login that claims it changes.
    transfer.LoginId = third.LoginId;
    EXPECT_NE(Send<ResponseTransfer>("TransferAccount", transfer, third).ResCode, 0) << "a code works once";
}

TEST_F(LoopbackServiceTest, ScoresRecordsRankingsAndClears) {
    Player dizi = NewPlayer("Dizi");
    Player vuze = NewPlayer("Vuze");
    const auto upload = [this](Player& player, int dungeon, int turns, bool cleared) {
        RequestUploadDungeonScore score;
        score.DungeonId = dungeon;
        score.UseTurn = turns;
        score.IsClear = cleared ? 1 : 0;
        return Send<ResponseUploadDungeonScore>("UploadDungeonScore", score, player);
    };
    const struct {
        const char* name;
        bool dizi;
        int dungeon, turns;
        bool cleared;
        bool newRecord;
        // recordNo is the run's own turns, or -1 if it was not cleared; preRecordNo is the best
        // before the run, or -1 if there was none. After 120, a run of 150 gives 150 and 120. The
        // uncleared 90 gives -1 and 120 and does not become the best, so 100 is still a new record
        // against 120.
        int recordNo, preRecordNo;
    } runs[] = {
        {"first clear", true, 1, 120, true, true, 120, -1},
        {"slower", true, 1, 150, true, false, 150, 120},
        {"not cleared", true, 1, 90, false, false, -1, 120},
        {"faster", true, 1, 100, true, true, 100, 120},
        {"another dungeon has its own best", true, 2, 300, true, true, 300, -1},
        {"another player", false, 1, 80, true, true, 80, -1},
    };
    // Each run is judged against those uploaded before it, so moving a row changes the numbers
    // expected of later ones.
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        const ResponseUploadDungeonScore reply = upload(r.dizi ? dizi : vuze, r.dungeon, r.turns, r.cleared);
        EXPECT_EQ(reply.ResCode, 0);
        EXPECT_EQ(reply.NewRecord, r.newRecord);
        EXPECT_EQ(reply.RecordNo, r.recordNo);
        EXPECT_EQ(reply.PreRecordNo, r.preRecordNo);
        EXPECT_EQ(reply.DungeonId, r.dungeon);
    }
    // Both modes have to give the same rows for scores uploaded just now; mode 2, asked below, has
    // to give none.
    for (const int mode : {0, 1}) {
        RequestGetRankingData ranking;
        ranking.Mode = mode;
        ranking.DungeonId = 1;
        const ResponseGetRankingData rows = Send<ResponseGetRankingData>("GetRankingData", ranking, dizi);
        ASSERT_EQ(rows.RankingDatas.size(), 2u) << "one row per player";
        // Fewest turns come first: Vuze's 80, then Dizi's best of 100. Dizi's 120 and 150 get no
        // rows of their own, and the uncleared 90 does not count. Self marks the row of the player
        // who asks.
        EXPECT_EQ(rows.RankingDatas[0].PlayerName, "Vuze");
        EXPECT_EQ(rows.RankingDatas[0].UseTurn, 80);
        EXPECT_FALSE(rows.RankingDatas[0].Self);
        EXPECT_EQ(rows.RankingDatas[1].Order, 2);
        EXPECT_EQ(rows.RankingDatas[1].UseTurn, 100);
        EXPECT_TRUE(rows.RankingDatas[1].Self);
    }
    RequestGetRankingData lastMonth;
    lastMonth.Mode = 2;
    lastMonth.DungeonId = 1;
    EXPECT_TRUE(Send<ResponseGetRankingData>("GetRankingData", lastMonth, dizi).RankingDatas.empty());

    const ResponseGetClearDungeonList clears =
        Send<ResponseGetClearDungeonList>("GetDungeonClear", RequestGetClearDungeonList{}, dizi);
    // One entry for each dungeon Dizi cleared, although dungeon 1 was cleared three times; its
    // record is the best of 120, 150 and 100.
    ASSERT_EQ(clears.DungeonList.size(), 2u);
    EXPECT_EQ(clears.DungeonList[0].DungeonId, 1);
    EXPECT_EQ(clears.DungeonList[0].BestRecord, 100);
    // With dungeons 1 and 2 cleared, the new one is 3.
    EXPECT_EQ(clears.NewDungeonId, 3);
}

TEST_F(LoopbackServiceTest, PresentBoxExchangeAndPlayerData) {
    Player player = NewPlayer("Dizi");
    EXPECT_FALSE(
        Send<ResponseIsAvailablePresentBox>("IsAvailablePresentBox", RequestIsAvailablePresentBox{}, player).Available);
    service.Edit([](loopback::ServiceState& state) {
        // Put straight into the state. The first present becomes seven free stones when received,
        // the second becomes item 55 in the stock.
        state.Accounts[0].Presents = {{0, 4, 0, 7, 0, 0, 0, 0, 1}, {55, 0, 1, 0, 2, 9, 8, 7, 2}};
    });
    EXPECT_TRUE(
        Send<ResponseIsAvailablePresentBox>("IsAvailablePresentBox", RequestIsAvailablePresentBox{}, player).Available);
    // Listing takes nothing out: both presents are still there for the next request to receive.
    EXPECT_EQ(Send<ResponseGetPresentBoxList>("GetPresentBoxList", RequestGetPresentBoxList{}, player).Items.size(), 2u);
    const ResponseGetPresentBox received = Send<ResponseGetPresentBox>("GetPresentBox", RequestGetPresentBox{}, player);
    EXPECT_EQ(received.ResCode, 0);
    EXPECT_EQ(received.StoneVezudovFree, 7);
    EXPECT_EQ(Stock(player), (std::vector<std::pair<int, int>>{{55, 0}}));
    EXPECT_FALSE(
        Send<ResponseIsAvailablePresentBox>("IsAvailablePresentBox", RequestIsAvailablePresentBox{}, player).Available);

    EXPECT_EQ(Send<ResponseGetExchangeItemList>("GetExchangeItemList", RequestGetExchangeItemList{}, player).Items.size(),
              3u);
    RequestExchangeStone exchange;
    // Two of the seven free stones buy six R stones and leave five, so the second exchange, which
    // asks for six, is one short.
    exchange.GetStoneR = 6;
    exchange.UseStoneVezudovFree = 2;
    EXPECT_EQ(Send<ResponseStone>("ExchangeStone", exchange, player).StoneR, 6);
    exchange.UseStoneVezudovFree = 6;
    EXPECT_NE(Send<ResponseStone>("ExchangeStone", exchange, player).ResCode, 0) << "five free stones left";

    RequestUpdateRank rank;
    rank.IncTotalRank = 3;
    rank.TerevanRank = 2;
    Send<ResponseBase>("UpdateRank", rank, player);
    RequestSetPlayerName name;
    // A name of nothing but spaces is no more a name than an empty one.
    for (const char* blank : {"", "   ", " \t ", "\u3000\u3000"}) {
        name.Name = blank;
        EXPECT_NE(Send<ResponseBase>("SetPlayerName", name, player).ResCode, 0) << '"' << blank << '"';
    }
    name.Name = "ディジ";
    EXPECT_EQ(Send<ResponseBase>("SetPlayerName", name, player).ResCode, 0);
    const ResponseGetPlayerData data = Send<ResponseGetPlayerData>("GetPlayerData", RequestGetPlayerData{}, player);
    // Six and five are the balances after the first exchange, so the refused one took and gave
    // nothing.
    EXPECT_EQ(data.StoneR, 6);
    EXPECT_EQ(data.StoneVezudovFree, 5);
    EXPECT_EQ(data.TotalRank, 3);
    EXPECT_EQ(data.TerevanRank, 2);
    const ResponseLogin again = Login(player);
    EXPECT_EQ(again.Name, "ディジ");
    // The Login helper leaves the player as it is, so the new code is copied by hand for the sends
    // that follow.
    player.NextCode = again.NextCode;

    RequestCheckVersion version;
    version.Version = service.State().BundleVer;
    EXPECT_TRUE(Send<ResponseCheckVersion>("CheckVersion", version, player).Success);
    version.Version += 1;
    EXPECT_FALSE(Send<ResponseCheckVersion>("CheckVersion", version, player).Success);
}

TEST_F(LoopbackServiceTest, StateSavesAndLoads) {
    Player player = NewPlayer("Dizi");
    Give(player, {{10, 0, 1, 3, 1, 2, 3}});
    RequestBuyStone buy;
    buy.Receipt = "r-1";
    Send<ResponseBuyStone>("BuyStone", buy, player);
    TemporaryDirectory folder;
    const std::string path = folder.File("state.json");
    ASSERT_TRUE(service.Save(path));
    {
        std::ifstream saved(path);
        // The extra parentheses around the first iterator keep this from being read as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        // Looks for the clear text "pw-Dizi". The login further down is the other half of the
        // rule: the file still has to hold enough to check that password.
        EXPECT_EQ(text.find(player.Password), std::string::npos) << "no password in the saved state";
    }

    loopback::LoopbackService other;
    ASSERT_TRUE(other.Load(path));
    const loopback::ServiceState state = other.State();
    ASSERT_EQ(state.Accounts.size(), 1u);
    EXPECT_EQ(state.Accounts[0].Name, "Dizi");
    EXPECT_EQ(state.Accounts[0].NextCode, player.NextCode);
    ASSERT_EQ(state.Accounts[0].Items.size(), 1u);
    EXPECT_EQ(state.Accounts[0].Items[0].Level, 3);
    EXPECT_EQ(state.UsedReceipts, std::vector<std::string>{"r-1"});
    // One account has been made and the counter stands at 2. It has to be saved with the accounts,
    // or a loaded service could hand out a login id already in use.
    EXPECT_EQ(state.NextLoginId, 2);
    RequestLogin login;
    login.LoginId = player.LoginId;
    login.Password = player.Password;
    ResponseLogin reply;
    // Asked directly, because the Login helper talks to the fixture's own service and not to the
    // loaded one.
    WireJson::Read(other.Answer("Login", WireJson::Write(login), WebApi::HeaderJson(-1, 0)), reply);
    EXPECT_EQ(reply.ResCode, 0) << "the loaded state still knows the password";

    // Well-formed JSON with a number where the list of accounts belongs, so the failure comes from
    // the content and not from the syntax. The temporary stream closes at the end of the
    // statement, which puts the text in the file before Load opens it.
    std::ofstream(folder.File("broken.json")) << "{\"Accounts\":5}";
    EXPECT_FALSE(other.Load(folder.File("broken.json")));
    EXPECT_EQ(other.State().Accounts.size(), 1u) << "a failed load keeps the state";
}

TEST_F(LoopbackServiceTest, ServesTheShippedMasterDataAtItsOwnVersion) {
    // As the program starts without --master: a game with the shipped data
    // finds its own version announced, and the file is there to fetch.
    const auto shipped = platform::Resources::Load<platform::TextAsset>(MasterData::ShippedResourcePath);
    ASSERT_TRUE(shipped);
    const int64_t version = nlohmann::json::parse(shipped->Text()).at("VersionDate").get<int64_t>();
    // The password has to be loaded before the fetched body can be deciphered below.
    ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
    ASSERT_TRUE(service.ServeShippedMaster());
    const Player player = NewPlayer("Dizi");
    EXPECT_EQ(Login(player).BundleVer, version);

    ASSERT_TRUE(service.Start());
    httplib::Client client("127.0.0.1", service.Port());
    // The version is part of the file's name, so the path is built from the one found in the
    // shipped text.
    const auto got = client.Get("/QuillmereApiServer/Master/masterEnc" + std::to_string(version) + ".json");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    const auto deciphered = Encrypt::Dec(platform::AsBytes(got->body));
    ASSERT_TRUE(deciphered);
    EXPECT_EQ(std::string(deciphered->begin(), deciphered->end()), shipped->Text());
}

// A connection to the service that has sent `text` and nothing more.
int HalfSent(int port, const std::string& text) {
    // Returns an open socket that the caller has to close, or -1 after a failure, when nothing is
    // left open.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The order of the conditions matters: connect and send run only on a valid socket.
    // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
    // test process. A send that takes only part of the text counts as a failure.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size())) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(LoopbackServiceTest, SlowAndHalfSentRequestsStallNoOne) {
    ASSERT_TRUE(service.Start());
    std::vector<int> stalled;
    // The first text breaks off inside the request line, the second after a header without the
    // blank line that ends the head. Seven of each stay open while the whole request is made.
    for (const char* text : {"GET /QuillmereApiServer/AppI", "GET /QuillmereApiServer/AppInit HTTP/1.1\r\nHost: a"})
        for (int i = 0; i < 7; ++i) {
            stalled.push_back(HalfSent(service.Port(), text));
            ASSERT_GE(stalled.back(), 0);
        }
    // One that trickles a byte at a time is dropped at its deadline too.
    const int trickling = HalfSent(service.Port(), "G");
    ASSERT_GE(trickling, 0);

    httplib::Client client("127.0.0.1", service.Port());
    // Well inside the five seconds the half-sent ones held every worker for,
    // with room for a loaded machine.
    client.set_read_timeout(3, 0);
    // The steady clock, so that a change of the system's time cannot bend the measured span.
    const auto start = std::chrono::steady_clock::now();
    const auto answered = client.Get("/QuillmereApiServer/no-such-operation");
    ASSERT_TRUE(answered) << "a whole request is answered beside fourteen half-sent ones";
    // An unknown operation is enough here: the 404 shows that the request was read and answered.
    EXPECT_EQ(answered->status, 404);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    bool dropped = false;
    // At most sixteen steps of half a second, eight seconds in all. Each step sends one more byte,
    // so a limit on the pause between bytes would keep starting over; only a deadline for the
    // whole request ends this one.
    for (int i = 0; i < 16 && !dropped; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // A send can still succeed just after the peer has closed, so the receiving side is asked
        // as well.
        if (::send(trickling, "E", 1, MSG_NOSIGNAL) != 1) dropped = true;
        char byte = 0;
        pollfd entry{trickling, POLLIN, 0};
        // poll does not wait here. A result of 0 from recv is a close and a negative one an error;
        // bytes of a reply sent before the close are taken one per step and do not count as
        // dropped.
        if (::poll(&entry, 1, 0) > 0 && ::recv(trickling, &byte, 1, MSG_DONTWAIT) <= 0) dropped = true;
    }
    EXPECT_TRUE(dropped) << "a request still not whole after several seconds is let go";
    ::close(trickling);
    for (const int fd : stalled) ::close(fd);
}


// One whole reply read from a connection: its head and a body of its length.
std::string ReadReply(int fd) {
    // Returns early with what has arrived so far on a close, an error or three seconds of silence,
    // so a caller has to look at the text and not rely on getting a whole reply.
    std::string reply;
    char buffer[4096];
    std::size_t bodyStart = std::string::npos, length = 0;
    while (true) {
        // Searches all the text gathered so far, since the blank line can be split between two
        // reads. Once found, its place is kept and the search is not repeated.
        if (bodyStart == std::string::npos && (bodyStart = reply.find("\r\n\r\n")) != std::string::npos) {
            bodyStart += 4;
            const std::size_t field = reply.find("Content-Length: ");
            // A match beyond the head belongs to the body and is ignored. The 16 is the length of
            // "Content-Length: ", and stoul stops at the line's end.
            if (field != std::string::npos && field < bodyStart) length = std::stoul(reply.substr(field + 16));
        }
        // With a head of 100 bytes and a length of 20 this returns at 120 bytes. Without the field
        // the length stays 0 and the reply ends with its head.
        if (bodyStart != std::string::npos && reply.size() >= bodyStart + length) return reply;
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 3000) <= 0) return reply;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return reply;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
}

TEST_F(LoopbackServiceTest, AConnectionIsKeptForFurtherRequestsUntilTheClientClosesIt) {
    ASSERT_TRUE(service.Start());
    // Stops after the last header line, so each use below can add either the blank line or one
    // more header first.
    const std::string request = "GET /QuillmereApiServer/no-such-operation HTTP/1.1\r\nHost: a\r\n";
    const int fd = HalfSent(service.Port(), request + "\r\n");
    ASSERT_GE(fd, 0);
    // ReadReply has to take the body as well, or its rest would be read as the start of the next
    // reply.
    EXPECT_NE(ReadReply(fd).find(" 404 "), std::string::npos);
    // The same socket carries the next request, and a third that asks to close.
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    // The blank line goes out in a send of its own; the service has to wait for it before the
    // request is whole.
    ASSERT_EQ(::send(fd, "\r\n", 2, MSG_NOSIGNAL), 2);
    EXPECT_NE(ReadReply(fd).find(" 404 "), std::string::npos) << "a second request on a kept connection is answered";
    const std::string closing = request + "Connection: close\r\n\r\n";
    ASSERT_EQ(::send(fd, closing.data(), closing.size(), MSG_NOSIGNAL), static_cast<ssize_t>(closing.size()));
    EXPECT_NE(ReadReply(fd).find(" 404 "), std::string::npos);
    char byte = 0;
    pollfd entry{fd, POLLIN, 0};
    // A close makes the socket readable too, so this waits for it for up to three seconds.
    ASSERT_GT(::poll(&entry, 1, 3000), 0);
    // A recv of 0 is an orderly close; a byte left over from the last reply would give 1.
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0) << "the service closes once asked to";
    ::close(fd);
}

}  // namespace

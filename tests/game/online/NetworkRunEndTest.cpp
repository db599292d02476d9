// The end-of-run reports and the continue's payment against the loopback web
// service over real HTTP, checked by what the service received and holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/online/WebNetworkFixture.h"

namespace {

using namespace onlinetest;
using Item = ItemStock::Item;

// Stages the end of a run on both sides, the service's account and the game's stock, then runs the
// reports through FinishDungeon and reads back what was sent and what the service holds.
class RunEnd : public WebNetwork {
protected:
    void SetUp() override {
        WebNetwork::SetUp();
        SaveAccount(1, Password);
        ASSERT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
    }

    // Carried in: a sword lost on the way and a mail kept; found: a club, a
    // red stone (3) and a rainbow stone (1).
    void StockARun() {
        // Replaces the account's items, so the service holds the two that were carried in, and a
        // repeated call undoes what the case before left there.
        service.Edit([](loopback::ServiceState& state) {
            state.Accounts[0].Items = {{1, 0, 0, 1, 0, 0, 0, 0, 0, false}, {11, 0, 0, 1, 0, 0, 0, 0, 0, false}};
        });
        ItemStock& stock = network->ItemStock();
        stock.Clear();
        lost = Carried(1);
        // Delete marks the sword as lost on the way; the mail is left unmarked and so is kept.
        lost->Delete = true;
        kept = Carried(11);
        stock.Add(lost);
        stock.Add(kept);
        MasterData* master = MasterData::Instance();
        network->AddBringItem(*master->ItemDatabase().Find(2), false, 0, 3, 10, 20, 30);
        network->AddBringItem(*master->ItemDatabase().Find(31), false, 0, 0, 0, 0, 0);
        network->AddBringItem(*master->ItemDatabase().Find(32), false, 0, 0, 0, 0, 0);
        // The stock keeps the order of adding: sword 0, mail 1, club 2, red stone 3, rainbow stone
        // 4. Adding something earlier would make this point to another item.
        found = stock.Get(2);
    }
    // Bring marks an item as carried in; the things found are added with false instead.
    static std::shared_ptr<Item> Carried(int itemId) {
        auto item = std::make_shared<Item>();
        item->Bring = true;
        item->ItemId = itemId;
        item->SubCategoryId = ServerDefine::ItemSubCategoryId::Equip;
        return item;
    }

    // Runs the end of the run and returns what it reported. Success or failure, the callback must
    // come once, which is checked at each use.
    bool Finish() {
        int calls = 0;
        bool success = false;
        EXPECT_TRUE(Drive(network->FinishDungeon([&](bool ok) {
            ++calls;
            success = ok;
        })));
        EXPECT_EQ(calls, 1);
        return success;
    }

    // The record texts the service received, by operation, in order.
    std::vector<std::pair<std::string, nlohmann::json>> Sent() const {
        // A request without a text gets a null JSON value, so the entries keep the positions they
        // have in the service's log.
        std::vector<std::pair<std::string, nlohmann::json>> sent;
        for (const auto& r : service.Received())
            sent.emplace_back(r.Operation, r.RequestJson ? nlohmann::json::parse(*r.RequestJson) : nlohmann::json());
        return sent;
    }
    // Lets a test compare the order of requests as a whole before it reads single entries by
    // index.
    std::vector<std::string> Operations() const {
        std::vector<std::string> names;
        for (const auto& [name, json] : Sent()) names.push_back(name);
        return names;
    }

    std::shared_ptr<Item> lost, kept, found;
};

// The reports go out as UseItem, GetItem, GetStone, and each one that succeeds takes its items out
// of the stock. A retry therefore sends empty lists for what is already reported, and the account
// must end up the same whichever report failed.
TEST_F(RunEnd, EachReportFailingInTurnIsResentAloneAndTheBackupStays) {
    struct Case {
        const char* failing;
        // What the stock holds after the failed try, by item id.
        std::vector<int> stockAfterFailure;
        // The backup is taken once UseItem has gone through, so only a failure of that first
        // report leaves it empty.
        bool backupTaken;
        // What the retry sends: lost items, found items, red and free stones.
        int lostSent, foundSent, redSent, freeSent;
    };
    // If GetStone fails, the sword and the club are already reported and gone: 11, 31 and 32
    // remain, and the retry sends 0 lost, 0 found, 3 red and 1 free.
    const Case cases[] = {
        {"UseItem", {1, 11, 2, 31, 32}, false, 1, 1, 3, 1},
        {"GetItem", {11, 2, 31, 32}, true, 0, 1, 3, 1},
        {"GetStone", {11, 31, 32}, true, 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        StockARun();
        // StockARun leaves the backup alone, so what the case before put there is cleared here.
        network->ItemStockBackup().clear();
        service.Edit([](loopback::ServiceState& state) {
            state.Accounts[0].StoneR = state.Accounts[0].StoneVezudovFree = 0;
        });
        loopback::Fault refuse;
        refuse.ForceResCode = 1;
        service.SetFault(c.failing, refuse);
        service.ClearReceived();
        EXPECT_FALSE(Finish());
        std::vector<int> held;
        for (const auto& item : network->ItemStock().Stock()) held.push_back(item->ItemId);
        EXPECT_EQ(held, c.stockAfterFailure);
        EXPECT_EQ(network->ItemStockBackup().size(), c.backupTaken ? 2u : 0u);
        EXPECT_TRUE(dialogs.empty()) << "the reports leave failures to the run scene";

        // The fault has no limit on its uses and would refuse the retry too.
        service.ClearFaults();
        service.ClearReceived();
        EXPECT_TRUE(Finish());
        const auto sent = Sent();
        // The retry goes through the three reports again, even those that succeeded before. The
        // ASSERT also guards the indexes used below.
        ASSERT_EQ(Operations(), (std::vector<std::string>{"UseItem", "GetItem", "GetStone"}));
        EXPECT_EQ(sent[0].second.at("Items").size(), static_cast<std::size_t>(c.lostSent));
        ASSERT_EQ(sent[1].second.at("Items").size(), static_cast<std::size_t>(c.foundSent));
        if (c.foundSent) {
            const nlohmann::json& club = sent[1].second.at("Items")[0];
            // Level 3 and G 20 are the values that StockARun gave the club.
            EXPECT_EQ(club.at("ItemId"), 2);
            EXPECT_EQ(club.at("Level"), 3);
            EXPECT_EQ(club.at("G"), 20);
        }
        EXPECT_EQ(sent[2].second.at("StoneR"), c.redSent);
        EXPECT_EQ(sent[2].second.at("StoneVezudovFree"), c.freeSent);
        EXPECT_EQ(sent[2].second.at("StoneVezudov"), 0) << "found stones are free stones";

        // Only the carried mail stays for the next run; the backup keeps the
        // mail and the club for the result screens, whichever try took it.
        ASSERT_EQ(network->ItemStock().GetCount(), 1);
        // Compares pointers: the mail must be the same object, not an equal copy.
        EXPECT_EQ(network->ItemStock().Get(0), kept);
        EXPECT_EQ(network->ItemStockBackup(), (std::vector<std::shared_ptr<Item>>{kept, found}));
        const loopback::Account account = service.State().Accounts[0];
        ASSERT_EQ(account.Items.size(), 2u) << "the sword gone, the club added once";
        EXPECT_EQ(account.Items[0].ItemId, 11);
        EXPECT_EQ(account.Items[1].ItemId, 2);
        // The account started from 0, so 3 means that the try and the retry together credited the
        // stones once.
        EXPECT_EQ(account.StoneR, 3);
        EXPECT_EQ(account.StoneVezudovFree, 1);
    }
}

TEST_F(RunEnd, ARunEndCutShortByTheNetworkErrorIsReportedAtTheNextLoginOnce) {
    // The stones refused, then the score lost in transport: its network error
    // sends the player to the logo, and the rank is lost too.
    StockARun();
    service.Edit([](loopback::ServiceState& state) {
        state.Accounts[0].StoneR = state.Accounts[0].StoneVezudovFree = 0;
    });
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    // Each fault here acts once, so the reports sent at the next login get through.
    refuse.Times = 1;
    service.SetFault("GetStone", refuse);
    loopback::Fault down;
    down.Status = 503;
    down.Times = 1;
    service.SetFault("UploadDungeonScore", down);
    service.SetFault("UpdateRank", down);
    // Fails at GetStone, when the sword and the club are already reported; only the stones are
    // left over from this call.
    EXPECT_FALSE(Finish());
    RequestUploadDungeonScore score;
    score.DungeonId = 7;
    score.IsClear = 1;
    score.UseTurn = 120;
    ASSERT_TRUE(Drive(network->UploadDungeonScore(score, nullptr)));
    RequestUpdateRank rank;
    rank.TerevanRank = 2;
    ASSERT_TRUE(Drive(network->UpdateRank(rank, nullptr)));
    // Neither the refused stones nor the lost rank show a dialog.
    EXPECT_EQ(dialogs.size(), 1u) << "the score's network error";
    // Nothing is credited yet, so the 3 found after the login must come from the report sent then.
    ASSERT_EQ(service.State().Accounts[0].StoneR, 0);

    // The first login delivers what was left over; the second must change none of these values.
    for (int login = 0; login < 2; ++login) {
        SCOPED_TRACE(login == 0 ? "the next login" : "a login after it");
        service.ClearReceived();
        ASSERT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
        // Kept in a local so that the reference to its account stays valid.
        const loopback::ServiceState state = service.State();
        const loopback::Account& account = state.Accounts[0];
        EXPECT_EQ(account.StoneR, 3) << "the stones, credited once";
        EXPECT_EQ(account.StoneVezudovFree, 1);
        ASSERT_EQ(account.Items.size(), 2u) << "the sword gone, the club added once";
        ASSERT_EQ(state.Scores.size(), 1u) << "the score, recorded once";
        EXPECT_EQ(state.Scores[0].UseTurn, 120);
        EXPECT_EQ(account.TerevanRank, 2);
        EXPECT_FALSE(network->HasPendingRunEnd());
        // Looked at only for the second login, since the first also sends the reports left over.
        if (login == 1) {
            std::vector<std::string> sent;
            for (const auto& request : service.Received()) sent.push_back(request.Operation);
            EXPECT_EQ(sent, (std::vector<std::string>{"AppInit", "Login"})) << "nothing is sent twice";
        }
    }
}

TEST_F(RunEnd, ALockedItemCarriedInAndUsedUpEndsTheRunSoundly) {
    StockARun();
    // Has to follow StockARun, which replaces the account's items. Entry 0 is the sword that the
    // run has lost.
    service.Edit([](loopback::ServiceState& state) { state.Accounts[0].Items[0].LockFlg = true; });
    EXPECT_TRUE(Finish());
    const loopback::Account account = service.State().Accounts[0];
    ASSERT_EQ(account.Items.size(), 2u) << "the locked sword gone, the club added";
    EXPECT_EQ(account.Items[1].ItemId, 2);
    EXPECT_EQ(account.StoneR, 3);
}

TEST_F(RunEnd, ARunWithNothingFoundOrLostStillSendsEveryReport) {
    network->ItemStock().Clear();
    service.ClearReceived();
    EXPECT_TRUE(Finish());
    const auto sent = Sent();
    ASSERT_EQ(Operations(), (std::vector<std::string>{"UseItem", "GetItem", "GetStone"}));
    // at() throws if the key is missing, so the list has to be sent, though empty.
    EXPECT_TRUE(sent[0].second.at("Items").empty());
    EXPECT_TRUE(sent[1].second.at("Items").empty());
    EXPECT_EQ(sent[2].second.at("StoneR"), 0);
    EXPECT_EQ(sent[2].second.at("Platform"), static_cast<int>(ServerDefine::GetPlatform()));
}

// The stone is worth 2 red and 5 blue. It gets a single category when it is added, the blue one,
// so the run reports 0 red and 5 blue and the 2 red are not counted.
TEST_F(RunEnd, AStoneCountsAsTheLastColourItIsWorth) {
    MasterJsonDataExport document;
    nlohmann::json json = MasterDocument();
    // Added to the fixture's master document under a new id, so that the stones already there stay
    // as they are.
    json["Stones"].push_back({{"Id", 33}, {"Name", "Mixed"}, {"StoneR", 2}, {"StoneB", 5}});
    json.get_to(document);
    ASSERT_TRUE(MasterData::Instance()->parse(document));
    network->ItemStock().Clear();
    network->AddBringItem(*MasterData::Instance()->ItemDatabase().Find(33), false, 0, 0, 0, 0, 0);
    EXPECT_EQ(network->ItemStock().Get(0)->CategoryId, ServerDefine::ItemCategoryId::StoneB);
    EXPECT_EQ(network->ItemStock().Get(0)->SubCategoryId, ServerDefine::ItemSubCategoryId::Stone);
    service.ClearReceived();
    EXPECT_TRUE(Finish());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].second.at("StoneR"), 0);
    EXPECT_EQ(sent[2].second.at("StoneB"), 5);
}

// The free stones pay up to the cost and the bought ones pay the rest: with 1 free, 5 paid and a
// cost of 3, that is 1 + 2. With 5 free, no bought stone is touched.
TEST_F(RunEnd, TheContinueSpendsFreeStonesFirst) {
    struct Case {
        int freeStones, paidStones, cost;
        int freeSpent, paidSpent;
    };
    const Case cases[] = {
        {1, 5, 3, 1, 2},
        {5, 5, 3, 3, 0},
        {3, 0, 3, 3, 0},
        {0, 4, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freeStones << " free, " << c.paidStones << " paid, cost " << c.cost);
        service.Edit([&](loopback::ServiceState& state) {
            state.Accounts[0].StoneVezudovFree = c.freeStones;
            state.Accounts[0].StoneVezudov = c.paidStones;
        });
        bool fetched = false;
        // ContinuePayment works from the game's own player data, so the balances just set at the
        // service have to be fetched first.
        ASSERT_TRUE(Drive(network->GetPlayerData([&](bool ok) { fetched = ok; })));
        ASSERT_TRUE(fetched);
        const RequestStone payment = NetworkSystem::ContinuePayment(network->PlayerData, c.cost);
        EXPECT_EQ(payment.StoneVezudovFree, c.freeSpent);
        EXPECT_EQ(payment.StoneVezudov, c.paidSpent);
        EXPECT_EQ(payment.Platform, ServerDefine::GetPlatform());
        bool paid = false;
        ASSERT_TRUE(Drive(network->UseStone(payment, [&](bool ok) { paid = ok; })));
        EXPECT_TRUE(paid);
        const loopback::Account account = service.State().Accounts[0];
        EXPECT_EQ(account.StoneVezudovFree, c.freeStones - c.freeSpent);
        EXPECT_EQ(account.StoneVezudov, c.paidStones - c.paidSpent);
        // The game still shows the balance from before the payment, so GetPlayerData must run
        // before another payment is worked out.
        EXPECT_EQ(network->PlayerData.StoneVezudovFree, c.freeStones) << "the payment does not refresh the player data";
    }
}

}  // namespace

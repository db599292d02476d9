// The network system's operations against the loopback web service over real
// HTTP, and their local forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <functional>
#include <iterator>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/ScreenLockBridge.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SaveData.h"
#include "platform/object/World.h"
#include "game/online/WebNetworkFixture.h"
#include "tools/webservice/ServiceOperations.h"

namespace {

using namespace onlinetest;

// What one operation reported to its caller.
struct Outcome {
    // A count rather than a flag, so that a callback run twice shows as 2 where a test expects 1.
    int calls = 0;
    // Starts as false, so an operation that never called back looks like a failed one; only calls
    // tells the two apart.
    bool success = false;
};

// Logs in before the test body runs, so an operation starts with a code the service accepts. The
// helpers read three places: the service's state, its log of received requests, and the dialogs
// the game has shown.
class WebOperations : public WebNetwork {
protected:
    void SetUp() override {
        WebNetwork::SetUp();
        SaveAccount(1, Password);
        // A fatal failure in SetUp keeps gtest from running the test body, so no operation is
        // tried without a login.
        ASSERT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
    }

    // Read afresh at each call. A request may move the service's code, so a value stored before a
    // request must not be compared after it.
    int ServiceCode() const { return service.State().Accounts[0].NextCode; }
    // Counts over the log since it was last cleared. A caller must either clear the log first or
    // compare the counts from before and after.
    int Count(const std::string& operation) const {
        // Held in one local so that begin and end belong to the same container.
        const auto received = service.Received();
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [&](const auto& r) { return r.Operation == operation; }));
    }
    // Recognises the network error by its dialog text, and counts from the last time dialogs was
    // cleared.
    int NetworkErrors() const {
        return static_cast<int>(std::count(dialogs.begin(), dialogs.end(), MessageTextSystem::NetworkError()));
    }
};

using Start = std::function<platform::Routine(NetworkSystem&, Outcome&)>;
// Turns an operation with a plain success callback into a Start. The operation is captured by
// copy, since the Start outlives this call. The Outcome is captured by reference and must live
// until the routine has ended.
Start Flag(std::function<platform::Routine(NetworkSystem&, NetworkSystem::OnComplete)> op) {
    return [op](NetworkSystem& n, Outcome& o) {
        return op(n, [&o](bool ok) {
            ++o.calls;
            o.success = ok;
        });
    };
}
// The same for operations that also hand over a reply, which is dropped here. Response has to be
// named at the call, as it cannot be deduced from a lambda passed for a std::function.
template <class Response>
Start WithReply(std::function<platform::Routine(NetworkSystem&, std::function<void(bool, std::shared_ptr<Response>)>)> op) {
    return [op](NetworkSystem& n, Outcome& o) {
        return op(n, [&o](bool ok, std::shared_ptr<Response>) {
            ++o.calls;
            o.success = ok;
        });
    };
}

// Decides when the game takes the code from a reply: with AnyReply from a refusal too, with
// SuccessOnly a refusal leaves the game's code as it was.
enum Rule { AnyReply, SuccessOnly };
struct Case {
    const char* operation;  // as the service names it
    Start start;
    Rule rule;
    bool failNetwork;  // the network-error routine after a refusal
    // False for the forms that take no callback. Their Outcome is never touched, so 0 calls are
    // expected instead of 1.
    bool callback = true;
};

// Every operation that carries an account's code, each with a request of defaults.
std::vector<Case> AllOperations() {
    using N = NetworkSystem;
    // IsAvailablePresentBox stands here twice, with and without a callback, so an operation name
    // is not a unique key. StrongItem and the forms without a callback fit neither adapter and are
    // written as a Start directly.
    return {
        {"GetItem", Flag([](N& n, N::OnComplete c) { return n.GetItem({}, nullptr, c); }), AnyReply, false},
        {"UseItem", Flag([](N& n, N::OnComplete c) { return n.UseItem({}, nullptr, c); }), AnyReply, false},
        {"SaleItem", Flag([](N& n, N::OnComplete c) { return n.SaleItem({}, c); }), AnyReply, true},
        {"GetItemList", WithReply<ResponseItemData>([](N& n, auto c) { return n.GetItemList(c); }), AnyReply, true},
        {"StrongItem",
         [](N& n, Outcome& o) {
             return n.StrongItem({}, [&o](bool ok, int, int, int, int) {
                 ++o.calls;
                 o.success = ok;
             });
         },
         SuccessOnly, true},
        {"GetStone", Flag([](N& n, N::OnComplete c) { return n.GetStone({}, nullptr, c); }), AnyReply, false},
        {"UseStone", Flag([](N& n, N::OnComplete c) { return n.UseStone({}, c); }), SuccessOnly, true},
        {"ExchangeStone", Flag([](N& n, N::OnComplete c) { return n.ExchangeStone({}, c); }), SuccessOnly, true},
        {"CreateTransferId",
         WithReply<ResponseCreateTransferId>([](N& n, auto c) { return n.CreateTransferId({}, c); }), SuccessOnly,
         true},
        {"TransferAccount", Flag([](N& n, N::OnComplete c) { return n.TransferAccount({}, c); }), SuccessOnly,
         false},
        {"UploadDatabase", Flag([](N& n, N::OnComplete c) { return n.UploadDatabase({}, c); }), SuccessOnly, true},
        {"GetPlayerData", Flag([](N& n, N::OnComplete c) { return n.GetPlayerData(c); }), SuccessOnly, true},
        {"SetPlayerName", [](N& n, Outcome&) { return n.SetPlayerName(); }, SuccessOnly, true, false},
        {"GetRankingData", WithReply<ResponseGetRankingData>([](N& n, auto c) { return n.GetRankingData({}, c); }),
         SuccessOnly, true},
        {"GetDungeonClear",
         WithReply<ResponseGetClearDungeonList>([](N& n, auto c) { return n.GetDungeonClear(c); }), SuccessOnly,
         true},
        {"GetExchangeItemList",
         WithReply<ResponseGetExchangeItemList>([](N& n, auto c) { return n.GetExchangeItemList(c); }),
         SuccessOnly, true},
        {"CheckVersion", Flag([](N& n, N::OnComplete c) { return n.CheckVersion(c); }), SuccessOnly, true},
        {"IsAvailablePresentBox",
         WithReply<ResponseIsAvailablePresentBox>([](N& n, auto c) { return n.CheckAvailablePresentBox(c); }),
         SuccessOnly, true},
        {"IsAvailablePresentBox", [](N& n, Outcome&) { return n.CheckAvailablePresentBox(); }, SuccessOnly, true,
         false},
        {"GetPresentBoxList",
         WithReply<ResponseGetPresentBoxList>([](N& n, auto c) { return n.GetPresentBoxList(c); }), SuccessOnly,
         true},
        {"GetPresentBox", WithReply<ResponseGetPresentBox>([](N& n, auto c) { return n.GetPresentBox(c); }),
         SuccessOnly, true},
        {"UpdateItemLock",
         Flag([](N& n, N::OnComplete c) { return n.UpdateItemLockCoroutine(1, 0, true, c); }), AnyReply, true},
        {"UploadDungeonScore", Flag([](N& n, N::OnComplete c) { return n.UploadDungeonScore({}, c); }), AnyReply,
         true},
        {"UpdateRank", Flag([](N& n, N::OnComplete c) { return n.UpdateRank({}, c); }), SuccessOnly, false},
    };
}

// Runs each case twice: first with a code the service must refuse, to see whether the game takes
// the newly issued code, then with the service's own code, to see that an accepted request keeps
// both sides equal.
TEST_F(WebOperations, EveryOperationTakesTheNextCodeByItsRule) {
    const std::vector<Case> cases = AllOperations();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A code the service does not expect: refused, and the refusal issues a new one.
        const int stale = ServiceCode() + 1000;
        // Set by hand to force the refusal. If the service holds 7, the game sends 1007;
        // afterwards an AnyReply operation has the service's new code, while a SuccessOnly one
        // still has 1007.
        network->AccountData().NextCode = stale;
        // Cleared for each case, since the dialog checks below expect 0 or 1 for this one refusal.
        dialogs.clear();
        Outcome refused;
        // The log is not cleared between cases and one operation name occurs twice, so only the
        // difference tells how many requests this call made.
        const int before = Count(c.operation);
        ASSERT_TRUE(Drive(c.start(*network, refused)));
        EXPECT_EQ(Count(c.operation), before + 1) << "one request";
        EXPECT_EQ(refused.calls, c.callback ? 1 : 0) << "a refusal reaches the callback";
        EXPECT_FALSE(refused.success);
        // ServiceCode() is read after the refusal, so it is the newly issued code and not the one
        // that stale was made from.
        EXPECT_EQ(network->AccountData().NextCode, c.rule == AnyReply ? ServiceCode() : stale);
        EXPECT_EQ(NetworkErrors(), c.failNetwork ? 1 : 0);
        // The two numbers agree only if each dialog shown was the network error.
        EXPECT_EQ(dialogs.size(), static_cast<std::size_t>(NetworkErrors())) << "no other dialog";
        // A refusal has to end the busy state too, also for the forms without a callback.
        EXPECT_FALSE(network->IsBusy());

        // With the current code the service answers the request itself; a
        // success always hands its code on.
        network->AccountData().NextCode = ServiceCode();
        Outcome current;
        ASSERT_TRUE(Drive(c.start(*network, current)));
        // The service may refuse a request of defaults by its own rules. Under SuccessOnly the
        // game then keeps its code, so nothing is compared; the next case sets the code by hand
        // again.
        if (current.success || c.rule == AnyReply) {
            EXPECT_EQ(network->AccountData().NextCode, ServiceCode());
        }
    }
}

// Nothing here sets the game's code by hand, unlike the test above. Both sides must keep equal on
// their own over the whole list, so one operation that breaks the step also disturbs the cases
// after it.
TEST_F(WebOperations, InStrictModeTheCodesStayInStepThroughEveryOperationAndRefusal) {
    // Each operation as it comes (some refuse a request of defaults by their
    // own rules, a mistyped transfer code among them), then refused outright:
    // after either the game's next request is accepted.
    for (const Case& c : AllOperations()) {
        for (const bool forced : {false, true}) {
            SCOPED_TRACE(std::string(c.operation) + (forced ? " refused" : " as it comes"));
            if (forced) {
                loopback::Fault refuse;
                refuse.ForceResCode = loopback::Refused;
                // Limited to one request. When the case is GetItemList itself, a lasting fault
                // would also refuse the probe at the end of the loop.
                refuse.Times = 1;
                service.SetFault(c.operation, refuse);
            }
            dialogs.clear();
            Outcome outcome;
            ASSERT_TRUE(Drive(c.start(*network, outcome)));
            // Only the forced round has a known result. As it comes, a request of defaults may
            // succeed or be refused, and either is accepted here.
            if (forced) {
                EXPECT_FALSE(outcome.success);
                EXPECT_EQ(NetworkErrors(), c.failNetwork ? 1 : 0);
            }
            // Must hold for SuccessOnly operations as well: the game ignores the code of such a
            // refusal, so the service must not have moved its own.
            EXPECT_EQ(network->AccountData().NextCode, ServiceCode());
            bool next = false;
            // The probe carries a code of its own. Its success moves both sides on together, so
            // the next round starts in step.
            ASSERT_TRUE(Drive(network->GetItemList([&](bool ok, std::shared_ptr<ResponseItemData>) { next = ok; })));
            EXPECT_TRUE(next) << "the request after it is accepted";
        }
    }
}

// Compares an operation with a network-error routine, GetPlayerData, with one that has none,
// GetItem. One calls counter serves both: it stays 0 after the first and becomes 1 after the
// second.
TEST_F(WebOperations, ATransportFailureRunsTheNetworkErrorOnceWithoutTheCallback) {
    loopback::Fault down;
    down.Status = 503;
    for (const char* operation : {"GetPlayerData", "GetItem"}) service.SetFault(operation, down);
    int calls = 0;
    ASSERT_TRUE(Drive(network->GetPlayerData([&](bool) { ++calls; })));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(NetworkErrors(), 1);
    EXPECT_EQ(Connecting(), 0);
    // Without an error routine the failure reaches only the callback.
    bool success = true;
    // success starts as true, so the false checked below can only come from the callback.
    ASSERT_TRUE(Drive(network->GetItem({}, nullptr, [&](bool ok) {
        ++calls;
        success = ok;
    })));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(success);
    // Still the one dialog from GetPlayerData; GetItem has added none.
    EXPECT_EQ(NetworkErrors(), 1);
}

// Goes through what stays on the network object or reaches the caller after an operation. The
// steps share one account, and a fault set for one step stays in place, so no later step may need
// that operation to succeed.
TEST_F(WebOperations, WhatTheOperationsKeep) {
    service.Edit([](loopback::ServiceState& state) {
        PresentItemDataResponse present;
        present.ItemId = 31;
        // Put straight into the service's state, so that the box has something in it before the
        // game asks.
        state.Accounts[0].Presents.push_back(present);
    });
    ASSERT_TRUE(Drive(network->CheckAvailablePresentBox()));
    EXPECT_TRUE(network->IsAvailablePresentBox);

    // A refused check still takes the reply's flag (none: false), then the dialog.
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    service.SetFault("IsAvailablePresentBox", refuse);
    ASSERT_TRUE(Drive(network->CheckAvailablePresentBox()));
    // The step before left the flag true, so false proves that the refused reply overwrote it.
    EXPECT_FALSE(network->IsAvailablePresentBox);
    EXPECT_EQ(NetworkErrors(), 1);
    // That refusal's code was not taken, and the refusal moved none.
    EXPECT_EQ(network->AccountData().NextCode, ServiceCode());

    // The present box request names the platform.
    service.ClearReceived();
    // The log was just cleared, so this request is the first and only entry. No callback is
    // passed, as only the request sent is of interest.
    ASSERT_TRUE(Drive(network->GetPresentBox(nullptr)));
    const auto received = service.Received();
    ASSERT_EQ(received.size(), 1u);
    // The request text may be absent, so it is checked before it is dereferenced.
    ASSERT_TRUE(received[0].RequestJson);
    EXPECT_EQ(nlohmann::json::parse(*received[0].RequestJson).at("Platform"),
              static_cast<int>(ServerDefine::GetPlatform()));

    // The score reply is kept, a refused one too; a failed transport keeps none.
    RequestUploadDungeonScore score;
    score.DungeonId = 5;
    score.IsClear = 1;
    score.UseTurn = 40;
    // The first clear of dungeon 5 in this test: its 40 turns come back as RecordNo 40 and count
    // as a new record.
    ASSERT_TRUE(Drive(network->UploadDungeonScore(score, nullptr)));
    ASSERT_NE(network->DungeonScore, nullptr);
    EXPECT_EQ(network->DungeonScore->RecordNo, 40);
    EXPECT_TRUE(network->DungeonScore->NewRecord);
    loopback::Fault down;
    down.Status = 503;
    service.SetFault("UploadDungeonScore", down);
    ASSERT_TRUE(Drive(network->UploadDungeonScore(score, nullptr)));
    // The earlier reply is dropped, so the score of one run cannot be read as the result of the
    // next.
    EXPECT_EQ(network->DungeonScore, nullptr);

    // A transfer code is made for this device's login id and the basic data saved.
    std::shared_ptr<ResponseCreateTransferId> code;
    ASSERT_TRUE(Drive(network->CreateTransferId({}, [&](bool ok, auto reply) {
        EXPECT_TRUE(ok);
        code = std::move(reply);
    })));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->TransferId, service.State().Accounts[0].TransferId);

    // The strengthening reports the balances of the reply; zeros on failure.
    std::vector<int> balances;
    RequestStrongItem strong;
    strong.ItemId = 2;
    strong.MultiId = 7;  // not held
    // The bool is stored as 0 or 1 in front of the four numbers. The vector starts empty, so five
    // zeros also prove that the callback ran.
    ASSERT_TRUE(Drive(network->StrongItem(strong, [&](bool ok, int r, int g, int b, int v) {
        balances = {ok, r, g, b, v};
    })));
    EXPECT_EQ(balances, (std::vector<int>{0, 0, 0, 0, 0}));
}

// UpdateItemLock is called without a routine to drive, so the test steps the frames itself and
// watches the lock appear and go.
TEST_F(WebOperations, TheItemLockHoldsAScreenLockUntilItsReplyWhateverItSays) {
    // The account holds item 1 and nothing else, which is why the request for item 9 is refused.
    service.Edit([](loopback::ServiceState& state) { state.Accounts[0].Items = {{1, 0, 0, 1, 0, 0, 0, 0, 0, false}}; });
    // A slow reply keeps the lock up over several frames, so that a loaded
    // machine cannot make and remove it between two looks.
    loopback::Fault slow;
    // At 16 ms or more of sleep per frame, 200 ms spans about 12 looks at the lock.
    slow.DelayMilliseconds = 200;
    service.SetFault("UpdateItemLock", slow);
    // The lock goes after a success, after a refusal (then the network-error
    // dialog) and after the local table stored it in local-server mode.
    struct Case {
        const char* what;
        int itemId;
        bool local;
        std::vector<std::string> dialogs;
    };
    // The local case has to come last: the loop never switches back from local-server mode.
    const Case cases[] = {
        {"held item", 1, false, {}},
        {"refused", 9, false, {MessageTextSystem::NetworkError()}},
        {"local", 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.local) network->SetLocalServer();
        dialogs.clear();
        service.ClearReceived();
        network->UpdateItemLock(c.itemId, 0, true);
        bool seen = false;
        // Bounds the wait: 600 frames of at least 16 ms are about 10 seconds, after which a lock
        // that never goes fails the checks below instead of hanging the test.
        for (int frame = 0; frame < 600; ++frame) {
            const bool locked = platform::FindObjectOfType<ScreenLockBridge>() != nullptr;
            seen = seen || locked;
            // Waits for the lock to be seen and then gone. Testing only for its absence would end
            // the loop before the lock had come up.
            if (seen && !locked) break;
            platform::Headless::Step();
            // The reply needs real time to arrive; without the sleep the 600 frames could be over
            // before the 200 ms are.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // The local table answers within the call, so only the service's reply is awaited.
        if (!c.local) {
            EXPECT_TRUE(seen);
        }
        EXPECT_EQ(platform::FindObjectOfType<ScreenLockBridge>(), nullptr);
        EXPECT_EQ(dialogs, c.dialogs);
        // In local-server mode the service must not hear of the change at all.
        EXPECT_EQ(Count("UpdateItemLock"), c.local ? 0 : 1);
    }
    // Set by the first case. Neither the refused request nor the local change has altered it at
    // the service.
    EXPECT_TRUE(service.State().Accounts[0].Items[0].LockFlg);
}

// Local-server mode: the tables answer at once; what only the service can do
// shows the not-supported dialog and then reports failure.
class LocalOperations : public WebNetwork {
protected:
    // The service is stopped once local mode is on, so a request that still went out would find
    // nobody to answer it.
    void SetUp() override {
        WebNetwork::SetUp();
        network->SetLocalServer();
        service.Stop();
    }
    // Casts away the const of the database reference, so that a test can write rows and balances
    // directly, without going through an operation.
    PlayerDataTbl& Player() { return const_cast<LocalDatabase&>(network->LocalSv().Database()).PlayerData(); }
    // Returns null if the callback never ran. The checks are EXPECT because gtest's ASSERT forms
    // cannot be used in a function that returns a value.
    std::shared_ptr<ResponseGetClearDungeonList> DungeonClear() {
        std::shared_ptr<ResponseGetClearDungeonList> reply;
        bool success = false;
        EXPECT_TRUE(Drive(network->GetDungeonClear([&](bool ok, auto r) {
            success = ok;
            reply = std::move(r);
        })));
        EXPECT_TRUE(success);
        return reply;
    }
};

// The records {7, 5} give 7, since 5 was entered last and 7 follows it; taking the highest id
// would give 9. An id missing from the master data, such as 4, leads back to the first dungeon, 5.
TEST_F(LocalOperations, TheNextDungeonFollowsTheLastOneCleared) {
    struct Case {
        const char* what;
        std::vector<int> cleared;
        int next;
    };
    const Case cases[] = {
        {"nothing cleared", {}, 5},
        {"the first", {5}, 7},
        {"out of order: the last record counts", {7, 5}, 7},
        {"the last stays the last", {5, 9}, 9},
        {"a dungeon the master data lacks", {5, 4}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one player table, so the rows of the case before must go first.
        Player().ClearRecords.clear();
        for (int id : c.cleared) Player().ClearRecords.push_back({id, true, false});
        const auto reply = DungeonClear();
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->NewDungeonId, c.next);
        ASSERT_EQ(reply->DungeonList.size(), c.cleared.size());
        // The reply keeps the order of the records: {7, 5} must not come back sorted.
        for (std::size_t i = 0; i < c.cleared.size(); ++i) EXPECT_EQ(reply->DungeonList[i].DungeonId, c.cleared[i]);
        EXPECT_TRUE(reply->ExtraList.empty());
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(LocalOperations, TheBestRecordIsTheSameDungeonsBestClearOrNone) {
    // Uploads one score, checks that it was accepted, and returns the reply kept on the network
    // object.
    const auto upload = [&](int dungeon, bool clear, int turns) {
        RequestUploadDungeonScore score;
        score.DungeonId = dungeon;
        score.IsClear = clear;
        score.UseTurn = turns;
        bool ok = false;
        EXPECT_TRUE(Drive(network->UploadDungeonScore(score, [&](bool s) { ok = s; })));
        EXPECT_TRUE(ok);
        return network->DungeonScore;
    };
    // A run that was not cleared sets no record: its 12 turns give -1.
    EXPECT_EQ(upload(5, false, 12)->RecordNo, -1);
    const auto first = upload(5, true, 30);
    EXPECT_TRUE(first->NewRecord);
    EXPECT_EQ(first->PreRecordNo, -1) << "none before";
    upload(7, true, 8);  // another dungeon never counts
    // Fewer turns are better, so 35 does not beat 30. Had dungeon 7 been mixed in, the record
    // before would read 8.
    const auto slower = upload(5, true, 35);
    EXPECT_FALSE(slower->NewRecord);
    EXPECT_EQ(slower->PreRecordNo, 30);
    const auto reply = DungeonClear();
    // Three clears and one failed run leave two entries: the second clear of 5 adds none, nor does
    // the failure.
    ASSERT_EQ(reply->DungeonList.size(), 2u);
    EXPECT_EQ(reply->DungeonList[0].BestRecord, 30);
    EXPECT_EQ(reply->DungeonList[1].BestRecord, 8);
    Player().ClearRecords.push_back({9, true, false});  // a clear without a score
    EXPECT_EQ(DungeonClear()->DungeonList[2].BestRecord, -1);
}

// Start hides the different callback types, so one loop can check them all: one dialog, one call,
// no success. The names only label the trace, as no request is counted.
TEST_F(LocalOperations, WhatOnlyTheServiceCanDoIsRefusedAfterTheDialog) {
    using N = NetworkSystem;
    const std::pair<const char*, Start> cases[] = {
        {"ExchangeStone", Flag([](N& n, N::OnComplete c) { return n.ExchangeStone({}, c); })},
        {"CreateTransferId",
         WithReply<ResponseCreateTransferId>([](N& n, auto c) { return n.CreateTransferId({}, c); })},
        {"TransferAccount", Flag([](N& n, N::OnComplete c) { return n.TransferAccount({}, c); })},
        {"UploadDatabase", Flag([](N& n, N::OnComplete c) { return n.UploadDatabase({}, c); })},
        {"GetRankingData", WithReply<ResponseGetRankingData>([](N& n, auto c) { return n.GetRankingData({}, c); })},
        {"GetExchangeItemList",
         WithReply<ResponseGetExchangeItemList>([](N& n, auto c) { return n.GetExchangeItemList(c); })},
        {"CheckAvailablePresentBox",
         WithReply<ResponseIsAvailablePresentBox>([](N& n, auto c) { return n.CheckAvailablePresentBox(c); })},
        {"GetPresentBoxList",
         WithReply<ResponseGetPresentBoxList>([](N& n, auto c) { return n.GetPresentBoxList(c); })},
        {"GetPresentBox", WithReply<ResponseGetPresentBox>([](N& n, auto c) { return n.GetPresentBox(c); })},
        {"BuyStone", Flag([](N& n, N::OnComplete c) { return n.BuyStone(N::StoneType::Stone10, c); })},
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        dialogs.clear();
        Outcome outcome;
        ASSERT_TRUE(Drive(start(*network, outcome)));
        // Comparing the whole list also rules out a second dialog.
        EXPECT_EQ(dialogs, std::vector<std::string>{MessageTextSystem::IsLocalServer()});
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.success);
    }
    // The presence check without a callback, the name and the version need no dialog.
    dialogs.clear();
    ASSERT_TRUE(Drive(network->CheckAvailablePresentBox()));
    ASSERT_TRUE(Drive(network->SetPlayerName()));
    bool current = false;
    ASSERT_TRUE(Drive(network->CheckVersion([&](bool ok) { current = ok; })));
    EXPECT_TRUE(current) << "the local master data is always current";
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(LocalOperations, ARunEndReachesTheSaveFileAsOneWriteOrNotAtAll) {
    // Saved once beforehand, so that there is a file to compare the later bytes with.
    ASSERT_TRUE(save->Save());
    const std::string file = std::filesystem::path(save->LocalData.Path()).replace_extension(".json").string();
    // Opens the file anew at each call and reads it as binary, so the comparison sees the exact
    // bytes on disk at that moment.
    const auto onDisk = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = onDisk();
    const auto flag = [](bool) {};
    // Reports a run's end in four parts after BeginLocalRunEnd, and leaves the commit to the
    // caller. An ASSERT that fails in here leaves only this lambda, not the test.
    const auto runEnd = [&] {
        // Read at each call, since the second run end starts from the file that the first commit
        // wrote.
        const std::string start = onDisk();
        network->BeginLocalRunEnd();
        RequestGetItem found;
        found.Items = {{2, 0, 1, 3, 10, 20, 30}};
        ASSERT_TRUE(Drive(network->GetItem(found, nullptr, flag)));
        RequestStone stones;
        stones.StoneR = 3;
        ASSERT_TRUE(Drive(network->GetStone(stones, nullptr, flag)));
        RequestUploadDungeonScore score;
        score.DungeonId = 5;
        score.IsClear = 1;
        ASSERT_TRUE(Drive(network->UploadDungeonScore(score, flag)));
        RequestUpdateRank rank;
        rank.TerevanRank = 1;
        ASSERT_TRUE(Drive(network->UpdateRank(rank, flag)));
        EXPECT_EQ(onDisk(), start) << "a kill up to here keeps none of it";
    };

    runEnd();
    ASSERT_TRUE(network->CommitLocalRunEnd());
    const std::string after = onDisk();
    EXPECT_NE(after, before);
    // Loaded through a separate object, so the values checked come from the file and not from the
    // tables in memory.
    Norvik::SaveData<LocalSaveJsonData> written;
    written.SetPath(file);
    ASSERT_EQ(written.Load(), Norvik::LoadStatus::Loaded);
    EXPECT_EQ(written.Data()->ItemDatabase.ItemDatas.size(), 1u) << "the find";
    EXPECT_EQ(written.Data()->PlayerData.StoneR, 3);
    EXPECT_EQ(written.Data()->PlayerData.ScoreTbl.size(), 1u);
    EXPECT_EQ(written.Data()->PlayerData.TerevanRank, 1);

    // A write that cannot hold keeps nothing of the second end, in the file or the tables.
    std::filesystem::create_directory(file + ".tmp");
    runEnd();
    EXPECT_FALSE(network->CommitLocalRunEnd());
    std::filesystem::remove(file + ".tmp");
    EXPECT_EQ(onDisk(), after);
    // Had the second end been kept, there would be 2 items and 3 + 3 = 6 red stones.
    EXPECT_EQ(network->LocalSv().Database().PlayerItem().Count(), 1);
    EXPECT_EQ(Player().StoneR, 3);
}

TEST_F(LocalOperations, TheTablesAnswerTheItemAndStoneOperations) {
    bool ok = false;
    const auto flag = [&ok](bool s) { ok = s; };
    RequestGetItem found;
    // Two rows of the same item id are stored as two items, the second with the next MultiId.
    found.Items = {{2, 0, 1, 3, 10, 20, 30}, {2, 0, 1, 0, 0, 0, 0}};
    ASSERT_TRUE(Drive(network->GetItem(found, nullptr, flag)));
    EXPECT_TRUE(ok);
    // A reference to the live table, so later reads show what the operations have done to it.
    const PlayerItemTbl& items = network->LocalSv().Database().PlayerItem();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Get(1).MultiId, items.Get(0).MultiId + 1);
    ok = false;
    ASSERT_TRUE(Drive(network->UseItem({}, nullptr, flag)));
    EXPECT_TRUE(ok) << "an empty list is a success";

    // The strengthening of an item not held changes nothing and reports zeros.
    Player().StoneR = 9;
    std::vector<int> reported;
    RequestStrongItem strong;
    strong.ItemId = 2;
    strong.MultiId = 40;
    strong.UseStoneR = 4;
    const auto report = [&](bool s, int r, int g, int b, int v) { reported = {s, r, g, b, v}; };
    ASSERT_TRUE(Drive(network->StrongItem(strong, report)));
    // On failure the report gives 0 even for the red stones, although the player still has 9.
    EXPECT_EQ(reported, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Player().StoneR, 9);
    strong.MultiId = items.Get(0).MultiId;
    Player().StoneVezudovFree = 6;
    // The same request for a held item goes through: 9 - 4 leaves 5 red stones, and the free
    // rainbow stones are reported unchanged as 6.
    ASSERT_TRUE(Drive(network->StrongItem(strong, report)));
    EXPECT_EQ(reported, (std::vector<int>{1, 5, 0, 0, 6}));

    // Stones in and out; the rainbow count is the free one, never below 0.
    RequestStone stones;
    stones.StoneVezudovFree = 10;
    stones.StoneVezudov = 99;  // the local server has no bought stones
    // 6 - 10 would be -4 and is stopped at 0.
    ASSERT_TRUE(Drive(network->UseStone(stones, flag)));
    EXPECT_EQ(Player().StoneVezudovFree, 0);
    stones.StoneVezudovFree = 3;
    // The request still asks for 99 bought stones. Only the 3 free ones count, so the balance
    // becomes 0 + 3.
    ASSERT_TRUE(Drive(network->GetStone(stones, nullptr, flag)));
    EXPECT_EQ(Player().StoneVezudovFree, 3);
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace

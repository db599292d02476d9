// Store purchases against a scripted store, verified by the loopback web
// service over real HTTP.
#include "game/online/shop/Purchaser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Coroutine.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/object/GameObject.h"
#include "support/FakeStore.h"
#include "support/TemporaryDirectory.h"
#include "support/WebApiDriver.h"
#include "tools/webservice/LoopbackService.h"

namespace {

using Outcome = testsupport::FakeStore::Outcome;
using State = Purchaser::BuyState;

// Buys stone packs through the purchaser while a scripted store plays the platform's part and a
// loopback service answers the verification over HTTP. A purchase passes from the store to the
// service, and only a verified one is confirmed back to the store; otherwise it can stay open
// there and be taken up by a later retry. The tests therefore compare three records: the store's
// confirmed and open purchases, the receipts the service received, and the purchaser's state. The
// account's next code must also match the service's after each exchange. Marked raises a flag once
// the wrapped routine ends, for the test that steps its frames by hand.
platform::Routine Marked(platform::Routine routine, bool& done) {
    co_yield std::move(routine);
    done = true;
}

class Purchases : public testsupport::WebApiFixture {
protected:
    // The order counts: the service must be running before its address is read, and the store must
    // be installed before Open adds the purchaser. The account created here is the one Open logs
    // in as.
    void SetUp() override {
        testsupport::WebApiFixture::SetUp();
        Norvik::FileUtil::SetUserDocumentsPath(_documents.Path());
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        service.Edit([](loopback::ServiceState& state) {
            loopback::Account account;
            account.LoginId = 1;
            account.UniqueId = 1001;
            account.NextCode = 50;
            state.Accounts.push_back(account);
        });
        store = std::make_shared<testsupport::FakeStore>();
        platform::Store::Install(store);
    }
    // The process-wide settings are put back here, so that a later test finds no store, address or
    // documents path left from this one.
    void TearDown() override {
        platform::Store::Install(nullptr);
        service.Stop();
        ServerAddress::svAddr.clear();
        Norvik::FileUtil::SetUserDocumentsPath("");
        testsupport::WebApiFixture::TearDown();
    }

    // The network object with its purchaser, started, the account logged in.
    void Open() {
        auto* object = platform::GameObject::Create("Network");
        object->AddComponent<LocalSaveSystem>();
        network = object->AddComponent<NetworkSystem>();
        purchaser = object->AddComponent<Purchaser>();
        platform::Headless::Step();
        network->AccountData().UniqueId = 1001;
        // Taken from the service, so both sides begin with the same code and the later comparisons
        // show whether each reply's code was kept.
        network->AccountData().NextCode = ServiceCode();
    }

    // Lists the receipts of the BuyStone requests in the order the service holds them. Other
    // operations and requests without a JSON body are skipped, and a body without a receipt counts
    // as an empty string, so it still adds to the number of requests.
    std::vector<std::string> Receipts() const {
        std::vector<std::string> receipts;
        for (const auto& request : service.Received()) {
            if (request.Operation != "BuyStone" || !request.RequestJson) continue;
            receipts.push_back(nlohmann::json::parse(*request.RequestJson).value("Receipt", ""));
        }
        return receipts;
    }
    // Index 0 is valid because SetUp adds an account before anything can ask.
    int ServiceCode() const { return service.State().Accounts[0].NextCode; }

    // Holds the save files of one test. TearDown takes the path out of use before this member is
    // destroyed.
    TemporaryDirectory _documents;
    loopback::LoopbackService service;
    std::shared_ptr<testsupport::FakeStore> store;
    NetworkSystem* network = nullptr;
    Purchaser* purchaser = nullptr;
};

TEST_F(Purchases, RequestsAndStatesForEachStoreOutcome) {
    struct Case {
        const char* what;
        Outcome outcome;
        bool refuse;       // the service refuses every verification
        bool unavailable;  // the pack is not for sale
        bool complete;
        // How many verification requests reach the service. A purchase that is refused each time
        // is sent four times before the purchaser gives up.
        int requests;
        std::vector<std::string> confirmed;
        // Purchases the store still holds unconfirmed at the end. A refused verification and an
        // unknown product each leave one; cancelled, failed and unanswered purchases leave none.
        int stillOpen;
    };
    const Case cases[] = {
        {"verified", Outcome::Deliver, false, false, true, 1, {Purchaser::kProductIDStone10}, 0},
        {"never verified", Outcome::Deliver, true, false, false, 4, {}, 1},
        {"cancelled", Outcome::Cancel, false, false, false, 0, {}, 0},
        {"failed", Outcome::Fail, false, false, false, 0, {}, 0},
        {"unknown product", Outcome::Unknown, false, false, false, 0, {}, 1},
        {"no answer", Outcome::Silent, false, false, false, 0, {}, 0},
        {"not for sale", Outcome::Deliver, false, true, false, 0, {}, 0},
    };
    int receipt = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the world, the service's records and faults, and the
        // store are all renewed here before the next purchaser is made.
        platform::Headless::Reset();
        service.ClearReceived();
        service.ClearFaults();
        *store = testsupport::FakeStore{};
        if (c.refuse) {
            loopback::Fault refuse;
            refuse.ForceResCode = 1;
            service.SetFault("BuyStone", refuse);
        }
        // Each case gets a receipt of its own, receipt-1, receipt-2 and so on, so a receipt left
        // from an earlier case cannot satisfy the check below.
        store->Scripts.push_back({c.outcome, "receipt-" + std::to_string(++receipt)});
        Open();
        // Done after Open, so the pack goes off sale with the purchaser already started. The
        // purchase must then end without reaching the service.
        if (c.unavailable) store->Catalogue[0].availableToPurchase = false;
        ASSERT_TRUE(purchaser->IsInitialized());
        EXPECT_EQ(Purchaser::PriceList, (std::vector<double>{1.5, 3.0, 4.5}));

        int calls = 0;
        bool complete = false;
        std::shared_ptr<ResponseBuyStone> reply;
        // These two outcomes are driven with frames of one second instead of a sixtieth, so that
        // the wait for an answer passes in few frames.
        const bool waits = c.outcome == Outcome::Unknown || c.outcome == Outcome::Silent;
        EXPECT_TRUE(Drive(purchaser->BuyStone10([&](bool ok, std::shared_ptr<ResponseBuyStone> r) {
                              ++calls;
                              complete = ok;
                              reply = std::move(r);
                          }),
                          waits ? 1.0f : 1.0f / 60.0f));
        // However a purchase ends, its callback must come exactly once; a caller waiting on it
        // would otherwise hang or act twice.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(complete, c.complete);
        EXPECT_EQ(reply != nullptr, c.complete);
        EXPECT_EQ(static_cast<int>(Receipts().size()), c.requests);
        // A resend repeats the same receipt, so all four requests of the refused case carry one
        // value.
        for (const std::string& sent : Receipts()) EXPECT_EQ(sent, "receipt-" + std::to_string(receipt));
        EXPECT_EQ(store->Confirmed, c.confirmed) << "only a verified purchase is confirmed";
        EXPECT_EQ(static_cast<int>(store->Open.size()), c.stillOpen);
        // A purchase that was never verified also returns to None, although the store still holds
        // it open, so the player can buy again.
        EXPECT_EQ(purchaser->State, c.complete ? State::Complete : State::None);
        EXPECT_TRUE(purchaser->IsBuyAccept());
        EXPECT_FALSE(network->IsBusy());
        EXPECT_EQ(network->AccountData().NextCode, ServiceCode()) << "every reply's code is kept at once";
    }
}

TEST_F(Purchases, ARedeliveryDuringVerificationIsConfirmedByItsOwnProduct) {
    // A slow reply keeps the first verification open past the first frame, so
    // that a quick machine cannot finish it before the second delivery.
    loopback::Fault slow;
    slow.DelayMilliseconds = 200;
    service.SetFault("BuyStone", slow);
    store->Scripts.push_back({Outcome::Deliver, "first"});
    Open();
    bool done = false;
    std::vector<bool> results;
    Coroutine runner;
    // Run by hand rather than with Drive, because the test must act between two frames of the
    // purchase.
    runner.Start(Marked(purchaser->BuyStone10([&](bool ok, auto) { results.push_back(ok); }), done));
    runner.Update();
    EXPECT_EQ(purchaser->State, State::Pending);
    // The store hands over a purchase of another pack while the first is checked.
    store->Deliver({Purchaser::kProductIDStone50, true, "second", 0.0});
    // The limit turns a purchase that never ends into a failed assert; with the sleep below it
    // amounts to about 32 seconds.
    for (int frame = 0; frame < 2000 && !done; ++frame) {
        platform::Time::Advance(1.0f / 60.0f);
        runner.Update();
        // Frames no faster than real ones: the reply never meets the frame-time limit early.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    // The second delivery came while the first was being checked, yet the reply closes the first
    // product. Confirming the latest delivery instead would close the 50 pack on the receipt of
    // the 10 pack.
    EXPECT_EQ(store->Confirmed, (std::vector<std::string>{Purchaser::kProductIDStone10}));
    EXPECT_EQ(purchaser->State, State::Pending) << "the second still waits";
    EXPECT_FALSE(purchaser->IsBuyAccept());

    // The retry at login verifies the second.
    EXPECT_TRUE(Drive(purchaser->RetryBuyStone([&](bool ok, auto) { results.push_back(ok); })));
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(store->Confirmed,
              (std::vector<std::string>{Purchaser::kProductIDStone10, Purchaser::kProductIDStone50}));
    // One request for each purchase: the retry does not send the first receipt again.
    EXPECT_EQ(Receipts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(purchaser->State, State::Complete);
    EXPECT_EQ(network->AccountData().NextCode, ServiceCode());
}

TEST_F(Purchases, WithoutAStoreNothingCanBeBought) {
    // Takes away the store SetUp installed. This must come before Open, which starts the
    // purchaser.
    platform::Store::Install(nullptr);
    Open();
    EXPECT_FALSE(purchaser->IsInitialized());
    std::vector<bool> results;
    EXPECT_TRUE(Drive(purchaser->BuyStone100([&](bool ok, auto) { results.push_back(ok); })));
    EXPECT_TRUE(Drive(purchaser->RetryBuyStone([&](bool ok, auto) { results.push_back(ok); })));
    EXPECT_EQ(results, (std::vector<bool>{false, false})) << "each reported at once";
    EXPECT_EQ(purchaser->State, State::None);
    EXPECT_TRUE(service.Received().empty());
}

TEST_F(Purchases, TheNetworkSystemBuysThroughThePurchaserAndRetriesAtLogin) {
    store->Scripts.push_back({Outcome::Deliver, "pack"});
    Open();
    // A pack that is not one of the three: failure, and the store is never asked.
    std::vector<bool> results;
    const auto record = [&](bool ok) { results.push_back(ok); };
    // The store's script is not used up by this call, so the "pack" receipt is still there for the
    // Stone50 purchase below.
    EXPECT_TRUE(Drive(network->BuyStone(static_cast<NetworkSystem::StoneType>(3), record)));
    EXPECT_TRUE(store->Open.empty());
    EXPECT_TRUE(service.Received().empty());
    EXPECT_TRUE(Drive(network->BuyStone(NetworkSystem::StoneType::Stone50, record)));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(store->Confirmed, std::vector<std::string>{Purchaser::kProductIDStone50});
    EXPECT_EQ(network->AccountData().NextCode, ServiceCode());

    // A purchase left unverified comes again at the next start; the login's
    // retry sends its receipt. A refused resend leaves it open at the store.
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    service.SetFault("BuyStone", refuse);
    store->Deliver({Purchaser::kProductIDStone10, true, "left over", 0.0});
    // The delivery arrives with no purchase running, and it alone is enough to block new purchases
    // until it is settled.
    EXPECT_FALSE(network->IsPurchaseBuyAccept());
    // Drops the request of the Stone50 purchase, so that the count below covers the retry alone.
    service.ClearReceived();
    EXPECT_TRUE(Drive(network->RetryBuyStone()));
    // The retry at login makes the same four attempts as a fresh purchase that is refused.
    EXPECT_EQ(Receipts().size(), 4u);
    EXPECT_EQ(store->Confirmed.size(), 1u) << "never closed without a verified receipt";
    ASSERT_EQ(store->Open.size(), 1u);
    EXPECT_EQ(network->AccountData().NextCode, ServiceCode());

    service.ClearFaults();
    // Hands the open purchase over again, as a new start would, so the retry has something to
    // verify once the service accepts.
    store->Redeliver();
    service.ClearReceived();
    EXPECT_TRUE(Drive(network->RetryBuyStone()));
    EXPECT_EQ(Receipts(), std::vector<std::string>{"left over"});
    EXPECT_EQ(store->Confirmed,
              (std::vector<std::string>{Purchaser::kProductIDStone50, Purchaser::kProductIDStone10}));
    EXPECT_TRUE(network->IsPurchaseBuyAccept());
}

}  // namespace

// The web back end against the loopback web service over real HTTP.
#include "game/online/wire/SocialSv.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/online/AccountData.h"
#include "game/online/wire/ServerAddress.h"
#include "support/WebApiDriver.h"
#include "tools/webservice/LoopbackService.h"
#include "tools/webservice/ServiceOperations.h"

namespace {

// Holds the two ends of the code exchange: one account inside the loopback service and the
// client's own AccountData. A request carries the current code and a reply may bring the next, so
// the tests keep comparing the two ends to see that they stay in step.
class WebBackEnd : public testsupport::WebApiFixture {
protected:
    void SetUp() override {
        testsupport::WebApiFixture::SetUp();
        ASSERT_TRUE(service.Start());
        // The operations build their addresses from this static base, so it has to name the
        // running service before the first call.
        ServerAddress::svAddr = service.BaseAddress();
        service.Edit([](loopback::ServiceState& state) {
            loopback::Account account;
            account.LoginId = 1;
            account.UniqueId = 1001;
            account.NextCode = 50;
            state.Accounts.push_back(account);
        });
        // Must equal the id and code given to the service above, or the very first request would
        // be refused as stale.
        account.UniqueId = 1001;
        account.NextCode = 50;
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        testsupport::WebApiFixture::TearDown();
    }

    // What one call reported.
    struct Outcome {
        // Counted apart from errorRoutines because the two can occur together or alone: a refusal
        // gives one of each, while a transport failure gives only one of them.
        int calls = 0;
        bool success = false;
        std::shared_ptr<ResponseBase> reply;
        int errorRoutines = 0;
    };
    using Operation = std::function<platform::Routine(SocialSv&, const RequestBase& stamp, SocialSv::OnError,
                                                      SocialSv::OnReply<ResponseBase>)>;

    // Adapts an operation to the table: the request made from defaults, its
    // base fields from the stamp.
    template <class Request, class Response>
    static Operation Op(platform::Routine (SocialSv::*fn)(const Request&, SocialSv::OnError,
                                                          SocialSv::OnReply<Response>)) {
        // Only the member pointer is captured, so one table entry can be run several times with
        // different stamps. Fields other than the id and code keep their defaults, which is why
        // some operations may be refused for reasons of their own.
        return [fn](SocialSv& sv, const RequestBase& stamp, SocialSv::OnError onError,
                    SocialSv::OnReply<ResponseBase> onReply) {
            Request request;
            request.UniqueId = stamp.UniqueId;
            request.NextCode = stamp.NextCode;
            // Passes the typed reply on as its base type; a null reply stays null, which the
            // transport test relies on.
            return (sv.*fn)(request, std::move(onError),
                            [onReply](bool ok, std::shared_ptr<Response> reply) { onReply(ok, std::move(reply)); });
        };
    }

    // The callbacks write to a local through references, which holds because the routine is driven
    // to its end before the function returns. Without an error routine the operation receives an
    // empty function.
    Outcome Run(const Operation& operation, const RequestBase& stamp, bool withErrorRoutine) {
        Outcome outcome;
        SocialSv::OnError onError;
        if (withErrorRoutine)
            onError = [&outcome]() -> platform::Routine {
                ++outcome.errorRoutines;
                // Makes the lambda a coroutine, as a Routine is expected from it, although it has
                // nothing to wait for.
                co_return;
            };
        platform::Routine routine =
            operation(sv, stamp, onError, [&](bool ok, std::shared_ptr<ResponseBase> reply) {
                ++outcome.calls;
                outcome.success = ok;
                outcome.reply = std::move(reply);
            });
        EXPECT_TRUE(Drive(std::move(routine)));
        // The count must be back at zero after a success, a refusal or a transport failure alike.
        EXPECT_EQ(Connecting(), 0);
        return outcome;
    }

    loopback::LoopbackService service;
    SocialSv sv;
    AccountData account;
};

TEST_F(WebBackEnd, EveryOperationCarriesTheCurrentCodeAndTakesTheNextOne) {
    // All rows run against the same account, so each starts from the code the previous one left.
    // IsServerAlive and TestService have other signatures and are tested further down.
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"GetStone", Op(&SocialSv::GetStone)},
        {"UseStone", Op(&SocialSv::UseStone)},
        {"ExchangeStone", Op(&SocialSv::ExchangeStone)},
        {"BuyStone", Op(&SocialSv::BuyStone)},
        {"GetPlayerData", Op(&SocialSv::GetPlayerData)},
        {"GetItem", Op(&SocialSv::GetItem)},
        {"SaleItem", Op(&SocialSv::SaleItem)},
        {"GetItemList", Op(&SocialSv::GetItemList)},
        {"UseItem", Op(&SocialSv::UseItem)},
        {"CreateTransferId", Op(&SocialSv::CreateTransferId)},
        {"TransferAccount", Op(&SocialSv::TransferAccount)},
        {"GetPresentBoxList", Op(&SocialSv::GetPresentBoxList)},
        {"GetPresentBox", Op(&SocialSv::GetPresentBox)},
        {"IsAvailablePresentBox", Op(&SocialSv::IsAvailablePresentBox)},
        {"UploadPlayResult", Op(&SocialSv::UploadPlayResult)},
        {"UploadDatabase", Op(&SocialSv::UploadDatabase)},
        {"UpdateRank", Op(&SocialSv::UpdateRank)},
        {"UploadDungeonScore", Op(&SocialSv::UploadDungeonScore)},
        {"StrongItem", Op(&SocialSv::StrongItem)},
        {"GetRankingData", Op(&SocialSv::GetRankingData)},
        {"GetDungeonClear", Op(&SocialSv::GetDungeonClear)},
        {"GetExchangeItemList", Op(&SocialSv::GetExchangeItemList)},
        {"SetPlayerName", Op(&SocialSv::SetPlayerName)},
        {"UpdateItemLock", Op(&SocialSv::UpdateItemLock)},
        {"CheckVersion", Op(&SocialSv::CheckVersion)},
    };
    // The game takes the code of these from a success only; a refusal of one
    // moves no code and repeats the request's.
    const std::vector<std::string> successOnly = {
        "UseStone", "ExchangeStone", "GetPlayerData", "CreateTransferId", "TransferAccount", "GetPresentBoxList",
        "GetPresentBox", "IsAvailablePresentBox", "UploadDatabase", "UpdateRank", "StrongItem", "GetRankingData",
        "GetDungeonClear", "GetExchangeItemList", "SetPlayerName", "CheckVersion"};
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // True for operations missing from the list above, such as GetStone, whose refusals also
        // bring a new code.
        const bool everyReply = std::find(successOnly.begin(), successOnly.end(), name) == successOnly.end();
        RequestBase stamp;
        // Fills in both the id and the current code; the stamp then keeps that code while the
        // account moves on.
        account.SetUniqueId(stamp);
        const int sent = stamp.NextCode;

        const Outcome current = Run(operation, stamp, false);
        ASSERT_EQ(current.calls, 1);
        ASSERT_NE(current.reply, nullptr);
        // A request made of defaults may be refused, for instance for naming no real item, but
        // never for its code.
        EXPECT_NE(current.reply->ResCode, loopback::StaleCode) << "the current code is accepted";
        EXPECT_EQ(current.success, current.reply->ResCode == 0);
        // Example: with code 50, GetStone moves on whether accepted or refused, while a refused
        // UseStone leaves both ends at 50.
        const bool moved = current.success || everyReply;
        if (moved) {
            account.SetNextCode(current.reply.get());
            EXPECT_NE(account.NextCode, sent) << "a reply whose code the game takes issues a fresh one";
        } else {
            EXPECT_EQ(current.reply->NextCode, sent);
        }
        // If the ends drifted apart here, the next row would fail as stale and hide the operation
        // that caused it.
        EXPECT_EQ(account.NextCode, service.State().Accounts[0].NextCode);

        // The code just used again: refused, and moved by the same rule.
        const Outcome stale = Run(operation, stamp, true);
        ASSERT_EQ(stale.calls, 1);
        ASSERT_NE(stale.reply, nullptr);
        EXPECT_FALSE(stale.success);
        // Unless the code stood still: then it is the current one still, refused as before.
        EXPECT_EQ(stale.reply->ResCode, moved ? static_cast<int>(loopback::StaleCode) : current.reply->ResCode);
        EXPECT_EQ(stale.errorRoutines, 1) << "a refusal runs the error routine once, after the callback";
        // Here even the stale refusal issues a code, and leaving it out would put the client one
        // step behind the service.
        if (everyReply) account.SetNextCode(stale.reply.get());
        EXPECT_EQ(account.NextCode, service.State().Accounts[0].NextCode);
    }
}

TEST_F(WebBackEnd, TransportFailuresAndTheSpecialForms) {
    const Operation getStone = Op(&SocialSv::GetStone);
    RequestBase stamp;
    account.SetUniqueId(stamp);
    loopback::Fault down;
    down.Status = 503;
    service.SetFault("GetStone", down);
    // A transport failure differs from a refusal: with an error routine given, the callback isn't
    // run at all. Without one, as in the next call, the callback gets false and a null reply.
    const Outcome withRoutine = Run(getStone, stamp, true);
    EXPECT_EQ(withRoutine.calls, 0) << "the error routine stands in for the callback";
    EXPECT_EQ(withRoutine.errorRoutines, 1);
    const Outcome without = Run(getStone, stamp, false);
    EXPECT_EQ(without.calls, 1);
    EXPECT_FALSE(without.success);
    EXPECT_EQ(without.reply, nullptr);
    // Passes a null pointer, which SetNextCode must accept and leave the code untouched.
    account.SetNextCode(without.reply.get());
    EXPECT_EQ(account.NextCode, 50) << "no reply, no new code";

    // Any 200 is alive; a 503 is not.
    std::vector<bool> alive;
    platform::Routine up = sv.IsServerAlive(nullptr, [&](bool ok) { alive.push_back(ok); });
    // Driven to its end before the fault is set, otherwise the first question could meet the 503
    // meant for the second.
    EXPECT_TRUE(Drive(std::move(up)));
    service.SetFault("AppInit", down);
    platform::Routine notUp = sv.IsServerAlive(nullptr, [&](bool ok) { alive.push_back(ok); });
    EXPECT_TRUE(Drive(std::move(notUp)));
    EXPECT_EQ(alive, (std::vector<bool>{true, false}));

    // The test service never runs an error routine and reports (false, -1) when unreachable.
    service.Stop();
    // Collecting the answers in a list checks their number along with their values.
    std::vector<std::pair<bool, int>> tested;
    platform::Routine test = sv.TestService(1001, 50, [&](bool ok, int next) { tested.emplace_back(ok, next); });
    EXPECT_TRUE(Drive(std::move(test)));
    EXPECT_EQ(tested, (std::vector<std::pair<bool, int>>{{false, -1}}));
}

}  // namespace

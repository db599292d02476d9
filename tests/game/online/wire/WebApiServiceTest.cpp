// The web client against the loopback web service over real HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "game/data/Encrypt.h"
#include "game/online/AccountData.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/StoneRecords.h"
#include "game/online/wire/WebApi.h"
#include "game/online/wire/WireJson.h"
#include "platform/device/Http.h"
#include "support/WebApiDriver.h"
#include "tools/webservice/LoopbackService.h"

namespace {

// Runs the client directly against a service with one account, id 1001 and code 50, which are also
// the defaults of Call and Stamped. The URLs come from the service's own base, so the static bases
// of ServerAddress aren't touched.
class WebApiService : public testsupport::WebApiFixture {
protected:
    void SetUp() override {
        testsupport::WebApiFixture::SetUp();
        ASSERT_TRUE(service.Start());
        service.Edit([](loopback::ServiceState& state) {
            loopback::Account account;
            account.LoginId = 1;
            account.UniqueId = 1001;
            account.NextCode = 50;
            // Later tests count from this 3: it is read back unchanged by GetPlayerData and
            // becomes 13 after a purchase.
            account.StoneVezudov = 3;
            state.Accounts.push_back(account);
        });
    }
    void TearDown() override {
        service.Stop();
        // The setting is static and the query test ends with it switched on.
        WebApi::RawQuery = false;
        testsupport::WebApiFixture::TearDown();
    }

    // An empty optional means the callback never ran, which is different from a reply with empty
    // text.
    struct Result {
        std::optional<std::string> text;
        bool success = false;
        int calls = 0;
    };

    // One call through the client, run to its end.
    Result Call(const std::string& path, const std::string& json, int uniqueId = 1001, int next = 50,
                bool post = false, float delta = 1.0f / 60.0f) {
        Result result;
        WebApi api;
        // Writes into the local result by reference, which holds because RunToEnd finishes the
        // routine before Call returns. No error routine is given, so failures arrive here as well.
        auto onResponse = [&result](const std::string& text, bool success) {
            result.text = text;
            result.success = success;
            ++result.calls;
        };
        const std::string url = service.BaseAddress() + path;
        platform::Routine routine = post ? api.Post(url, uniqueId, next, json, nullptr, onResponse)
                                         : api.Get(url, uniqueId, next, json, nullptr, onResponse);
        RunToEnd(routine, delta);
        EXPECT_EQ(Connecting(), 0);
        return result;
    }

    // Writes the id and code into the body, while Call sends the same pair in the header from its
    // own arguments. A test that uses another code has to give it to both. The request is taken by
    // value, so the caller's object stays as it was.
    template <class Request>
    static std::string Stamped(Request request, int uniqueId = 1001, int next = 50) {
        request.UniqueId = uniqueId;
        request.NextCode = next;
        return WireJson::Write(request);
    }

    loopback::LoopbackService service;
};

TEST_F(WebApiService, QueryShapeHeaderOrderAndTheEmptyRequest) {
    // Compared as text, so the order of the keys and the absence of spaces count.
    const std::string header = R"({"UniqueId":-1,"NextCode":0})";
    EXPECT_EQ(WebApi::HeaderJson(-1, 0), header);
    const std::string emptyBody = *Encrypt::Enc(std::string_view(""));
    // Empty text is padded to one 16 byte block, and Base64 turns 16 bytes into 24 characters, the
    // last two being equals signs.
    EXPECT_EQ(emptyBody.size(), 24u) << "one padded block";
    const std::string headerBody = *Encrypt::Enc(std::string_view(header));

    for (const bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "raw Base64" : "percent-encoded");
        WebApi::RawQuery = raw;
        // Forgets the first pass, so that the single entry expected below belongs to this one.
        service.ClearReceived();
        const Result result = Call("AppInit", "", -1, 0);
        EXPECT_TRUE(result.success);
        ASSERT_EQ(service.Received().size(), 1u);
        // Kept in a local because the reference on the next line points into it.
        const auto log = service.Received();
        const loopback::ReceivedRequest& received = log[0];
        EXPECT_EQ(received.Method, "GET");
        EXPECT_EQ(received.Operation, "AppInit");
        const auto encode = [raw](const std::string& v) { return raw ? v : platform::Http::PercentEncode(v); };
        // In a query the request comes before the header; a POST form has them the other way
        // round.
        EXPECT_EQ(received.Target, "/QuillmereApiServer/AppInit?RequestData=" + encode(emptyBody) +
                                       "&HeaderData=" + encode(headerBody));
        if (!raw) {
            const std::string query = received.Target.substr(received.Target.find('?'));
            // An unescaped plus sign in a query is commonly read as a space, which would spoil the
            // Base64.
            EXPECT_EQ(query.find_first_of("+/"), std::string::npos) << "Base64 signs are escaped";
            // The two left are those after RequestData and HeaderData; the padding signs of the
            // values have become %3D.
            EXPECT_EQ(std::count(query.begin(), query.end(), '='), 2);
        }
        // An optional holding empty text: the service did decrypt a request and found nothing in
        // it.
        EXPECT_EQ(received.RequestJson, std::optional<std::string>(""));
        EXPECT_EQ(received.HeaderJson, std::optional<std::string>(header));
    }
}

TEST_F(WebApiService, TheSixSlashPathsArriveWithTwoSlashes) {
    // The path starts with a slash and the base ends with one. The service must still recognise
    // the operation behind the doubled slash, as the result code 0 shows.
    const Result result = Call(ServerAddress::Find("SaleItem")->Path, Stamped(RequestSaleItem{}));
    ASSERT_TRUE(result.success);
    ResponseBase reply;
    ASSERT_TRUE(WireJson::Read(*result.text, reply));
    EXPECT_EQ(reply.ResCode, 0);
    ASSERT_EQ(service.Received().size(), 1u);
    // Finding the text at position 0 makes this a check of the beginning only, as the encrypted
    // query follows.
    EXPECT_EQ(service.Received()[0].Target.rfind("/QuillmereApiServer//Login/Service/SaleItem?", 0), 0u);
}

TEST_F(WebApiService, PostSendsTheHeaderFieldFirst) {
    RequestBuyStone buy;
    buy.Receipt = "receipt-1";
    const std::string json = Stamped(buy);
    const Result result = Call(ServerAddress::Find("BuyStone")->Path, json, 1001, 50, true);
    ASSERT_TRUE(result.success);
    ResponseBuyStone reply;
    ASSERT_TRUE(WireJson::Read(*result.text, reply));
    EXPECT_EQ(reply.ResCode, 0);
    EXPECT_TRUE(reply.Success);
    // The 3 stones set up for the account and 10 from this purchase.
    EXPECT_EQ(reply.StoneVezudov, 13);

    ASSERT_EQ(service.Received().size(), 1u);
    const auto log = service.Received();
        const loopback::ReceivedRequest& received = log[0];
    EXPECT_EQ(received.Method, "POST");
    EXPECT_EQ(received.Target, "/QuillmereApiServer/Login/Service/BuyStone") << "no query part";
    // Encrypts the same text again to get the expected value, which works only while Enc gives
    // equal output for equal input.
    const std::string header = *Encrypt::Enc(std::string_view(WebApi::HeaderJson(1001, 50)));
    const std::string body = *Encrypt::Enc(std::string_view(json));
    EXPECT_EQ(received.Form, "HeaderData=" + platform::Http::PercentEncode(header) +
                                 "&RequestData=" + platform::Http::PercentEncode(body));
}

TEST_F(WebApiService, TwoHundredItemsTravelInTheQuery) {
    RequestGetItem found;
    // The values vary with i so that a lost or shifted item shows. The last one, i = 199, has the
    // id 1199 and 100 + 199 = 299 as its fifth value, which the end of the test looks for.
    for (int i = 0; i < 200; ++i) found.Items.push_back({1000 + i, 0, 1 + i % 3, i % 10, 100 + i, 200, 255});
    const Result result = Call(ServerAddress::Find("GetItem")->Path, Stamped(found));
    ASSERT_TRUE(result.success) << *result.text;
    ResponseBase reply;
    ASSERT_TRUE(WireJson::Read(*result.text, reply));
    EXPECT_EQ(reply.ResCode, 0);
    ASSERT_EQ(service.Received().size(), 1u);
    // Shows that the whole list really travelled in the URL, so neither client nor service may cap
    // a request line below this length.
    EXPECT_GT(service.Received()[0].Target.size(), 20000u);
    const loopback::ServiceState state = service.State();
    ASSERT_EQ(state.Accounts[0].Items.size(), 200u);
    EXPECT_EQ(state.Accounts[0].Items[199].ItemId, 1199);
    EXPECT_EQ(state.Accounts[0].Items[199].R, 299);
}

TEST_F(WebApiService, FaultsOfTheServiceReachTheClientAsTheirOwnOutcome) {
    const std::string path = ServerAddress::Find("GetPlayerData")->Path;
    using Body = loopback::Fault::Body;
    // Starts from a default fault and lets a row change a single field.
    const auto fault = [](auto change) {
        loopback::Fault f;
        change(f);
        return f;
    };
    // A row without text leaves the text unchecked. The result code -1 is what a reply holds when
    // none could be read, and failed rows never get as far as comparing it. Only the delay row
    // uses steps of 2 seconds instead of a sixtieth.
    const struct {
        const char* name;
        loopback::Fault fault;
        float delta;
        bool success;
        std::optional<std::string> text;  // when the text itself is known
        int resCode;                       // of the parsed reply
        bool hasNextCode;
    } cases[] = {
        {"plain service", {}, 1.0f / 60.0f, true, std::nullopt, 0, true},
        {"status 503", fault([](auto& f) { f.Status = 503; }), 1.0f / 60.0f, false, "ResCode:503", -1, false},
        {"dropped connection", fault([](auto& f) { f.DropConnection = true; }), 1.0f / 60.0f, false, std::nullopt, -1, false},
        {"delay past the limit", fault([](auto& f) { f.DelayMilliseconds = 3000; }), 2.0f, false, std::nullopt, -1, false},
        {"plain JSON body", fault([](auto& f) { f.Reply = Body::PlainJson; }), 1.0f / 60.0f, true, std::nullopt, 0, true},
        {"garbage body", fault([](auto& f) { f.Reply = Body::Garbage; }), 1.0f / 60.0f, true,
         "<html><body>Service Unavailable</body></html>", -1, false},
        {"no ResCode", fault([](auto& f) { f.OmitResCode = true; }), 1.0f / 60.0f, true, std::nullopt, -1, true},
        {"no NextCode", fault([](auto& f) { f.OmitNextCode = true; }), 1.0f / 60.0f, true, std::nullopt, 0, false},
        {"forced refusal", fault([](auto& f) { f.ForceResCode = 9; }), 1.0f / 60.0f, true, std::nullopt, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.ClearFaults();
        service.SetFault("GetPlayerData", c.fault);
        // Asked of the service for each row, since the replies before it move the code and one of
        // them doesn't even report the new one. A fixed 50 would be refused as stale.
        const int code = service.State().Accounts[0].NextCode;
        const Result result = Call(path, Stamped(RequestGetPlayerData{}, 1001, code), 1001, code, false, c.delta);
        // Must end the test on failure, because the text is dereferenced below.
        ASSERT_EQ(result.calls, 1);
        EXPECT_EQ(result.success, c.success);
        if (c.text) {
            EXPECT_EQ(*result.text, *c.text);
        }
        // The text of a failure is a message and not a reply, so there is nothing to parse.
        if (!c.success) {
            EXPECT_FALSE(result.text->empty()) << "a failure says what went wrong";
            continue;
        }
        ResponseGetPlayerData reply;
        // The return value is left aside on purpose of the table: the garbage row can't be parsed,
        // and its expected -1 and missing code are the defaults of an untouched reply.
        WireJson::Read(*result.text, reply);
        EXPECT_EQ(reply.ResCode, c.resCode);
        EXPECT_EQ(reply.HasNextCode(), c.hasNextCode);
        AccountData account;
        // An arbitrary code already held by the client, to tell a code that was kept from one
        // taken out of the reply.
        account.NextCode = 123;
        account.SetNextCode(&reply);
        EXPECT_EQ(account.NextCode, c.hasNextCode ? reply.NextCode : 123) << "a reply without a code keeps ours";
        // Holds for the plain, plain JSON and missing NextCode rows, where the player data must
        // have come through whole.
        if (c.resCode == 0) {
            EXPECT_EQ(reply.StoneVezudov, 3);
        }
    }
}

}  // namespace

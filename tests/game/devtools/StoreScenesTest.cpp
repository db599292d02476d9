// The store and download tests: the purchase test scene with the fake store
// and the loopback web service, the receipt verification against a stand-in
// sandbox, and the master-data download written whole or not at all.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "game/core/Coroutine.h"
#include "game/data/FileUtil.h"
#include "game/devtools/store/PurchaseReceipt.h"
#include "game/devtools/store/RsDownloadTestMain.h"
#include "game/devtools/store/SeqIapTest.h"
#include "game/devtools/store/VeryfyTest.h"
#include "game/online/shop/Purchaser.h"
#include "game/online/wire/WireJson.h"
#include "platform/backend/headless/Headless.h"
#include "platform/codec/Base64.h"
#include "support/FakeStore.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiKind;
using Outcome = testsupport::FakeStore::Outcome;

class IapTestScene : public WebDevSceneFixture {
protected:
    void SetUp() override {
        WebDevSceneFixture::SetUp();
        store = std::make_shared<testsupport::FakeStore>();
        platform::Store::Install(store);
    }
    // The store is removed last, so it is still installed while the base fixture takes the scenes
    // down.
    void TearDown() override {
        WebDevSceneFixture::TearDown();
        platform::Store::Install(nullptr);
    }
    // Builds the receipt that the store delivers and the service is expected to record. It holds
    // only fixed values, so separate calls give equal text; the payload "dummy" becomes "ZHVtbXk="
    // in Base64.
    static std::string ReceiptText() {
        PurchaseReceipt receipt;
        receipt.Store = "FakeStore";
        receipt.TransactionID = "T-35-0001";
        receipt.Payload = platform::Base64::Encode(platform::Bytes{'d', 'u', 'm', 'm', 'y'});
        return WireJson::Write(receipt);
    }
    std::shared_ptr<testsupport::FakeStore> store;
};

TEST_F(IapTestScene, APurchaseShowsProcessingThenTheReceiptVerifiedByTheService) {
    ASSERT_TRUE(LaunchToTitle());
    ASSERT_TRUE(Request(SceneDef::IapTest));
    ASSERT_TRUE(UntilDrawn("Back DevelopTest"));
    EXPECT_EQ(Labels(GuiKind::Label), std::vector<std::string>{}) << "no receipt yet";
    const auto* back = Control("Back DevelopTest");
    EXPECT_GE(back->rect.width, 250.0f);
    EXPECT_GE(back->rect.height, 50.0f);

    store->Scripts.push_back({Outcome::Deliver, ReceiptText()});
    // The verification takes a while, so the waiting menu is seen.
    loopback::Fault slow;
    slow.DelayMilliseconds = 400;
    service.SetFault("BuyStone", slow);
    auto* seq = platform::FindObjectOfType<SeqIapTest>();
    ASSERT_NE(seq, nullptr);
    // Two flags keep "the callback came" apart from "the purchase succeeded", so a failure ends
    // the wait at once and is reported by its own check.
    bool done = false, complete = false;
    // The coroutine belongs to the purchaser and advances with the driver's frames. Its callback
    // refers to locals of this test, so the test waits for it before going on.
    seq->Purchaser()->StartCoroutine(seq->Purchaser()->BuyStone10([&](bool ok, std::shared_ptr<ResponseBuyStone>) {
        done = true;
        complete = ok;
    }));
    driver.Frame();
    EXPECT_EQ(Labels(GuiKind::Label), std::vector<std::string>{"Purchase processing..."});
    // The way back is hidden while the purchase is under way.
    EXPECT_EQ(Control("Back DevelopTest"), nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return done; }, 1200));
    ASSERT_TRUE(complete);
    driver.Frame();
    EXPECT_EQ(Labels(GuiKind::Label),
              (std::vector<std::string>{"Store:FakeStore", "TransactionID:T-35-0001", "Payload:ZHVtbXk="}));
    const auto state = service.State();
    // The service must hold the very text the store delivered, and hold it once.
    EXPECT_EQ(state.UsedReceipts, std::vector<std::string>{ReceiptText()});
    for (const auto& account : state.Accounts) {
        if (account.UniqueId == DeviceUniqueId) {
            EXPECT_EQ(account.StoneVezudov, state.BuyStoneCredit);
        }
    }

    ASSERT_TRUE(Press("Back DevelopTest"));
    ASSERT_TRUE(driver.RunTo(SceneDef::DevelopTest));
}

TEST_F(IapTestScene, AFailedPurchaseShowsOnlyTheBackButton) {
    ASSERT_TRUE(LaunchToTitle());
    ASSERT_TRUE(Request(SceneDef::IapTest));
    ASSERT_TRUE(UntilDrawn("Back DevelopTest"));
    store->Scripts.push_back({Outcome::Fail, ""});
    auto* seq = platform::FindObjectOfType<SeqIapTest>();
    bool done = false;
    seq->Purchaser()->StartCoroutine(
        seq->Purchaser()->BuyStone10([&](bool, std::shared_ptr<ResponseBuyStone>) { done = true; }));
    ASSERT_TRUE(driver.RunUntil([&] { return done; }, 600));
    driver.Frame();
    // A failed purchase leaves this word in the receipt field. It must not be shown as a receipt,
    // so no label is drawn.
    EXPECT_EQ(seq->Purchaser()->Receipt, "Fail");
    EXPECT_NE(Control("Back DevelopTest"), nullptr);
    EXPECT_TRUE(Labels(GuiKind::Label).empty());
}

TEST(VeryfyTestSample, PostsTheGeneratedDummyReceiptAsJsonToTheSandbox) {
    const std::string& sample = VeryfyTest::SampleReceipt();
    EXPECT_EQ(sample.size(), 6755u);
    const auto document = nlohmann::json::parse(sample);
    ASSERT_TRUE(document.is_object());
    ASSERT_EQ(document.size(), 1u);
    const auto decoded = platform::Base64::Decode(document.at("receipt-data").get<std::string>());
    ASSERT_TRUE(decoded.has_value());
    // The expected text is 36 characters long with its semicolon; only this head of the decoded
    // data is compared.
    EXPECT_EQ(std::string(decoded->begin(), decoded->begin() + 36), "quillmere-development-dummy-receipt;");

    httplib::Server sandbox;
    std::string body, contentType;
    sandbox.Post("/verifyReceipt", [&](const httplib::Request& request, httplib::Response& response) {
        body = request.body;
        contentType = request.get_header_value("Content-Type");
        response.set_content(R"({"status":21004})", "application/json");
    });
    // The system picks a free port, so parallel runs do not collide. Binding comes before the
    // thread starts because the address below needs the port number.
    const int port = sandbox.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { sandbox.listen_after_bind(); });
    VeryfyTest::SandboxAddress = "http://127.0.0.1:" + std::to_string(port);
    VeryfyTest test;
    Coroutine runner;
    runner.Start(test.Veryfy(R"({"Store":"FakeStore","TransactionID":"T","Payload":"P"})"));
    // The coroutine is stepped by hand, as no scene runs here. 5000 steps of 2 ms give the reply
    // at least ten seconds.
    for (int i = 0; i < 5000 && !runner.IsFinish(); ++i) {
        runner.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The server must stop before the join, which would otherwise wait forever. The handler fills
    // body and contentType on the other thread, so they are read only after the join.
    sandbox.stop();
    serving.join();
    // The address is static and would carry over into later tests.
    VeryfyTest::SandboxAddress.clear();
    // The receipt handed to Veryfy above is not what gets posted; the body is the fixed sample.
    EXPECT_EQ(body, sample);
    EXPECT_EQ(contentType, VeryfyTest::ContentType);
    EXPECT_EQ(test.LastReply(), R"({"status":21004})");
}

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty string, which is
// how the first download case sees that nothing was written.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DownloadTestScene : public WebDevSceneFixture {
protected:
    void SetUp() override {
        WebDevSceneFixture::SetUp();
        pacedFrames = true;
    }
};

TEST_F(DownloadTestScene, WritesTheMasterDataWholeOrNotAtAll) {
    const std::string file = Norvik::FileUtil::GetDocumentsPath() + "/" + RsDownloadTestMain::LocalFile;
    // A file left by an earlier run would spoil the first case, which expects none.
    std::filesystem::remove(file);
    const std::string shipped(200000, 'm');
    service.SetMasterFile(2020, shipped);
    ASSERT_TRUE(OpenDirectly("RsDownloadTest"));
    ASSERT_TRUE(UntilDrawn("Download"));
    EXPECT_EQ(LabelStarting("Progress:"), "Progress:0");

    struct Case {
        const char* what;
        std::optional<int> status;
        std::string served;
        std::string expected;
    };
    // The newer data is shorter and uses another letter, so writing over the old file in place
    // would leave 50000 old bytes at its end.
    const std::string newer(150000, 'n');
    // The order matters, as each case starts with the file the one before it left: none, then the
    // shipped data, the same data kept through the failure, then the newer data.
    const Case cases[] = {
        {"a missing file writes nothing", 404, shipped, ""},
        {"a whole transfer", std::nullopt, shipped, shipped},
        {"a failed transfer keeps the last whole file", 500, newer, shipped},
        {"a newer whole file replaces it", std::nullopt, newer, newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults stay set until cleared, so the 404 of the first case would also hit the second.
        service.ClearFaults();
        service.SetMasterFile(2020, c.served);
        if (c.status) {
            loopback::Fault fault;
            fault.Status = *c.status;
            service.SetFault(loopback::LoopbackService::MasterFault, fault);
        }
        ASSERT_TRUE(Press("Download"));
        // The label can still read 1 from the download before, so a frame passes for the press to
        // take effect before the wait.
        driver.Frame();
        ASSERT_TRUE(Until([] { return LabelStarting("Progress:") == "Progress:1"; }));
        driver.Frames(2);
        const std::string written = Slurp(file);
        // The size check prints two numbers on failure; the content check is a plain truth test,
        // which keeps up to 200000 characters out of the output.
        EXPECT_EQ(written.size(), c.expected.size());
        EXPECT_TRUE(written == c.expected);
        // The partial file must be gone after a failure as well as after a success.
        EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    }
    std::filesystem::remove(file);
}

TEST(DownloadProgressText, IsTheGeneralFormOfTheNumber) {
    // The values are exact in binary, so the texts carry no rounding. 1.0 gives "1", without the
    // trailing zeros std::to_string would add.
    const std::pair<float, const char*> cases[] = {{0.0f, "0"}, {0.5f, "0.5"}, {1.0f, "1"}, {0.25f, "0.25"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(RsDownloadTestMain::ProgressText(value), text);
}

}  // namespace
}  // namespace devtools_test

/*
 * Exercises URL encoding, the rule on which addresses may be fetched, and real transfers by the
 * curl client against a service on the loopback interface. The fixture starts a service for each
 * test and gives it one master file, number 42, of 100000 bytes. A test starts a request, polls it
 * through Finish until it is done, and then reads its status, body or error. Faults set on the
 * service delay a reply or leave out its length.
 */
#include "platform/device/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "game/data/Encrypt.h"
#include "platform/device/CurlHttpClient.h"
#include "support/TemporaryDirectory.h"
#include "tools/webservice/LoopbackService.h"

namespace {

// Letters, digits and - . _ ~ pass through; the other characters here become % and two upper-case
// hex digits per byte, so 名, three bytes in UTF-8, gives three escapes. A space becomes %20, not
// the + of HTML forms.
TEST(HttpEncoding, PercentAndFormEncoding) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a+b/c==", "a%2Bb%2Fc%3D%3D"},
        {"a b&c?d#e%", "a%20b%26c%3Fd%23e%25"},
        {"名", "%E5%90%8D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::Http::PercentEncode(c.text), c.encoded);
    }
    // Fields are joined by = and &, so these signs must be escaped inside a value: x+y= becomes
    // x%2By%3D and cannot be taken for a separator.
    EXPECT_EQ(platform::Http::FormEncode({{"HeaderData", "x+y="}, {"RequestData", "/"}}),
              "HeaderData=x%2By%3D&RequestData=%2F");
    EXPECT_EQ(platform::Http::FormEncode({}), "");
}

TEST(HttpAddressRule, PlainHttpOnlyToALoopbackAddress) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://service.example/QuillmereApiServer/AppInit", true},
        {"http://127.0.0.1:8765/QuillmereApiServer/AppInit", true},
        {"http://127.3.4.5/x", true},
        {"http://localhost:80/x", true},
        {"http://[::1]:8080/x", true},
        {"http://service.example/QuillmereApiServer/AppInit", false},
        {"http://127.0.0.1.service.example/x", false},
        {"http://10.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        EXPECT_EQ(platform::CurlHttpClient::AddressAllowed(c.url, error), c.allowed);
        EXPECT_EQ(error.empty(), c.allowed);
    }
    platform::CurlHttpClient client;
    // A refused address still yields a request object, already done and failed, so a caller can
    // handle it like any other failed request.
    auto refused = client.Get("http://service.example/x", {});
    EXPECT_TRUE(refused->IsDone());
    EXPECT_TRUE(refused->TransportFailed());
    EXPECT_EQ(refused->Error(), "plain HTTP is allowed only to a loopback address");
}

class CurlClientTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp is fatal, so gtest skips the test body if the password or
        // the service is not ready.
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        service.SetMasterFile(42, std::string(100000, 'm'));
    }
    // Gives up after `seconds`, so a request that hangs fails the test instead of blocking it. The
    // caller has to assert the result before it reads the reply.
    static bool Finish(platform::HttpRequest& request, int seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!request.IsDone()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A file that cannot be opened reads as an empty string, which differs from both contents the
    // download test expects.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    platform::CurlHttpClient client;
    loopback::LoopbackService service;
};

TEST_F(CurlClientTest, StatusBodyLimitsAndAbort) {
    auto file = client.Get(service.MasterAddress() + "masterEnc42.json", {});
    ASSERT_TRUE(Finish(*file));
    EXPECT_FALSE(file->TransportFailed());
    EXPECT_EQ(file->Status(), 200);
    EXPECT_EQ(file->Body().size(), 100000u);
    EXPECT_EQ(file->Progress(), 1.0f);

    // Only file 42 was set, so 43 is answered with a 404.
    auto missing = client.Get(service.MasterAddress() + "masterEnc43.json", {});
    ASSERT_TRUE(Finish(*missing));
    EXPECT_FALSE(missing->TransportFailed()) << "a status is a reply";
    EXPECT_EQ(missing->Status(), 404);

    platform::HttpLimits small;
    // 100000 bytes against a limit of 1000: the request fails as a whole and hands out no part of
    // the body.
    small.MaxBodyBytes = 1000;
    auto large = client.Get(service.MasterAddress() + "masterEnc42.json", small);
    ASSERT_TRUE(Finish(*large));
    EXPECT_TRUE(large->TransportFailed());
    EXPECT_EQ(large->Error(), "reply larger than its limit");
    EXPECT_TRUE(large->Body().empty());

    loopback::Fault slow;
    // The service holds its reply for 5 seconds while the client waits 1. An end in under 4
    // seconds shows that the client's limit ended the request, not the late reply.
    slow.DelayMilliseconds = 5000;
    service.SetFault("AppInit", slow);
    platform::HttpLimits oneSecond;
    oneSecond.TimeoutSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    auto late = client.Get(service.BaseAddress() + "AppInit", oneSecond);
    ASSERT_TRUE(Finish(*late));
    EXPECT_TRUE(late->TransportFailed()) << "its own time-out";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));

    // The delay set above still applies to AppInit, which keeps this request pending while it is
    // aborted. IsDone is then checked without polling, as Abort has to take effect before it
    // returns.
    auto aborted = client.Get(service.BaseAddress() + "AppInit", {});
    EXPECT_FALSE(aborted->IsDone());
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_TRUE(aborted->TransportFailed());
    EXPECT_EQ(aborted->Error(), "request aborted");

    auto completed = client.Get(service.MasterAddress() + "masterEnc42.json", {});
    ASSERT_TRUE(Finish(*completed));
    completed->Abort();
    EXPECT_FALSE(completed->TransportFailed()) << "an abort after the end keeps the reply";
    EXPECT_EQ(completed->Status(), 200);
}

// The cases share one target and run in order. The three that fail must each leave the old text,
// so the one that replaces it comes last.
TEST_F(CurlClientTest, ADownloadReplacesTheFileOnlyWhenWhole) {
    TemporaryDirectory folder;
    const std::string target = folder.File("masterEnc.json");
    std::ofstream(target) << "good old copy";

    const struct {
        const char* name;
        std::string url;
        // Makes the service leave out the length of its reply. With no length to check the bytes
        // against, the download counts as failed even though the whole file was sent.
        bool noLength;
        bool kept;
    } cases[] = {
        {"missing file", service.MasterAddress() + "masterEnc7.json", false, false},
        {"refused address", "http://service.example/masterEnc42.json", false, false},
        {"the whole file without its length", service.MasterAddress() + "masterEnc42.json", true, false},
        {"whole file", service.MasterAddress() + "masterEnc42.json", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loopback::Fault fault;
        fault.NoLength = c.noLength;
        service.SetFault(loopback::LoopbackService::MasterFault, fault);
        auto download = client.Download(c.url, target, {});
        ASSERT_TRUE(Finish(*download));
        // Both halves are needed: the missing file is a proper reply with status 404, while the
        // refused address is a transport failure.
        EXPECT_EQ(!download->TransportFailed() && download->Status() == 200, c.kept);
        // The bytes go to disk, not to Body, and the ".part" file must be gone after success and
        // failure alike.
        EXPECT_TRUE(download->Body().empty());
        EXPECT_FALSE(std::filesystem::exists(target + ".part"));
        EXPECT_EQ(Read(target), c.kept ? std::string(100000, 'm') : "good old copy");
        if (c.kept) {
            EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << "the user's alone";
        }
    }
    service.ClearFaults();

    // Over a kept connection the reply can be whole before the download is
    // handed back; released unseen, it still leaves the file.
    std::ofstream(target) << "good old copy";
    for (int i = 0; i < 20; ++i) {
        {
            // The request is released at the closing brace, which is the step under test. Even
            // rounds release it at once and odd ones after 5 ms, so the release meets the transfer
            // at different stages.
            auto dropped = client.Download(service.MasterAddress() + "masterEnc42.json", target, {});
            if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(Read(target), "good old copy") << "a released download leaves the file (" << i << ")";
        EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    }
}

}  // namespace

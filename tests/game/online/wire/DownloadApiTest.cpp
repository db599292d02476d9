// The master-data download against the loopback file store over real HTTP:
// the file of each version, failures and stalls that keep the cached copy,
// and a restart that reads what was downloaded.
#include "game/online/wire/DownloadApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/MasterData.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "support/ScriptedHttp.h"
#include "support/TemporaryDirectory.h"
#include "support/WebApiDriver.h"
#include "tools/webservice/LoopbackService.h"

namespace {

// Binary mode keeps the bytes as stored, so cipher text compares exactly. A file that can't be
// opened yields an empty string, which fails the comparisons below rather than throwing.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the small master file that the store serves and the tests compare against. For version 42
// the text is {"Version":5,"VersionDate":42}, 30 characters before encryption. The comparison
// calls this again, so it relies on Enc giving the same bytes for the same text.
std::string MasterDocument(int64_t version) {
    // The cached file is the byte form of the cipher, as the loader reads it.
    const std::string text = R"({"Version":5,"VersionDate":)" + std::to_string(version) + "}";
    const platform::Bytes bytes = *Encrypt::Enc(platform::AsBytes(text));
    return {bytes.begin(), bytes.end()};
}

// Joins a temporary documents folder, holding a known cache file, to a running file store that has
// versions 7 and 42. The documents path and the master address are static, so whatever SetUp
// points at this fixture TearDown has to undo.
class MasterDownload : public testsupport::WebApiFixture {
protected:
    void SetUp() override {
        testsupport::WebApiFixture::SetUp();
        Norvik::FileUtil::SetUserDocumentsPath(documents.Path());
        ASSERT_TRUE(service.Start());
        // MasterFileAddress puts the file name behind this base, so it must be set before Run
        // builds an address.
        ServerAddress::masterDataAddr = service.MasterAddress();
        service.SetMasterFile(7, MasterDocument(7));
        service.SetMasterFile(42, MasterDocument(42));
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test starts. A failed download is recognised by finding exactly this text again.
        std::ofstream(Cache()) << "the cached copy";
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::masterDataAddr.clear();
        Norvik::FileUtil::SetUserDocumentsPath("");
        testsupport::WebApiFixture::TearDown();
    }
    std::string Cache() const { return documents.File(MasterData::CacheFileName); }

    // Runs one download to its end; the callback's answer, or none.
    std::optional<bool> Run(DownloadApi& download, int64_t version) {
        // Stays empty until the callback runs, which keeps "never answered" apart from "answered
        // false". The check inside the callback catches a second answer.
        std::optional<bool> answer;
        EXPECT_TRUE(Drive(download.Download(DownloadApi::MasterFileAddress(version), MasterData::CacheFileName,
                                            [&](bool success) {
                                                EXPECT_FALSE(answer) << "one answer";
                                                answer = success;
                                            }),
                          1.0f / 60.0f, 1200));
        return answer;
    }

    TemporaryDirectory documents;
    loopback::LoopbackService service;
};

TEST(MasterFileNames, TheVersionInDecimalWithoutPaddingOrSeparators) {
    EXPECT_EQ(DownloadApi::MasterFileName(42), "masterEnc42.json");
    EXPECT_EQ(DownloadApi::MasterFileName(0), "masterEnc0.json");
    // This version doesn't fit in 32 bits, so a narrower type or a floating point format on the
    // way to the name would show here.
    EXPECT_EQ(DownloadApi::MasterFileName(20261227103000), "masterEnc20261227103000.json");
    ServerAddress::masterDataAddr = "https://files.example/Master/";
    // The base already ends in a slash and the join adds none.
    EXPECT_EQ(DownloadApi::MasterFileAddress(42), "https://files.example/Master/masterEnc42.json");
    ServerAddress::masterDataAddr.clear();
}

TEST_F(MasterDownload, EachVersionFetchesItsOwnFileAndReplacesTheCache) {
    // Going from 42 down to 7 shows that a lower version replaces a higher one too: the download
    // takes the version it is asked for without comparing it to the cache.
    for (const int64_t version : {42, 7}) {
        SCOPED_TRACE(version);
        DownloadApi download;
        EXPECT_EQ(Run(download, version), true);
        EXPECT_EQ(download.Progress, 1.0f);
        EXPECT_EQ(Read(Cache()), MasterDocument(version));
        EXPECT_FALSE(std::filesystem::exists(Cache() + ".part"));
    }
}

TEST_F(MasterDownload, AFailedOrStalledTransferKeepsTheCachedCopy) {
    // The limits are, in order, the overall seconds, the largest size in bytes and the seconds of
    // silence allowed. The two time cases shorten one of them to 1 and leave the other at 60, so
    // it is clear which limit ended the transfer. Version 9 was never given to the store.
    const struct {
        const char* what;
        int64_t version;
        loopback::Fault fault;
        platform::HttpLimits limits;
    } cases[] = {
        {"no file of that version (404)", 9, {}, DownloadApi{}.Limits},
        {"the store answers 503", 42, [] {
             loopback::Fault f;
             f.Status = 503;
             return f;
         }(), DownloadApi{}.Limits},
        // Half the body, then silence: the inactivity limit ends it.
        {"stalled part way", 42, [] {
             loopback::Fault f;
             f.StallAfterBytes = 20;
             return f;
         }(), platform::HttpLimits{60, DownloadApi::MaxFileBytes, 1}},
        // Nothing ever arrives: the overall limit ends it.
        {"no answer at all", 42, [] {
             loopback::Fault f;
             f.DelayMilliseconds = 10000;
             return f;
         }(), platform::HttpLimits{1, DownloadApi::MaxFileBytes, 60}},
        {"larger than the loader accepts", 42, {}, platform::HttpLimits{60, 16, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the fault of the previous case. The last case depends on that: its empty fault
        // removes the ten second delay, so only the 16 byte cap can fail it.
        service.SetFault(loopback::LoopbackService::MasterFault, c.fault);
        DownloadApi download;
        download.Limits = c.limits;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Run(download, c.version), false);
        // Eight seconds lies below both the 10 second delay and the 60 second limits, so passing
        // means the 1 second limit did the work.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
        EXPECT_EQ(download.Progress, 1.0f);
        // As no case alters the cache, all of them can share the copy written in SetUp.
        EXPECT_EQ(Read(Cache()), "the cached copy");
        EXPECT_FALSE(std::filesystem::exists(Cache() + ".part"));
    }
}

TEST_F(MasterDownload, ARestartReadsTheDownloadedMasterData) {
    DownloadApi download;
    ASSERT_EQ(Run(download, 42), true);

    // A fresh start of the loader reads the documents folder.
    auto* object = platform::GameObject::Create("Restarted");
    MasterData* master = object->AddComponent<MasterData>();
    platform::Headless::Step();
    ASSERT_TRUE(master->IsInitialized());
    // The text written by SetUp is no master document, so 42 can only come from the downloaded
    // file.
    EXPECT_EQ(master->VersionDate(), 42);
}

TEST(MasterDownloadSteps, ATransferDoneInTheFirstStepAnswersAtOnce) {
    testsupport::ScriptedHttpScope http;
    http.Client->ReplyAtOnce = std::make_pair(200, std::string());
    DownloadApi download;
    // Starts away from 1 so that the final value must have been written by Download.
    download.Progress = 0.5f;
    int answers = 0;
    platform::Routine routine = download.Download("https://files.example/masterEnc42.json", "masterEnc.json",
                                                  [&](bool success) {
                                                      EXPECT_TRUE(success);
                                                      ++answers;
                                                  });
    EXPECT_FALSE(routine.MoveNext()) << "ended in its first step";
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(download.Progress, 1.0f);
    ASSERT_EQ(http.Client->Requests.size(), 1u);
    EXPECT_EQ(http.Client->Requests[0]->Method, "DOWNLOAD");
    EXPECT_EQ(http.Client->Requests[0]->Limits.StallSeconds, DownloadApi::StallSeconds);
    EXPECT_EQ(http.Client->Requests[0]->Limits.TimeoutSeconds, DownloadApi::TimeoutSeconds);
    // The routine has ended by now, and it must have given up its request even though it never had
    // to wait for it.
    EXPECT_TRUE(http.Client->Requests[0]->Released);
}

}  // namespace

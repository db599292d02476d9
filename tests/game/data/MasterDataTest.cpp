/*
 * Checks how master data is chosen between an enciphered cache in the documents directory and the
 * plain copy shipped as a resource. A test usually writes a cache, calls Load and tells the source
 * by the version date: the fixture's shipped copy carries 100, its caches 200 or 300. The async
 * latency decides whether the shipped copy arrives inside the call or some frames later, which
 * lets the tests look at the state in between. Tests that loop over cases on new components reset
 * the world first, then set the latency again before loading.
 */
#include "game/data/MasterData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/MasterDataCheck.h"
#include "platform/asset/Resources.h"
#include "platform/asset/SourceAssets.h"
#include "platform/asset/TextAsset.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/FileSystem.h"
#include "support/AllocationLimit.h"
#include "support/KernelTest.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPaths.h"

namespace {

// Builds a small document whose records refer to each other by name: the sword's PassivName is the
// critical Keen, the skill's Skill is the attack Blast and the slime's Weapon is the sword.
// Renaming one side breaks the link that the tests look up. Version 5 is accepted and 4 refused.
std::string Document(int version, long long versionDate) {
    return R"({"Version":)" + std::to_string(version) + R"(,"VersionDate":)" + std::to_string(versionDate) +
           R"(,"Weapons":[{"Id":1,"Name":"Sword","PassivName":"Keen"}],"Armors":[{"Id":2,"Name":"Mail"}],
             "Coins":[{"Id":3,"Name":"Coin"}],"Stones":[{"Id":4,"Name":"Stone"}],
             "Skills":[{"Id":5,"Name":"Fire","Skill":"Blast"}],"ColorBigs":[{"Id":6,"Name":"Big"}],
             "ColorSmalls":[{"Id":7,"Name":"Small"}],"Uses":[{"Id":8,"Name":"Herb"}],
             "SkillAttacks":[{"Id":100,"Name":"Blast"}],"Criticals":[{"Id":200,"Name":"Keen"}],
             "Enemys":[{"Name":"Slime","Weapon":"Sword"}],"Dungeons":[{"Id":1,"SystemName":"Forest"}]})";
}

// Takes the result of Enc without a check, so the pass phrase must already be loaded. SetUp sees
// to that.
platform::Bytes Enciphered(const std::string& text) { return *Encrypt::Enc(platform::AsBytes(text)); }

class MasterDataLoad : public testsupport::WorldTest {
protected:
    // The shipped document and the pass phrase must be in place before a Load, so they come before
    // the component is created. Creating it does not load anything yet; that waits for Start or
    // for a direct Load call.
    void SetUp() override {
        testsupport::WorldTest::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        Norvik::FileUtil::SetUserDocumentsPath(_documents.Path());
        _assets.Write("DeliveryResource/Param/master.json", Document(5, 100));
        // With -1 the shipped copy arrives before Load returns, so tests can check the result
        // without stepping frames. Tests about waiting set a latency of their own.
        platform::Resources::SetAsyncLatency(-1);
        _master = platform::GameObject::Create("Master")->AddComponent<MasterData>();
    }
    void TearDown() override {
        // The documents path is process-wide and must not go on pointing at this test's temporary
        // directory.
        Norvik::FileUtil::SetUserDocumentsPath("");
        testsupport::WorldTest::TearDown();
    }

    // Load gets the directory with a trailing slash, while CachePath names the cache file in the
    // same directory, so what WriteCache writes is what Load finds.
    std::string Dir() const { return _documents.Path() + "/"; }
    std::string CachePath() const { return _documents.File(MasterData::CacheFileName); }
    // A plain write: the download's atomic write is not under test, and syncing
    // hundreds of files to disk would slow the run.
    void WriteCache(platform::ByteView bytes) const {
        // Opening truncates, so a shorter cache fully replaces a longer one. The stream is a
        // temporary that closes at the end of the statement, so the bytes are written out before
        // the next Load.
        std::ofstream(CachePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Counts the requests for the shipped copy, which shows whether Load fell back at all. It
    // starts from zero again after a Headless reset, as the cases expecting exactly 1 rely on.
    static int ShippedRequests() { return platform::Resources::LoadCount(MasterData::ShippedResourcePath); }

    TemporaryDirectory _documents;
    testsupport::TempAssetDir _assets;
    // Not owned here. A Headless reset ends the world it belongs to, so tests that reset make a
    // new component and leave this one alone.
    MasterData* _master = nullptr;
};

TEST_F(MasterDataLoad, WithoutCacheTheShippedCopyArrivesInALaterFrame) {
    // Replaces the immediate arrival chosen in SetUp, so that the request and the arrival fall in
    // different frames.
    platform::Resources::SetAsyncLatency(2);
    EXPECT_EQ(MasterData::Instance(), _master);
    EXPECT_FALSE(_master->IsInitialized());
    platform::Headless::Step();  // Start: Reload from the documents directory
    EXPECT_EQ(ShippedRequests(), 1);
    EXPECT_FALSE(_master->IsInitialized());
    // Four frames are more than the latency of 2, so the copy must have arrived by now.
    platform::Headless::StepFrames(4);
    EXPECT_TRUE(_master->IsInitialized());
    EXPECT_FALSE(_master->IsFailed());
    EXPECT_EQ(_master->VersionDate(), 100);
    EXPECT_NE(_master->DungeonDatabase().Find("Forest"), nullptr);
}

TEST_F(MasterDataLoad, ValidCacheIsAcceptedInsideTheCall) {
    WriteCache(Enciphered(Document(5, 200)));
    _master->Load(Dir());
    EXPECT_TRUE(_master->IsInitialized());
    EXPECT_EQ(_master->VersionDate(), 200);
    // A usable cache must not even ask for the shipped copy.
    EXPECT_EQ(ShippedRequests(), 0);
    EXPECT_TRUE(platform::FileSystem::Exists(CachePath()));
    // Linked after loading.
    auto sword = std::dynamic_pointer_cast<WeaponJsonData>(MasterData::ConvertItemId(1));
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Ref_PassivJsonData->Name, "Keen");
    // Compares pointers: the enemy must refer to the same weapon object that the id lookup
    // returns, not to an equal copy.
    EXPECT_EQ(_master->EnemyDatabase().Find("Slime")->Ref_Weapon, sword);
}

TEST_F(MasterDataLoad, BadCacheIsDeletedAndTheShippedCopyUsed) {
    const std::string valid = Document(5, 200);
    // Enciphered once from the valid document, so the truncated case below is a real cipher cut in
    // half and not random bytes.
    const platform::Bytes cipher = Enciphered(valid);
    struct Case {
        const char* name;
        platform::Bytes bytes;
    };
    // The cases fail at different stages: some cannot be deciphered, some decipher to broken JSON,
    // and some are valid JSON with the wrong version, shape or number. For example, 1e300 parses
    // but fits no integer date. A file of zero bytes still counts as a cache that is present, so
    // it has to be deleted as well.
    const Case cases[] = {
        {"version 4", Enciphered(Document(4, 200))},
        {"no version", Enciphered(R"({"VersionDate":200})")},
        {"zero bytes", {}},
        {"garbage", platform::Bytes(37, 0xA5)},
        {"whole blocks of garbage", platform::Bytes(64, 0x5A)},
        {"truncated cipher", platform::Bytes(cipher.begin(), cipher.begin() + cipher.size() / 2)},
        {"truncated document", Enciphered(valid.substr(0, valid.size() / 2))},
        {"plain text", platform::Bytes(valid.begin(), valid.end())},
        {"not an object", Enciphered("[5]")},
        {"wrong field type", Enciphered(R"({"Version":5,"VersionDate":200,"Weapons":{"Id":1}})")},
        {"number out of range", Enciphered(R"({"Version":5,"VersionDate":1e300})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the request count and the loaded data of the case
        // before out of the checks.
        platform::Headless::Reset();
        platform::Resources::SetAsyncLatency(-1);
        MasterData* master = platform::GameObject::Create("Master")->AddComponent<MasterData>();
        WriteCache(c.bytes);
        master->Load(Dir());
        EXPECT_FALSE(platform::FileSystem::Exists(CachePath()));
        EXPECT_EQ(ShippedRequests(), 1);
        EXPECT_TRUE(master->IsInitialized());
        EXPECT_EQ(master->VersionDate(), 100);
    }
}

// The floor arrangement a fuzzer's 10 bytes make, one signed byte a field in
// the record's order: map width and height, smallest area and room, fewest
// and most rooms, room and route rates; the last two bytes are its floor draws.
ArrangeJsonData FuzzArrangement(const std::vector<uint8_t>& bytes) {
    // The cast through int8_t gives the sign: 0x14 is 20, while 0xfe is -2 and not 254. Input
    // shorter than eight bytes makes at() throw.
    const auto at = [&](size_t i) { return static_cast<int>(static_cast<int8_t>(bytes.at(i))); };
    ArrangeJsonData a;
    // The same value for both ends of the range fixes the map size, so the arrangement describes
    // one exact size.
    a.MapWidth = {at(0), at(0)};
    a.MapHeight = {at(1), at(1)};
    a.MinAreaSize = at(2);
    a.MinRoomSize = at(3);
    a.MinRoom = at(4);
    a.MaxRoom = at(5);
    a.CreateRoomRate = at(6);
    a.CreateRouteRate = at(7);
    return a;
}

TEST_F(MasterDataLoad, ANumberOutOfItsRangeRefusesTheDocumentAndTheShippedCopyIsUsed) {
    // The bytes decode to a 20 by 20 map, smallest area -2, smallest room 4, 1 to 12 rooms and
    // rates of 70 and 20. The area is the one negative value among them.
    EXPECT_FALSE(MasterDataCheck::IsSound(FuzzArrangement({0x14, 0x14, 0xfe, 0x04, 0x01, 0x0c, 0x46, 0x14, 0x06, 0x01})))
        << "the smallest area of -2 wrote past the floor grid";

    // The game's own master data with one number changed.
    std::ifstream in(platform::SourceAssetDirectory() / "DeliveryResource/Param/master.json");
    // Serves as the cache in this test, while the fixture's small document stays the fallback.
    // That is why a refused case shows the version date 100.
    const nlohmann::json shipped = nlohmann::json::parse(in);
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        bool accepted;
    };
    // The explicit reference return type matters: a deduced one would return a copy, and the edits
    // would never reach the document.
    const auto arrange = [](nlohmann::json& d) -> nlohmann::json& { return d["Dungeons"][0]["Floors"][0]["Arranges"][0]; };
    const int huge = std::numeric_limits<int>::max();
    // Each edit changes one number, and the unedited document comes first to show that a refusal
    // is due to the edit. Two odd values are accepted on purpose: a self skill's width of -1 and a
    // drop weight of -5. The huge select rate is refused for its sum: the largest int plus another
    // positive weight overflows.
    const Case cases[] = {
        {"as shipped", [](nlohmann::json&) {}, true},
        {"smallest area -2", [&](nlohmann::json& d) { arrange(d)["MinAreaSize"] = -2; }, false},
        {"rooms as large as areas", [&](nlohmann::json& d) { arrange(d)["MinRoomSize"] = arrange(d)["MinAreaSize"]; }, false},
        {"a map narrower than a room", [&](nlohmann::json& d) { arrange(d)["MapWidth"]["Min"] = 3; }, false},
        {"a map too wide to hold", [&](nlohmann::json& d) { arrange(d)["MapHeight"]["Max"] = 1 << 20; }, false},
        {"no room", [&](nlohmann::json& d) { arrange(d)["MaxRoom"] = 0; }, false},
        {"a rate past 100 percent", [&](nlohmann::json& d) { arrange(d)["CreateRouteRate"] = 101; }, false},
        {"a negative count", [&](nlohmann::json& d) { arrange(d)["EnemyCount"]["Min"] = -1; }, false},
        {"a self skill's area of -1", [](nlohmann::json& d) { d["SkillAttacks"][0]["Width"] = -1; }, true},
        {"an attack wider than any floor", [&](nlohmann::json& d) { d["SkillAttacks"][0]["Width"] = huge; }, false},
        {"an area offset past any floor", [](nlohmann::json& d) { d["Stops"][0]["OffsetY"] = -(1 << 30); }, false},
        {"an effect lasting for ever", [&](nlohmann::json& d) { d["SkillBuffs"][0]["EffectTime"] = huge; }, false},
        {"a negative effect time", [](nlohmann::json& d) { d["AttackDebuffs"][0]["DebuffEffectTime"] = -1; }, false},
        {"a push of endless steps", [&](nlohmann::json& d) { d["AttackPushs"][0]["MoveValue"] = huge; }, false},
        {"a homing range past any floor", [&](nlohmann::json& d) { d["Enemys"][0]["HomingRange"] = huge; }, false},
        {"an action weight whose sum overflows",
         [&](nlohmann::json& d) { d["Enemys"][0]["EnemyAI"]["Actions"][0]["SelectRate"] = huge; }, false},
        {"a drop weight of 0 or below takes no part", [](nlohmann::json& d) { d["Enemys"][0]["DropItem1"]["DropRate"] = -5; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so that edits do not pile up from one case to the next.
        nlohmann::json document = shipped;
        c.edit(document);
        platform::Headless::Reset();
        platform::Resources::SetAsyncLatency(-1);
        MasterData* master = platform::GameObject::Create("Master")->AddComponent<MasterData>();
        WriteCache(Enciphered(document.dump()));
        master->Load(Dir());
        EXPECT_EQ(platform::FileSystem::Exists(CachePath()), c.accepted);
        // An accepted document is recognised by its own version date, read from the unedited JSON
        // since no case changes it.
        EXPECT_EQ(master->VersionDate(), c.accepted ? shipped["VersionDate"].get<int64_t>() : 100);
    }
}

TEST_F(MasterDataLoad, ACacheTheGameCannotHoldIsDeletedAndTheShippedCopyUsed) {
    // Spaces after the document keep it valid at any size; the cipher adds
    // up to one block.
    auto padded = [](size_t plainBytes) {
        std::string text = Document(5, 200);
        // Resize would also cut the text if the size were below the document's length, so callers
        // must ask for more than that.
        text.resize(plainBytes, ' ');
        return Enciphered(text);
    };
    struct Case {
        const char* name;
        platform::Bytes cache;
        size_t largestAllocation;  // 0: no limit
        bool accepted;
    };
    // The first size leaves 64 bytes of room for the cipher's extra block and stays within the
    // bound; the second fills the bound before that block is added. The third has 1536 KiB of text
    // against a limit of 1024 KiB for one allocation, so its size is allowed but memory for it
    // cannot be had.
    const Case cases[] = {
        {"just within the bound", padded(MasterData::MaxCacheBytes - 64), 0, true},
        {"just above the bound", padded(MasterData::MaxCacheBytes), 0, false},
        {"within the bound but not within the memory left", padded(1536 * 1024), 1024 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Headless::Reset();
        platform::Resources::SetAsyncLatency(-1);
        MasterData* master = platform::GameObject::Create("Master")->AddComponent<MasterData>();
        WriteCache(c.cache);
        {
            // The limit lasts for the Load call alone; the cache is written before it and the
            // checks run after it, so neither is affected. The optional leaves the limit out when
            // the case gives 0.
            std::optional<testsupport::AllocationLimit> limit;
            if (c.largestAllocation > 0) limit.emplace(c.largestAllocation);
            master->Load(Dir());
        }
        EXPECT_TRUE(master->IsInitialized());
        EXPECT_EQ(master->VersionDate(), c.accepted ? 200 : 100);
        EXPECT_EQ(platform::FileSystem::Exists(CachePath()), c.accepted);
        // An accepted cache stays on disk, so it is removed here before the next case.
        platform::FileSystem::Remove(CachePath());
    }
}

TEST_F(MasterDataLoad, WithoutThePassPhraseTheCacheIsKeptAndTheShippedCopyUsed) {
    WriteCache(Enciphered(Document(5, 200)));
    // The settings file named here does not exist, so no pass phrase is ready. Load then cannot
    // tell a good cache from a bad one and must not delete it.
    ASSERT_NE(Encrypt::LoadPassword(_documents.File("no-settings.json")), Encrypt::PasswordStatus::Ready);
    _master->Load(Dir());
    EXPECT_TRUE(platform::FileSystem::Exists(CachePath()));
    EXPECT_EQ(_master->VersionDate(), 100);
    ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
    // The same file is accepted once the pass phrase is back, which shows that it was left intact.
    _master->Load(Dir());
    EXPECT_EQ(_master->VersionDate(), 200);
}

TEST_F(MasterDataLoad, RejectedCacheKeepsTheOldVersionDateUntilTheShippedCopyArrives) {
    WriteCache(Enciphered(Document(5, 200)));
    _master->Load(Dir());
    // Delays the shipped copy so that the state between refusing the cache and the arrival can be
    // seen.
    platform::Resources::SetAsyncLatency(1);
    WriteCache(Enciphered(Document(4, 300)));
    _master->Load(Dir());
    // Still the earlier accepted data: neither the refused document's 300 nor the shipped 100 may
    // show yet.
    EXPECT_EQ(_master->VersionDate(), 200);
    platform::Headless::StepFrames(3);
    // The shipped copy wins although its date is older than 200, so the fallback does not compare
    // dates.
    EXPECT_EQ(_master->VersionDate(), 100);
}

TEST_F(MasterDataLoad, NewerCacheIsNotOverwrittenByAPendingShippedCopy) {
    platform::Resources::SetAsyncLatency(3);
    _master->Load(Dir());  // no cache yet: the shipped copy is on its way
    WriteCache(Enciphered(Document(5, 300)));
    // Accepts the cache inside the call while the first request is still under way, so that
    // request's answer is now out of date.
    _master->Load(Dir());
    EXPECT_EQ(_master->VersionDate(), 300);
    // Six frames outlast the latency of 3. If the late copy were still applied, the date would
    // drop from 300 to 100.
    platform::Headless::StepFrames(6);
    EXPECT_EQ(_master->VersionDate(), 300);
}

TEST_F(MasterDataLoad, UnreadableShippedCopyIsAFatalStateNotAWait) {
    struct Case {
        const char* name;
        // Changes the fixture's asset directory, which is not restored between cases, so each one
        // must set the file to the state it needs. The first deletes it and the next two write it
        // again.
        std::function<void(testsupport::TempAssetDir&)> prepare;
    };
    const Case cases[] = {
        {"missing", [](testsupport::TempAssetDir& assets) {
             std::filesystem::remove(assets.Root() / "DeliveryResource/Param/master.json");
         }},
        {"version 4", [](testsupport::TempAssetDir& assets) {
             assets.Write("DeliveryResource/Param/master.json", Document(4, 100));
         }},
        {"not json", [](testsupport::TempAssetDir& assets) {
             assets.Write("DeliveryResource/Param/master.json", "{\"Version\":5,");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Headless::Reset();
        platform::Resources::SetAsyncLatency(-1);
        // Has to run before Load, which reads the shipped copy inside the call at this latency.
        c.prepare(_assets);
        MasterData* master = platform::GameObject::Create("Master")->AddComponent<MasterData>();
        testsupport::LogCapture log;
        master->Load(Dir());
        EXPECT_FALSE(master->IsInitialized());
        EXPECT_TRUE(master->IsFailed());
        // With no cache on disk the failure of the shipped copy is the one thing to report, so
        // exactly one error is expected.
        EXPECT_EQ(log.errors.size(), 1u);
        // A good cache later recovers.
        WriteCache(Enciphered(Document(5, 200)));
        // The failed state is not final: another Load on the same component clears it when the
        // cache is good.
        master->Load(Dir());
        EXPECT_TRUE(master->IsInitialized());
        EXPECT_FALSE(master->IsFailed());
        platform::FileSystem::Remove(CachePath());
    }
}

TEST_F(MasterDataLoad, IsStrongForEnhanceableKindsOnly) {
    _master->Load(Dir());
    ASSERT_TRUE(_master->IsInitialized());
    struct Case {
        int id;
        bool strong;
    };
    // The ids come from Document: 1 is the weapon, 2 the armor and 5 the skill, the three kinds
    // that count as strong. Coins, stones, both colour kinds and uses do not. No record has 99, so
    // an unknown id must give false, while ConvertItemId gives null for it.
    const Case cases[] = {{1, true}, {2, true}, {5, true}, {3, false}, {4, false},
                          {6, false}, {7, false}, {8, false}, {99, false}};
    for (const Case& c : cases) EXPECT_EQ(MasterData::IsStrong(c.id), c.strong) << c.id;
    EXPECT_EQ(MasterData::ConvertItemId(99), nullptr);
}

TEST_F(MasterDataLoad, SurvivesEveryParsingSuiteFileAsCacheAndAsShippedCopy) {
    const std::filesystem::path suite = testsupport::TestDataDirectory() / "JSONTestSuite/test_parsing";
    ASSERT_TRUE(std::filesystem::is_directory(suite));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The parentheses around the first iterator keep this from being read as a function
        // declaration. The bytes are taken unchanged, since some suite files are not valid text.
        platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++files;

        // Enciphered so that deciphering succeeds and the suite's bytes reach the parser.
        WriteCache(*Encrypt::Enc(platform::ByteView(bytes)));
        _master->Load(Dir());
        EXPECT_FALSE(platform::FileSystem::Exists(CachePath()));
        EXPECT_EQ(_master->VersionDate(), 100);

        // Puts the same bytes in place of the shipped copy. The cache was deleted by the Load
        // above, so the next Load has to use this resource.
        platform::Resources::Add(MasterData::ShippedResourcePath,
                                 std::make_shared<platform::TextAsset>(MasterData::ShippedResourcePath, bytes));
        testsupport::LogCapture log;
        _master->Load(Dir());
        EXPECT_TRUE(_master->IsFailed());  // none of them is a version 5 document
        // Takes the replaced resource out again, so the next file's cache round finds the
        // fixture's copy with date 100. The latency must be set again after it, or that copy might
        // not arrive inside Load.
        platform::Resources::Reset();
        platform::Resources::SetAsyncLatency(-1);
    }
    // A lower bound on the count, so that a missing or partly filled suite directory does not pass
    // unnoticed.
    EXPECT_GT(files, 300);
}

}  // namespace

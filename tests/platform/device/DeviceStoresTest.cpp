/*
 * Exercises what is kept on or read from the device: preferences, credentials, random numbers and
 * the language. Preferences work on values in memory that reach their storage only on Save, and
 * Reload goes back to what was saved. The two file stores are also given damaged files, which they
 * must move aside, log once and replace on the next write. Preferences and the device language are
 * shared by the whole process, so the tests put them back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "platform/device/SecureRandom.h"
#include "platform/device/SystemLanguage.h"
#include "support/AllocationLimit.h"
#include "support/KernelTest.h"
#include "support/TemporaryDirectory.h"

namespace {

using platform::Preferences;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Install(storage); }
    // Puts an empty storage in place, so that later tests do not see this test's values or its
    // failing writes.
    void TearDown() override { Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>()); }
    // Kept by the fixture as well, so a test can make writes fail while Preferences uses the same
    // object. GoogleTest builds a new fixture for each test, so each starts empty.
    std::shared_ptr<platform::MemoryPreferenceStorage> storage =
        std::make_shared<platform::MemoryPreferenceStorage>();
};

TEST_F(PreferencesTest, WritesLiveInMemoryUntilSaved) {
    Preferences::SetInt("a", 5);
    Preferences::SetString("b", "text");
    EXPECT_EQ(Preferences::GetInt("a", -1), 5);
    EXPECT_EQ(Preferences::GetString("b", "x"), "text");
    // A crash before the save: the restart sees nothing.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("a", -1), -1);

    Preferences::SetInt("a", 5);
    ASSERT_TRUE(Preferences::Save());
    // This delete is never saved, so Reload brings back the 5.
    Preferences::DeleteKey("a");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a", -1), 5);
}

// A key holds one value of one kind. Asking for the other kind gives the caller's default,
// although HasKey still says yes; setting the other kind replaces the value, so the 3 is gone
// after SetString.
TEST_F(PreferencesTest, KindsDoNotMix) {
    Preferences::SetInt("k", 3);
    EXPECT_EQ(Preferences::GetString("k", "default"), "default");
    EXPECT_TRUE(Preferences::HasKey("k"));
    EXPECT_FALSE(Preferences::HasString("k"));
    Preferences::SetString("k", "s");
    EXPECT_EQ(Preferences::GetInt("k", 9), 9);
    EXPECT_TRUE(Preferences::HasString("k"));
}

TEST_F(PreferencesTest, FailedSaveKeepsTheSavedValues) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    storage->SetFailWrites(true);
    Preferences::SetInt("a", 2);
    // Memory holds 2 at this point and the storage still 1. The reload shows that the failed save
    // did not touch the stored value.
    EXPECT_FALSE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST(PreferenceFileTest, RoundTripsAndSetsADamagedFileAside) {
    TemporaryDirectory dir;
    // The config folder does not exist yet, so Write has to create it.
    const std::string path = dir.File("config/preferences.json");
    platform::PreferenceFile file(path);
    platform::PreferenceMap values{{"id", 42}, {"name", std::string("Dizi")}, {"min", INT32_MIN}};
    ASSERT_TRUE(file.Write(values));
    EXPECT_EQ(file.Read(), values);

    std::ofstream(path, std::ios::trunc) << "{ not json";
    // Reading is what moves the damaged file aside. The result is empty, as for a store without
    // values, and the checks below find the renamed file and nothing under the old name.
    EXPECT_TRUE(file.Read().empty());
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("config")))
        aside += entry.path().filename().string().starts_with("preferences.json.damaged-") ? 1 : 0;
    EXPECT_EQ(aside, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CredentialFileTest, IsOwnerOnlyAndApartFromPreferences) {
    TemporaryDirectory dir;
    platform::CredentialFile file(dir.File("data/credentials.json"));
    ASSERT_TRUE(file.Write("pass", "abc-def"));
    struct stat info {};
    ASSERT_EQ(::stat(file.Path().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions: read
    // and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(file.Read("pass"), "abc-def");
    EXPECT_EQ(file.Read("other"), std::nullopt);

    // A widened mode is narrowed again before the secret is read.
    ::chmod(file.Path().c_str(), 0644);
    EXPECT_EQ(file.Read("pass"), "abc-def");
    ASSERT_EQ(::stat(file.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_TRUE(file.Delete("pass"));
    EXPECT_EQ(file.Read("pass"), std::nullopt);
    EXPECT_NE(platform::CredentialFile::DefaultPath(), platform::PreferenceFile::DefaultPath());
}

// Runs both stores through the same four faults. Each must answer as if it were empty, log one
// line with the path, leave one renamed entry and then accept a write at the old path.
TEST(DamagedStoreFiles, AreSetAsideWithOneLogLineNamingThem) {
    enum class Store { Credentials, Preferences };
    enum class Fault { Directory, NotJson, NotAnObject, TooBigForTheMemoryLeft };
    struct Case {
        const char* name;
        Store store;
        Fault fault;
    };
    const Case cases[] = {
        {"a directory in place of the credentials", Store::Credentials, Fault::Directory},
        {"credentials that are not JSON", Store::Credentials, Fault::NotJson},
        {"credentials that are no object", Store::Credentials, Fault::NotAnObject},
        {"credentials too big for the memory left", Store::Credentials, Fault::TooBigForTheMemoryLeft},
        {"a directory in place of the preferences", Store::Preferences, Fault::Directory},
        {"preferences that are not JSON", Store::Preferences, Fault::NotJson},
        {"preferences that are no object", Store::Preferences, Fault::NotAnObject},
        {"preferences too big for the memory left", Store::Preferences, Fault::TooBigForTheMemoryLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        const std::string path = dir.File("store.json");
        switch (c.fault) {
            case Fault::Directory:
                // The folder inside makes the directory non-empty, so it could not be cleared with
                // a plain remove.
                std::filesystem::create_directories(path + "/inside");
                break;
            case Fault::NotJson:
                std::ofstream(path) << "{ not json";
                break;
            case Fault::NotAnObject:
                std::ofstream(path) << "[1]";
                break;
            case Fault::TooBigForTheMemoryLeft:
                // Valid JSON with a text of 2 MiB, so that only the 1 MiB limit set below can make
                // the read fail.
                std::ofstream(path) << "{\"k\":\"" << std::string(2 * 1024 * 1024, 'x') << "\"}";
                break;
        }
        // Both stores point at the same path, but each case reads and writes through only one of
        // them.
        platform::CredentialFile credentials(path);
        platform::PreferenceFile preferences(path);
        {
            testsupport::LogCapture log;
            // Optional, so that the limit applies to one fault only and can be lifted before the
            // scope ends.
            std::optional<testsupport::AllocationLimit> limit;
            if (c.fault == Fault::TooBigForTheMemoryLeft) limit.emplace(1024 * 1024);
            if (c.store == Store::Credentials) {
                EXPECT_EQ(credentials.Read("k"), std::nullopt);
            } else {
                EXPECT_TRUE(preferences.Read().empty());
            }
            // Lifted before the checks, which may need memory themselves for their messages.
            limit.reset();
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
        }
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            aside += entry.path().filename().string().starts_with("store.json.damaged-") ? 1 : 0;
        EXPECT_EQ(aside, 1);
        // The store starts afresh in its place.
        if (c.store == Store::Credentials) {
            EXPECT_TRUE(credentials.Write("k", "v"));
            EXPECT_EQ(credentials.Read("k"), "v");
        } else {
            EXPECT_TRUE(preferences.Write({{"k", 1}}));
            EXPECT_EQ(preferences.Read().size(), 1u);
        }
    }
}

// With 2000 draws from 36 values, the chance that an even source misses one is about 36 *
// (35/36)^2000, far below one in 10^20, so the coverage check does not fail by bad luck. No number
// lies below 0, so that bound gives none.
TEST(SecureRandomTest, DrawsStayBelowTheBoundAndCoverIt) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        auto v = platform::SecureRandom::Below(36);
        ASSERT_TRUE(v.has_value());
        ASSERT_LT(*v, 36u);
        seen.insert(*v);
    }
    EXPECT_EQ(seen.size(), 36u);
    EXPECT_EQ(platform::SecureRandom::Below(0), std::nullopt);
}

TEST(SystemLanguageTest, LocaleNames) {
    using platform::SystemLanguage;
    // The language part must match as a whole: jav_ID begins with ja but is not Japanese. Country
    // and encoding may be missing, as in "en".
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"zh_TW.UTF-8", SystemLanguage::Chinese},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::Other},
        {"C", SystemLanguage::Other},
        {"", SystemLanguage::Other},
        {"jav_ID", SystemLanguage::Other},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(platform::Device::FromLocale(locale), expected) << locale;
    platform::Device::SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(platform::Device::Language(), SystemLanguage::Korean);
    // Clears the language set above, which would otherwise stay in force for later tests in this
    // process.
    platform::Device::SetLanguage(std::nullopt);
}

}  // namespace

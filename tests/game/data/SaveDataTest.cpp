/*
 * Tests how a record travels from memory to an enciphered JSON file and back, mostly by saving
 * with one object and loading with a fresh one so that the result must come from disk. The fixture
 * loads the password and points the documents path at a temporary directory before each test. A
 * load ends as loaded, missing or damaged, and the tests pin what each outcome does to the record
 * in memory. Saving goes through a temporary file next to the target, so the tests also check that
 * it does not stay behind.
 */
#include "game/data/SaveData.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/FileSystem.h"
#include "support/AllocationLimit.h"
#include "support/TemporaryDirectory.h"

namespace save_data_test {

struct Progress {
    int Stones = 0;
    std::string Name = "Dizi";
    std::vector<int> Cleared;
    // Lets a test compare a whole loaded record with the one it saved.
    bool operator==(const Progress&) const = default;
};
RECORD_FIELDS(Progress, Stones, Name, Cleared)

namespace fs = std::filesystem;

class SaveDataTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        Norvik::FileUtil::SetUserDocumentsPath(_docs.Path());
    }
    // The documents path is static state shared by all tests, so it must not keep pointing at this
    // test's directory.
    void TearDown() override { Norvik::FileUtil::SetUserDocumentsPath(""); }

    std::string Docs(const std::string& name) const { return _docs.File(name); }

    TemporaryDirectory _docs;
};

TEST(FileUtil, DocumentsPathFallsBackToThePersistentDataPath) {
    Norvik::FileUtil::SetUserDocumentsPath("");
    EXPECT_EQ(Norvik::FileUtil::GetDocumentsPath(), Norvik::FileUtil::PersistentDataPath());
    EXPECT_EQ(Norvik::FileUtil::PersistentDataPath(), platform::ApplicationPaths::PersistentDataPath());
    Norvik::FileUtil::SetUserDocumentsPath("/somewhere/docs");
    EXPECT_EQ(Norvik::FileUtil::GetDocumentsPath(), "/somewhere/docs");
    Norvik::FileUtil::SetUserDocumentsPath("");
}

TEST_F(SaveDataTest, DefaultPathIsSaveJsonInTheDocumentsDirectory) {
    Norvik::SaveData<Progress> save;
    ASSERT_TRUE(save.Save(Progress{3, "Vuze", {1, 2}}));
    // Path returns the name as it was set, without the .json that the file on disk carries.
    EXPECT_EQ(save.Path(), Docs("Save"));
    EXPECT_TRUE(fs::is_regular_file(Docs("Save.json")));

    Norvik::SaveData<Progress> reader;
    EXPECT_EQ(reader.Load(), Norvik::LoadStatus::Loaded);
    EXPECT_EQ(reader.Data(), (Progress{3, "Vuze", {1, 2}}));
}

TEST_F(SaveDataTest, TheOwnersExtensionNeverReachesTheDisk) {
    Norvik::SaveData<Progress> save;
    save.SetPath(Docs("LocalData.dat"));
    ASSERT_TRUE(save.Save(Progress{1, "a", {}}));
    EXPECT_TRUE(fs::is_regular_file(Docs("LocalData.json")));
    EXPECT_FALSE(fs::exists(Docs("LocalData.dat")));
    EXPECT_FALSE(fs::exists(Docs("LocalData.json.tmp")));
    EXPECT_EQ(save.Load(), Norvik::LoadStatus::Loaded);
    EXPECT_EQ(save.Path(), Docs("LocalData.dat"));
}

TEST_F(SaveDataTest, SavingCreatesMissingDirectoriesAndReplacesTheOldRecord) {
    Norvik::SaveData<Progress> save;
    save.SetPath(Docs("deep/er/Local"));
    // The first record is far longer than the second, so leftover bytes of it would spoil the
    // second load.
    ASSERT_TRUE(save.Save(Progress{1, std::string(5000, 'x'), {1, 2, 3}}));
    ASSERT_TRUE(save.Save(Progress{2, "short", {}}));
    Norvik::SaveData<Progress> reader;
    reader.SetPath(Docs("deep/er/Local"));
    EXPECT_EQ(reader.Load(), Norvik::LoadStatus::Loaded);
    EXPECT_EQ(reader.Data(), (Progress{2, "short", {}}));
}

TEST_F(SaveDataTest, LoadingMakesTheFileTheUsersAloneAndRemovesAStaleTemporary) {
    Norvik::SaveData<Progress> save;
    save.SetPath(Docs("Local"));
    ASSERT_TRUE(save.Save(Progress{3, "kept", {}}));
    // Opens the file to group and others, so the load has something to narrow back to owner read
    // and write.
    fs::permissions(Docs("Local.json"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::others_read);
    std::ofstream(Docs("Local.json.tmp")) << "half a write";
    Norvik::SaveData<Progress> reader;
    reader.SetPath(Docs("Local"));
    EXPECT_EQ(reader.Load(), Norvik::LoadStatus::Loaded);
    EXPECT_EQ(reader.Data(), (Progress{3, "kept", {}}));
    EXPECT_EQ(fs::status(Docs("Local.json")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(Docs("Local.json.tmp")));
}

TEST_F(SaveDataTest, MissingFileGivesNoneAndDamagedFileKeepsTheRecordInMemory) {
    Norvik::SaveData<Progress> save;
    save.SetPath(Docs("Local.json"));
    save.SetData(Progress{7, "kept", {}});
    EXPECT_EQ(save.Load(), Norvik::LoadStatus::Missing);
    // A missing file clears the record in memory, while a damaged one below leaves it alone.
    EXPECT_FALSE(save.Data());
    EXPECT_EQ(save.Path(), Docs("Local.json"));

    // The cases fail at different points: 21 bytes are no whole number of blocks, 32 bytes are,
    // and the enciphered text deciphers well but does not parse.
    const struct {
        const char* name;
        platform::Bytes content;
    } damaged[] = {
        {"empty", {}},
        {"not whole blocks", platform::Bytes(21, 0x11)},
        {"bad padding", platform::Bytes(32, 0x00)},
        {"enciphered non-json", *Encrypt::Enc(platform::AsBytes("not json"))},
        {"plain json", platform::Bytes{'{', '}'}},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::FileSystem::WriteAtomic(Docs("Local.json"), c.content));
        save.SetData(Progress{7, "kept", {}});
        EXPECT_EQ(save.Load(), Norvik::LoadStatus::Damaged);
        EXPECT_EQ(save.Data(), (Progress{7, "kept", {}}));
    }
}

TEST_F(SaveDataTest, AFileTooBigForTheMemoryLeftIsDamagedNotAnAbort) {
    Norvik::SaveData<Progress> save;
    save.SetPath(Docs("Local.dat"));
    ASSERT_TRUE(save.Save(Progress{1, std::string(2 * 1024 * 1024, 'x'), {}}));
    save.SetData(Progress{7, "kept", {}});
    // Set only after the save, so that just the load runs short: a name of 2 MiB cannot fit into 1
    // MiB. Refused then proves that memory was the cause of the failure.
    testsupport::AllocationLimit limit(1024 * 1024);
    EXPECT_EQ(save.Load(), Norvik::LoadStatus::Damaged);
    EXPECT_TRUE(limit.Refused());
    EXPECT_EQ(save.Data(), (Progress{7, "kept", {}}));
}

TEST_F(SaveDataTest, NothingToSaveIsAFailure) {
    Norvik::SaveData<Progress> save;
    EXPECT_FALSE(save.Save());
    EXPECT_FALSE(fs::exists(Docs("Save.json")));
}

TEST_F(SaveDataTest, ZeroLengthFileDeserializesToNone) {
    std::ofstream(Docs("masterEnc.json")).close();
    EXPECT_FALSE(Norvik::JsonSerializer::DeserializeDec<Progress>(Docs("masterEnc.json")));
}

// A full disk mid-write, made real with a file-size limit: the write of the
// temporary file fails, the save reports it, and the old file still loads.
TEST_F(SaveDataTest, AnInterruptedSaveLeavesThePreviousFileIntact) {
    Norvik::SaveData<Progress> save;
    save.SetPath(Docs("Local"));
    ASSERT_TRUE(save.Save(Progress{1, "before", {4}}));

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
    // into a failed write that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = save.Save(Progress{2, std::string(4096, 'y'), {}});
    // Restored before any expectation runs, because the limit holds for the whole process,
    // including files the test runner writes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists(Docs("Local.json.tmp")));
    Norvik::SaveData<Progress> reader;
    reader.SetPath(Docs("Local"));
    EXPECT_EQ(reader.Load(), Norvik::LoadStatus::Loaded);
    EXPECT_EQ(reader.Data(), (Progress{1, "before", {4}}));
}

}  // namespace save_data_test

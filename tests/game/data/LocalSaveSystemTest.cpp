/*
 * Plays out restarts of the local save component inside one process, with in-memory preference and
 * credential stores and a temporary documents directory. A test launches the component, changes
 * its state, launches again and checks what came back from the save file, the preferences or the
 * credentials. The stores, the documents path and the languages are process-wide, so the fixture
 * installs them before a launch and replaces them afterwards. Some tests damage or block the files
 * between launches to see which state survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemLanguage.h"
#include "platform/object/GameObject.h"
#include "support/KernelTest.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPaths.h"

namespace {

using platform::Preferences;

// Reads in binary so that cipher bytes compare exactly, with no line-end translation. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LocalSaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Headless::Reset();
        // The fixture keeps its own pointers to both stores, so a test can make credential writes
        // fail or look at the saved preferences while the component uses the same objects.
        prefs = std::make_shared<platform::MemoryPreferenceStorage>();
        credentials = std::make_shared<platform::MemoryCredentialStorage>();
        Preferences::Install(prefs);
        platform::CredentialStore::Install(credentials);
        Norvik::FileUtil::SetUserDocumentsPath(dir.Path());
        // Pins the language so that a first start does not depend on the machine running the
        // tests.
        platform::Device::SetLanguage(platform::SystemLanguage::English);
    }
    void TearDown() override {
        platform::Headless::Reset();
        Norvik::FileUtil::SetUserDocumentsPath("");
        // Fresh stores take the place of the fixture's, so keys written by one test cannot be read
        // by the next user of the process-wide stores.
        Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>());
        platform::CredentialStore::Install(std::make_shared<platform::MemoryCredentialStorage>());
        platform::Device::SetLanguage(std::nullopt);
        // A first start changes this static language, so it goes back to Jp, the value a fresh
        // document also holds.
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
    }
    // A launch: the previous process (if any) is gone, unsaved preferences with it.
    LocalSaveSystem* Launch() {
        // A pointer from an earlier launch must not be used after this, which is why the tests
        // assign the result to save again.
        platform::Headless::Reset();
        Preferences::Reload();
        return platform::GameObject::Create("LocalSave")->AddComponent<LocalSaveSystem>();
    }
    std::string SaveFile() const { return dir.File("LocalData.json"); }
    // Deciphers the file anew on each call, so it shows what was written and not what the
    // component holds in memory. The result is empty when the file cannot be read, so assert it
    // before using the arrow.
    std::optional<LocalSaveJsonData> OnDisk() const {
        return Norvik::JsonSerializer::DeserializeDec<LocalSaveJsonData>(SaveFile());
    }

    TemporaryDirectory dir;
    std::shared_ptr<platform::MemoryPreferenceStorage> prefs;
    std::shared_ptr<platform::MemoryCredentialStorage> credentials;
};

// The fresh document reaches the disk before the device language is taken: the file still says Jp
// while the messages already use Kr. The explicit Save is what brings Kr into the file.
TEST_F(LocalSaveSystemTest, FirstStartWritesAFreshDocumentAndTakesTheDeviceLanguage) {
    platform::Device::SetLanguage(platform::SystemLanguage::Korean);
    LocalSaveSystem* save = Launch();
    EXPECT_EQ(save->Notice(), LocalSaveSystem::LoadNotice::FirstStart);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->Language, LanguageJsonData::Language::Jp);
    EXPECT_EQ(MessageTextSystem::Language(), LanguageJsonData::Language::Kr);
    ASSERT_TRUE(save->Save());
    EXPECT_EQ(OnDisk()->Language, LanguageJsonData::Language::Kr);
    EXPECT_EQ(OnDisk()->BringDatabase.WeaponItemId, -1);
    EXPECT_EQ(OnDisk()->SoundData.VolumeBgm, 2);

    // Any language other than the three gives English.
    std::filesystem::remove(SaveFile());
    // With the save file gone there is no stored language to follow, so this launch is a first
    // start again and the device language decides.
    platform::Device::SetLanguage(platform::SystemLanguage::Other);
    Launch();
    EXPECT_EQ(MessageTextSystem::Language(), LanguageJsonData::Language::En);
}

TEST_F(LocalSaveSystemTest, AFailedWriteNeverLosesThePreviousSave) {
    LocalSaveSystem* save = Launch();
    save->Data().PlayerData.StoneR = 11;
    ASSERT_TRUE(save->Save());
    // Holds the raw cipher bytes, so the later comparison notices a rewritten file even if it
    // would decipher to the same values.
    const std::string before = ReadFile(SaveFile());

    // The temporary file cannot be made: the write fails and reports it.
    std::filesystem::create_directory(SaveFile() + ".tmp");
    // The 99 exists in memory only. After the failed writes and the relaunch, StoneR must read 11
    // again.
    save->Data().PlayerData.StoneR = 99;
    EXPECT_FALSE(save->Save());
    // SaveSortType writes the save file as well, so it has to report the same failure.
    EXPECT_FALSE(save->SaveSortType(ItemSortUtil::TabType::Skill, ItemSortUtil::SortType::Strong));
    EXPECT_EQ(ReadFile(SaveFile()), before);
    // Frees the name for the partial file below. This remove deletes a directory only when it is
    // empty and throws otherwise.
    std::filesystem::remove(SaveFile() + ".tmp");

    // A process killed halfway through a write leaves a partial temporary file.
    std::ofstream(SaveFile() + ".tmp", std::ios::binary) << "\x13\x37 half a block";
    // The launch must read the real save file and not be misled by the leftover beside it, so the
    // notice is Loaded and not SetAside.
    save = Launch();
    EXPECT_EQ(save->Notice(), LocalSaveSystem::LoadNotice::Loaded);
    EXPECT_EQ(save->Data().PlayerData.StoneR, 11);
}

TEST_F(LocalSaveSystemTest, ADamagedSaveIsSetAsideAndTheGameStartsAfresh) {
    // The count constructor is needed for the zero bytes, since a plain literal would end at its
    // first one. The last entry is an empty file, which counts as damaged and not as a first
    // start.
    const std::string damaged[] = {"not enciphered at all", std::string(32, '\0'), ""};
    for (const std::string& bytes : damaged) {
        // Clears the file set aside in the previous round along with the fresh save, so each round
        // begins with the damaged file alone.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove(entry);
        std::ofstream(SaveFile(), std::ios::binary) << bytes;
        // Created anew in each round, so the single expected error belongs to this launch.
        testsupport::LogCapture log;
        LocalSaveSystem* save = Launch();
        EXPECT_EQ(save->Notice(), LocalSaveSystem::LoadNotice::SetAside);
        ASSERT_FALSE(save->SetAsidePath().empty());
        // The damaged bytes are kept unchanged under the new name, so nothing of the player's file
        // is lost.
        EXPECT_EQ(ReadFile(save->SetAsidePath()), bytes);
        EXPECT_NE(save->SetAsidePath().find("LocalData.json.damaged-"), std::string::npos);
        EXPECT_EQ(log.errors.size(), 1u);
        // A fresh document took its place, on disk too.
        ASSERT_TRUE(OnDisk());
        EXPECT_EQ(save->Data().PlayerData.StoneR, 0);
        EXPECT_TRUE(save->Save());
    }
}

TEST_F(LocalSaveSystemTest, TheSaveReadsBackAfterARestart) {
    LocalSaveSystem* save = Launch();
    save->Data().ItemPhotoSettingDatabase.AddItemPhotoSetting(3, "Sword", "a.png");
    // The same id and name again replaces the photo instead of adding an entry: the size stays 1
    // and the lookup gives b.png.
    save->Data().ItemPhotoSettingDatabase.AddItemPhotoSetting(3, "Sword", "b.png");
    // Writes the whole document, not just the sort type, so the photo setting above survives the
    // restart without a Save call of its own.
    ASSERT_TRUE(save->SaveSortType(ItemSortUtil::TabType::Skill, ItemSortUtil::SortType::Strong));
    save = Launch();
    EXPECT_EQ(save->Data().SortTypeSkill, ItemSortUtil::SortType::Strong);
    ASSERT_EQ(save->Data().ItemPhotoSettingDatabase.ItemPhotoSettingData.size(), 1u);
    EXPECT_EQ(save->Data().ItemPhotoSettingDatabase.FindItemPhotoName(3, "Sword"), "b.png");
    // Names match by exact case, and a miss gives an empty optional.
    EXPECT_EQ(save->Data().ItemPhotoSettingDatabase.FindItemPhotoName(3, "sword"), std::nullopt);

    save->LoginId = 8;
    save->Name = "Vuze";
    // Clear has to reach beyond the document: after the restart the login id and name are back at
    // their defaults too, next to an empty photo list and the Get sort order.
    ASSERT_TRUE(save->Clear());
    save = Launch();
    EXPECT_EQ(save->LoginId, -1);
    EXPECT_EQ(save->Name, "Dizi");
    EXPECT_TRUE(save->Data().ItemPhotoSettingDatabase.ItemPhotoSettingData.empty());
    EXPECT_EQ(save->Data().SortTypeSkill, ItemSortUtil::SortType::Get);
}

TEST_F(LocalSaveSystemTest, ProgressFlagsReadAsTrueAboveZero) {
    const std::pair<int, bool> cases[] = {{5, true}, {1, true}, {0, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        Preferences::SetInt(LocalSaveSystem::_firstTag, stored);
        Preferences::SetInt(LocalSaveSystem::_firstClearTag, stored);
        // Launch reloads the preferences and drops unsaved values, so without this Save the
        // component would not see the stored number.
        ASSERT_TRUE(Preferences::Save());
        LocalSaveSystem* save = Launch();
        EXPECT_EQ(save->First, expected) << stored;
        EXPECT_EQ(save->FirstClear, expected) << stored;
    }
}

// The expected shape is four groups of three characters joined by hyphens, as in abc-def-ghi-jkl:
// 12 characters and 3 hyphens make 15, with the hyphens at indexes 3, 7 and 11.
TEST_F(LocalSaveSystemTest, APasswordIsMadeFromTheSecureSourceAndKeptAsACredential) {
    LocalSaveSystem* save = Launch();
    EXPECT_FALSE(save->IsCreatedPassword());
    auto first = save->CreatePassword();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 15u);
    for (std::size_t i = 0; i < first->size(); ++i) {
        const char c = (*first)[i];
        if (i == 3 || i == 7 || i == 11)
            EXPECT_EQ(c, '-');
        else
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << *first;
    }
    EXPECT_NE(save->CreatePassword(), first);
    EXPECT_FALSE(Preferences::HasKey(LocalSaveSystem::_loginPasswordTag));
    // Copied out before the relaunch, because the component that holds it is replaced.
    const std::string kept = save->LoginPassword;
    save = Launch();
    EXPECT_EQ(save->LoginPassword, kept);
    EXPECT_TRUE(save->IsCreatedPassword());
}

// The move must write the credential first and remove the preference second. If the credential
// write fails, the preference is the sole stored copy, so it has to stay and still supply the
// password.
TEST_F(LocalSaveSystemTest, ALegacyPasswordPreferenceMovesOnlyOnceTheCredentialIsKept) {
    Preferences::SetString(LocalSaveSystem::_loginPasswordTag, "abc-def-ghi-jkl");
    ASSERT_TRUE(Preferences::Save());

    credentials->SetFailWrites(true);
    LocalSaveSystem* save = Launch();
    EXPECT_EQ(save->LoginPassword, "abc-def-ghi-jkl");
    EXPECT_TRUE(prefs->Saved().contains(LocalSaveSystem::_loginPasswordTag));

    credentials->SetFailWrites(false);
    save = Launch();
    EXPECT_EQ(save->LoginPassword, "abc-def-ghi-jkl");
    // Looks at the saved preferences and not the live ones, so the removal itself must have been
    // saved.
    EXPECT_FALSE(prefs->Saved().contains(LocalSaveSystem::_loginPasswordTag));
    EXPECT_EQ(platform::CredentialStore::Read(LocalSaveSystem::_loginPasswordTag), "abc-def-ghi-jkl");
}

}  // namespace

namespace {

// Every document of the JSON test suite, enciphered as a save file: each one
// either reads or is set aside, and the game always starts.
TEST_F(LocalSaveSystemTest, AnyEncipheredDocumentReadsOrIsSetAside) {
    const std::filesystem::path suite = testsupport::TestDataDirectory() / "JSONTestSuite/test_parsing";
    ASSERT_TRUE(std::filesystem::is_directory(suite));
    // Enc needs the pass phrase, and this test enciphers before its first launch.
    ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        const std::string plain = ReadFile(entry.path().string());
        auto cipher = Encrypt::Enc(platform::AsBytes(plain));
        ASSERT_TRUE(cipher);
        for (const auto& old : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(old);
        std::ofstream(SaveFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(cipher->data()),
                   static_cast<std::streamsize>(cipher->size()));
        testsupport::LogCapture quiet;
        LocalSaveSystem* save = Launch();
        // Either outcome passes, since the suite mixes valid and invalid JSON. FirstStart would
        // fail, as it would mean the file was not noticed.
        EXPECT_TRUE(save->Notice() == LocalSaveSystem::LoadNotice::Loaded ||
                    save->Notice() == LocalSaveSystem::LoadNotice::SetAside)
            << entry.path().filename();
        ++files;
    }
    // Keeps the test from passing on an empty directory, where the loop would check nothing.
    EXPECT_GT(files, 0);
}

}  // namespace

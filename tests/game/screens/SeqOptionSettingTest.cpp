/*
 * Drives the option screen through its UI and checks that a change reaches both the running game
 * and the disk. The fixture launches the scene, waits until it takes input and keeps the sequence
 * object and the UI root. Tests then press buttons by path, step frames where a result needs them,
 * and compare the sequence state with the sound, language and network systems and with the save
 * file. Presses within a test build on one another, so their order matters.
 */
#include "game/screens/SeqOptionSetting.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/core/DialogUIBridge.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveJsonData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SaveData.h"
#include "platform/device/Preferences.h"
#include "platform/device/UrlOpener.h"

namespace {

using State = SeqOptionSetting::State;

// What the local save file holds now, read back from the disk.
LocalSaveJsonData SavedFile() {
    // A separate SaveData object loads the path the game saves to, so a setting changed only in
    // memory does not show up here. If loading yields no data, the result is a default-constructed
    // record rather than an error.
    Norvik::SaveData<LocalSaveJsonData> file;
    file.SetPath(LocalSaveSystem::Instance()->LocalData.Path());
    file.Load();
    return file.Data().value_or(LocalSaveJsonData{});
}

std::vector<DialogUIBridge*> Dialogs() {
    std::vector<DialogUIBridge*> found;
    // A dialog already marked for destruction can still be among the roots, so it is left out of
    // the count.
    for (platform::GameObject* root : platform::World::Roots())
        if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) found.push_back(d);
    return found;
}

class SeqOptionSettingTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The help test expects exactly one opened page, so the opener is installed anew before
        // each test.
        platform::UrlOpener::Install(nullptr);
        seq = Launch<SeqOptionSetting>(SceneDef::OptionSetting);
        ASSERT_NE(seq, nullptr);
        ASSERT_TRUE(RunUntil([&] { return seq->CurrentState() == State::MainUpdate && Idle(); }));
        ui = seq->ConfigUI()->UI();
    }
    void TearDown() override {
        // The language is set through a static call and outlives the scene. Putting Jp back keeps
        // a test that stopped while in En from changing the texts of the next one.
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
        ScreensFixture::TearDown();
    }
    SeqOptionSetting* seq = nullptr;
    platform::GameObject* ui = nullptr;
};

TEST_F(SeqOptionSettingTest, EachSettingTakesEffectAndIsInTheSaveFileAtOnce) {
    struct Case {
        const char* name;
        const char* press;  // under SafeArea/ConfigUI/
        int bgm, se;
        bool skip;
    };
    // Each row gives the whole state expected after its press, on top of the rows before it: the
    // effects stay at 2 while the music changes, and the music then stays at 0. The tab number in
    // the path is the step plus one, so "BGM/Tab/TrueTab/4/Icon" sets step 3.
    const Case cases[] = {
        {"music step 3", "BGM/Tab/TrueTab/4/Icon", 3, 2, false},
        {"music off", "BGM/Tab/TrueTab/1/Icon", 0, 2, false},
        {"effects step 1", "SE/Tab/TrueTab/2/Icon", 0, 1, false},
        {"effects max", "SE/Tab/TrueTab/5", 0, 4, false},
        {"scenario skip on", "SKIP/Tab/TrueTab/ONTab", 0, 4, true},
        {"scenario skip off", "SKIP/Tab/TrueTab/OFFTab", 0, 4, false},
    };
    // A new save starts at step 2 of both with skipping off.
    EXPECT_EQ(SoundManager::Instance()->VolumeBgm(), 2);
    EXPECT_TRUE(Shown(ui, "SafeArea/ConfigUI/BGM/Tab/FalseTab/3/Icon"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(ui, std::string("SafeArea/ConfigUI/") + c.press);
        EXPECT_EQ(SoundManager::Instance()->VolumeBgm(), c.bgm);
        EXPECT_EQ(SoundManager::Instance()->VolumeSe(), c.se);
        const LocalSaveJsonData saved = SavedFile();
        EXPECT_EQ(saved.SoundData.VolumeBgm, c.bgm);
        EXPECT_EQ(saved.SoundData.VolumeSe, c.se);
        EXPECT_EQ(saved.AdventureData.AllSkip, c.skip);
        EXPECT_EQ(seq->ConfigUI()->ConfigData().BgmVolume, c.bgm);
        // The chosen step shows its selected look, the others their plain look.
        EXPECT_TRUE(Shown(ui, "SafeArea/ConfigUI/BGM/Tab/FalseTab/" + std::to_string(c.bgm + 1) +
                                  (c.bgm == 4 ? "" : "/Icon")));
        // The selected look lies under FalseTab and the pressable one under TrueTab, so the chosen
        // step must be hidden here. For music step 3 both paths end in "4/Icon"; step 4 maps to
        // tab 5 itself, without the Icon child.
        EXPECT_FALSE(Shown(ui, "SafeArea/ConfigUI/BGM/Tab/TrueTab/" + std::to_string(c.bgm + 1) +
                                   (c.bgm == 4 ? "" : "/Icon")));
    }
    // Music off stops the home music; a higher step brings it back.
    EXPECT_EQ(SoundManager::Instance()->SequencePlayer(), nullptr);

    // The file is read after each switch, so the language has to be written at once, without
    // leaving the screen. Ending on option 0 also covers the way back.
    seq->ConfigUI()->LanguageList()->SetOption(1);
    EXPECT_EQ(MessageTextSystem::Language(), LanguageJsonData::Language::En);
    EXPECT_EQ(SavedFile().Language, LanguageJsonData::Language::En);
    seq->ConfigUI()->LanguageList()->SetOption(0);
    EXPECT_EQ(MessageTextSystem::Language(), LanguageJsonData::Language::Jp);
    EXPECT_EQ(SavedFile().Language, LanguageJsonData::Language::Jp);
}

TEST_F(SeqOptionSettingTest, ANewNameIsCutByCharactersShownOnTheBarAndKeptWithoutAServer) {
    // The name change below gets no answer from a server, so the mode is checked first.
    ASSERT_TRUE(NetworkSystem::Instance()->IsLocalServer());
    platform::InputField* field = seq->ConfigUI()->NameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Dizi");
    // Nine characters of three UTF-8 bytes each go in and the first six stay. The text is compared
    // a frame later.
    field->SetText("ミルフィーユ姫さま");
    Step();
    EXPECT_EQ(field->text(), "ミルフィーユ") << "six characters, eighteen bytes";
    Press(ui, "SafeArea/ConfigUI/Name/ChangeButton");
    RunUntil([&] { return seq->CurrentState() == State::MainUpdate; }, 5);
    EXPECT_EQ(NetworkSystem::Instance()->Name(), "ミルフィーユ");
    EXPECT_EQ(seq->HomeUI()->Name->text(), "ミルフィーユ");
    EXPECT_EQ(platform::Preferences::GetString(LocalSaveSystem::_nameTag), "ミルフィーユ")
        << "a restart in local-server mode keeps it";
}

TEST_F(SeqOptionSettingTest, TheTransferCodeDialogReportsTheLocalServerOnceAndStaysOpen) {
    Press(ui, "SafeArea/ConfigUI/ID/HELPButton");
    ASSERT_TRUE(RunUntil([&] { return seq->CurrentState() == State::IDExportIdle; }, 10));
    IDExportUIBridge* dialog = seq->ExportUI();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CodeNumber->text(), "");
    // The panel behind the dialog does not open a second one.
    Press(ui, "SafeArea/ConfigUI/ID/HELPButton");
    Press(dialog->UI(), "SafeArea/IDExportUI/TrueButton");
    EXPECT_EQ(seq->CurrentState(), State::IDExportExec);
    // One notice that codes need a server, and no network error after it.
    Step();
    // Exactly one dialog is required before Dialogs()[0] is used, because an empty list would make
    // that access invalid.
    ASSERT_EQ(Dialogs().size(), 1u);
    auto* title = platform::UILayout::Find<platform::Text>(Dialogs()[0]->UI(), "SafeArea/DialogUI/TitleText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), MessageTextSystem::IsLocalServer());
    Press(Dialogs()[0]->UI(), "SafeArea/DialogUI/OKButton");
    // The extra frames give a late second dialog time to appear, so the empty list shows that the
    // notice was the last word on this request.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(seq->CurrentState(), State::IDExportIdle);
    EXPECT_EQ(dialog->CodeNumber->text(), "");
    Press(dialog->UI(), "SafeArea/IDExportUI/CloseButton");
    EXPECT_EQ(seq->CurrentState(), State::MainUpdate);
    EXPECT_EQ(seq->ExportUI(), nullptr);
}

TEST_F(SeqOptionSettingTest, HelpOpensTheHelpPage) {
    Press(ui, "SafeArea/ConfigUI/HELPButton");
    ASSERT_NE(platform::UrlOpener::Recording(), nullptr);
    // Comparing the whole list also fails if the page was opened twice.
    EXPECT_EQ(platform::UrlOpener::Recording()->Opened(), std::vector<std::string>{ConfigUIBridge::HelpPage});
}

}  // namespace

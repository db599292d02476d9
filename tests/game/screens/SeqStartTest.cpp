/*
 * Drives the title scene through its ways out: a tap that starts the game, the credits, and the
 * takeover of another account. Tests open the title, tap or press buttons, step frames, and
 * compare the sequence state, the open dialogs and the list of requested scenes. The base fixture
 * runs in local-server mode, where a transfer fails. The derived one runs a loopback web service
 * with two accounts, so that a transfer can be refused and then succeed through the same dialog.
 */
#include "game/screens/SeqStart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ScreensFixture.h"
#include "game/core/DialogUIBridge.h"
#include "game/data/Encrypt.h"
#include "game/online/wire/ServerAddress.h"
#include "game/screens/NameInputUIBridge.h"
#include "game/screens/SeqCredit.h"
#include "game/screens/StartUIBridge.h"
#include "tools/webservice/LoopbackService.h"

namespace {

using State = SeqStart::State;

std::vector<DialogUIBridge*> Dialogs() {
    std::vector<DialogUIBridge*> found;
    // Closed dialogs can stay among the roots until their destruction is carried out, so pending
    // ones do not count as open.
    for (platform::GameObject* root : platform::World::Roots())
        if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) found.push_back(d);
    return found;
}

// With no dialog or several, the result is a text such as "<2 dialogs>", which matches no expected
// title. The comparison then fails with the count in its message, and no missing dialog is
// accessed.
std::string DialogTitle() {
    auto dialogs = Dialogs();
    if (dialogs.size() != 1) return "<" + std::to_string(dialogs.size()) + " dialogs>";
    auto* text = platform::UILayout::Find<platform::Text>(dialogs[0]->UI(), "SafeArea/DialogUI/TitleText");
    return text ? text->text() : "<none>";
}

class SeqStartTest : public ScreensFixture {
protected:
    // The first call launches the scene. Once a SequenceManager exists, the title is reached by a
    // scene change instead, so the call waits for that scene and looks the sequence up. The
    // requests are cleared last, which drops those that led here and leaves a test with its own.
    // The function returns a value, so it cannot use the ASSERT macros; callers check for null
    // themselves.
    SeqStart* OpenTitle() {
        SeqStart* seq = nullptr;
        if (!SequenceManager::Exists()) {
            seq = Launch<SeqStart>(SceneDef::Start);
        } else {
            RunUntil([] { return InScene(SceneDef::Start); });
            seq = platform::FindObjectOfType<SeqStart>();
        }
        EXPECT_TRUE(RunUntil([&] { return seq && seq->CurrentState() == State::MainUpdate && Idle(); }));
        Requested().clear();
        return seq;
    }
    // Loads the title again and waits until the old one is gone.
    static void Reload(SeqStart* old) {
        // A Ref turns false when its object is destroyed, while the raw pointer would stay as it
        // is. Without the wait, the lookup in OpenTitle could find the old title, whose state and
        // idle time belong to the case before.
        platform::Ref<SeqStart> previous(old);
        ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Start, true, SequenceManager::Priority::Force));
        ASSERT_TRUE(RunUntil([&] { return !previous; }));
    }
    // A tap on the open title, away from its buttons.
    static void TapBackground() { Tap({540, 1100}); }
    static void PressDialogOk() {
        auto dialogs = Dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        Press(dialogs[0]->UI(), "SafeArea/DialogUI/OKButton");
    }
};

TEST_F(SeqStartTest, TheTitleShowsItsTextsAndATapCountsOnlyAfterATenthOfASecondIdle) {
    struct Case {
        int idleFrames;  // frames of MainUpdate when the tap's release arrives
        bool starts;
    };
    // At 60 frames a second, 5 frames are about 0.083 s and 7 are about 0.117 s, one on each side
    // of the limit. Six would land on 0.1 s itself, where rounding decides.
    for (const Case c : {Case{2, false}, Case{5, false}, Case{7, true}}) {
        SCOPED_TRACE(c.idleFrames);
        SeqStart* seq = OpenTitle();
        ASSERT_NE(seq, nullptr);
        StartUIBridge* ui = seq->StartUI();
        EXPECT_EQ(ui->VerText->text(), "Ver:20240501");
        EXPECT_EQ(ui->BuildText->text(), "Build:3");
        EXPECT_EQ(ui->IDText->text(), "ID:" + NetworkSystem::Instance()->OpenId());
        // The press's own frame counts; the release is handled before that frame's updates.
        const float before = seq->IdleTime();
        // The tap adds the last frame: for the case of 7, six frames pass here and the release
        // finds seven.
        Steps(c.idleFrames - 1);
        TapBackground();
        EXPECT_EQ(seq->CurrentState() == State::GameStart, c.starts) << seq->IdleTime() - before;
        // The next case needs a title that has not been started, and OpenTitle then takes its
        // branch for an existing SequenceManager.
        Reload(seq);
    }
}

TEST_F(SeqStartTest, TheFirstStartAsksForANameAndPlaysThePrologue) {
    SeqStart* seq = OpenTitle();
    ASSERT_NE(seq, nullptr);
    // This flag selects the way out: true leads through name entry to the prologue, false straight
    // home.
    ASSERT_TRUE(LocalSaveSystem::Instance()->First);
    // Ten frames are more than the seven shown above to be enough for a tap to count.
    Steps(10);
    TapBackground();
    ASSERT_EQ(seq->CurrentState(), State::GameStart);
    NameInputUIBridge* name = nullptr;
    // The assignment inside the condition keeps the pointer found. It is still null if the wait
    // runs out, which the next check reports.
    RunUntil([&] { return (name = platform::FindObjectOfType<NameInputUIBridge>()) != nullptr; }, 10);
    ASSERT_NE(name, nullptr);
    // Taps that reach the title meanwhile start nothing more.
    TapBackground();
    // Ten characters go in and the first six remain, the same limit as for a later change of name.
    name->Input()->SetText("ヴィクトリアシリーズ");
    Step();
    EXPECT_EQ(name->Input()->text(), "ヴィクトリア");
    Press(name->UI(), "SafeArea/NameInputUI/TrueButton");
    Step();
    // The whole list is compared, so a second request caused by the extra tap would fail here.
    EXPECT_EQ(Requested(), std::vector<std::string>{"16_Prologue"});
    EXPECT_FALSE(LocalSaveSystem::Instance()->First);
    EXPECT_EQ(LocalSaveSystem::Instance()->Name, "ヴィクトリア");
    EXPECT_EQ(NetworkSystem::Instance()->Name(), "ヴィクトリア");
}

TEST_F(SeqStartTest, ALaterStartGoesHomeAndTheCreditsKeepTheFirstStartFlag) {
    SeqStart* seq = OpenTitle();
    ASSERT_NE(seq, nullptr);
    Press(seq->StartUI()->UI(), "SafeArea/BStartUI/CreditButton");
    EXPECT_EQ(Requested(), std::vector<std::string>{"12_Credit"});
    ASSERT_TRUE(RunUntil([] { return InScene(SceneDef::Credit) && Idle(); }));
    SeqCredit* credit = platform::FindObjectOfType<SeqCredit>();
    ASSERT_TRUE(RunUntil([&] { return credit->CurrentState() == SeqCredit::State::MainUpdate; }));
    Press(credit->CreditUI()->UI(), "CloseButton");
    // The second press falls in the time when the scene is already leaving. The list below must
    // still hold a single "10_Start" after "12_Credit".
    Press(credit->CreditUI()->UI(), "CloseButton");
    EXPECT_EQ(Requested(), (std::vector<std::string>{"12_Credit", "10_Start"}));
    seq = OpenTitle();
    ASSERT_NE(seq, nullptr);
    EXPECT_TRUE(LocalSaveSystem::Instance()->First) << "only a start or a transfer clears it";

    // Set by hand to stand for a player who has started before. The same tap then requests the
    // home scene, and no name dialog comes up.
    LocalSaveSystem::Instance()->First = false;
    Steps(10);
    TapBackground();
    Step();
    EXPECT_EQ(Requested(), std::vector<std::string>{"11_Home"});
    EXPECT_EQ(platform::FindObjectOfType<NameInputUIBridge>(), nullptr);
}

TEST_F(SeqStartTest, ATransferInLocalServerModeFailsAndLeavesTheDialogOpen) {
    SeqStart* seq = OpenTitle();
    ASSERT_NE(seq, nullptr);
    Press(seq->StartUI()->UI(), "SafeArea/BStartUI/ImportButton");
    ASSERT_TRUE(RunUntil([&] { return seq->CurrentState() == State::TransferIdle; }, 10));
    IDImportUIBridge* dialog = seq->ImportUI();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->CodeField);
    dialog->CodeField->SetText("12ab34");
    EXPECT_EQ(dialog->CodeField->text(), "1234") << "digits only";
    // The dialog covers the title: a tap behind it does not start the game.
    TapBackground();
    EXPECT_EQ(seq->CurrentState(), State::TransferIdle);
    Press(dialog->UI(), "SafeArea/IDImportUI/TrueButton");
    // The press itself changes the state; the answer and its dialog follow with the next frame.
    EXPECT_EQ(seq->CurrentState(), State::Transfer);
    Step();
    // Two dialogs come one after the other: the local-server notice, then the general network
    // error once the first is confirmed. The sequence is back in TransferIdle after the second, so
    // both have to be pressed away before the dialog can be used again.
    EXPECT_EQ(DialogTitle(), "Local Server");
    PressDialogOk();
    Step();
    EXPECT_EQ(DialogTitle(), "Network Error");
    PressDialogOk();
    Step();
    EXPECT_EQ(seq->CurrentState(), State::TransferIdle);
    // A failed transfer must keep the flag. If it were cleared, the next start would go home
    // without asking for a name.
    EXPECT_TRUE(LocalSaveSystem::Instance()->First);
    EXPECT_TRUE(Requested().empty());
    Press(dialog->UI(), "SafeArea/IDImportUI/CloseButton");
    EXPECT_EQ(seq->CurrentState(), State::MainUpdate);
    // The state has changed with the press, but the dialog is looked for a frame later, when its
    // object has been removed.
    Step();
    EXPECT_EQ(seq->ImportUI(), nullptr);
    EXPECT_EQ(platform::FindObjectOfType<IDImportUIBridge>(), nullptr);
}

// Against the loopback web service: this device's account 1001 takes over 1002.
class SeqStartWebTest : public SeqStartTest {
protected:
    void SetUp() override {
        SeqStartTest::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        // The service rotates the code on a refusal too, while a refused
        // transfer keeps the old one; lax codes let the player try again.
        service.SetStrictCodes(false);
        ServerAddress::svAddr = service.BaseAddress();
        // The first account matches the login, unique id and code that OpenWebTitle writes on the
        // client side, so these numbers have to be changed in both places. The second carries the
        // transfer code that the successful case enters.
        service.Edit([](loopback::ServiceState& state) {
            loopback::Account mine;
            mine.LoginId = 7;
            mine.UniqueId = 1001;
            mine.NextCode = 50;
            loopback::Account other;
            other.LoginId = 8;
            other.UniqueId = 1002;
            other.NextCode = 9;
            other.TransferId = "123456";
            state.Accounts = {mine, other};
        });
    }
    void TearDown() override {
        service.Stop();
        // The address is static. Left set, it would point later tests at a service that no longer
        // runs.
        ServerAddress::svAddr.clear();
        SeqStartTest::TearDown();
    }
    // Unlike OpenTitle, this launches the scene each time and asks for a title outside
    // local-server mode, which it then checks. It also gives the client its login and account, so
    // that the transfer starts from account 1001.
    SeqStart* OpenWebTitle() {
        SeqStart* seq = Launch<SeqStart>(SceneDef::Start, false);
        EXPECT_TRUE(RunUntil([&] { return seq && seq->CurrentState() == State::MainUpdate && Idle(); }));
        NetworkSystem* network = NetworkSystem::Instance();
        EXPECT_FALSE(network->IsLocalServer());
        LocalSaveSystem::Instance()->LoginId = 7;
        network->AccountData().UniqueId = 1001;
        network->AccountData().NextCode = 50;
        Requested().clear();
        return seq;
    }
    // Frames until the transfer has been answered, at real pace.
    static void WaitForAnswer(SeqStart* seq) {
        // The loop ends when the state leaves Transfer, when a dialog appears, or after 600
        // frames. The answer comes over a real connection and takes real time; the 2 ms pauses
        // give it at least 1.2 s, whereas bare steps could use up the frames before it arrives.
        for (int i = 0; i < 600 && seq->CurrentState() == State::Transfer && Dialogs().empty(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    loopback::LoopbackService service;
};

TEST_F(SeqStartWebTest, AWrongCodeFailsAndTheRightOneTakesTheAccountOverAndRestarts) {
    SeqStart* seq = OpenWebTitle();
    ASSERT_NE(seq, nullptr);
    Press(seq->StartUI()->UI(), "SafeArea/BStartUI/ImportButton");
    ASSERT_TRUE(RunUntil([&] { return seq->CurrentState() == State::TransferIdle; }, 10));
    IDImportUIBridge* dialog = seq->ImportUI();
    ASSERT_NE(dialog, nullptr);

    struct Case {
        const char* code;
        bool success;
    };
    // The order matters, because the cases share one title and one dialog. A refusal returns to
    // TransferIdle and leaves the dialog ready for the next code, while the success sends the game
    // to another scene and so has to come last.
    for (const Case c : {Case{"", false}, Case{"999999", false}, Case{"123456", true}}) {
        SCOPED_TRACE(c.code);
        dialog->CodeField->SetText(c.code);
        Press(dialog->UI(), "SafeArea/IDImportUI/TrueButton");
        WaitForAnswer(seq);
        if (!c.success) {
            EXPECT_EQ(DialogTitle(), "Network Error");
            PressDialogOk();
            Step();
            EXPECT_EQ(seq->CurrentState(), State::TransferIdle);
            EXPECT_EQ(NetworkSystem::Instance()->UniqueId(), 1001);
            EXPECT_TRUE(LocalSaveSystem::Instance()->First);
            continue;
        }
        EXPECT_EQ(DialogTitle(), "Data Transfer");
        // The account has changed while the success dialog is still open; the restart is requested
        // only when OK is pressed.
        EXPECT_EQ(NetworkSystem::Instance()->UniqueId(), 1002);
        EXPECT_FALSE(LocalSaveSystem::Instance()->First) << "the taken-over account skips name entry";
        PressDialogOk();
        EXPECT_EQ(Requested(), std::vector<std::string>{"10_Logo"});
        // The scene is leaving: neither dialog button opens anything more.
        Step();
        Press(dialog->UI(), "SafeArea/IDImportUI/TrueButton");
        Press(dialog->UI(), "SafeArea/IDImportUI/CloseButton");
        Step();
        EXPECT_TRUE(Dialogs().empty());
        // The single request is the restart made by the OK press, so the two late presses added
        // none.
        EXPECT_EQ(Requested().size(), 1u);
    }
}

}  // namespace

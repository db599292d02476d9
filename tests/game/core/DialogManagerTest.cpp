/*
 * Plays the game's dialogs and input locks on a simulated screen, frame by frame, and checks what
 * the player sees, hears and gets back. A test hands a dialog routine to Run, steps until the
 * dialog's object stands among the world's roots, answers it by a tap or a direct onClick, and
 * then reads the callback counters, the sound counts, the input lock and the ended flag. The
 * runner resumes a routine only inside Step, so ended can't change between frames. Screens and
 * dialogs are found by their component, not by a handle from the routine.
 */
#include "game/core/DialogManager.h"

#include <chrono>
#include <thread>

#include "game/online/wire/ServerAddress.h"
#include "game/core/ScreenLockBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "game/data/EquipJsonData.h"
#include "game/data/LocalSaveSystem.h"
#include "game/items/model/EquipItem.h"
#include "game/items/screens/ItemEnhanceDialogUIBridge.h"
#include "game/screens/NameInputUIBridge.h"
#include "platform/object/SceneManager.h"

namespace {

// A point on the darkened background, away from the dialog's frame.
constexpr platform::Vector2 kBackground{20, 20};

// A wrong count is recorded as a non-fatal failure and the first dialog found is still returned.
// With none open the result is null, so callers assert on it before they look anything up.
const platform::GameObject* OnlyDialog() {
    auto dialogs = DialogFixture::Dialogs();
    EXPECT_EQ(dialogs.size(), 1u);
    return dialogs.empty() ? nullptr : dialogs[0]->UI();
}

// Visibility is judged through the whole parent chain, so an element that is active itself but
// sits under a hidden parent counts as not shown. A missing element also gives false.
bool Shown(const platform::GameObject* ui, std::string_view path) {
    platform::GameObject* o = platform::UILayout::FindObject(ui, path);
    return o != nullptr && o->ActiveInHierarchy();
}

std::string TextOf(const platform::GameObject* ui, std::string_view path) {
    auto* text = platform::UILayout::Find<platform::Text>(ui, path);
    return text ? text->text() : std::string("<none>");
}

using DialogManagerTest = DialogFixture;

// Each case opens a fresh dialog and answers it one way. The background case leaves the button
// null and expects the same counts as pressing No, including the cancel sound.
TEST_F(DialogManagerTest, YesNoAnswersAsARoutineAndHoldsTheInputLockWhileOpen) {
    struct Case {
        const char* name;
        bool defaultNo;
        bool pressBackground;
        const char* button;  // when not the background
        int yes, no, okSounds, cancelSounds;
    };
    const Case cases[] = {
        {"Yes", true, false, "SafeArea/DialogUI/TrueButton", 1, 0, 1, 0},
        {"No", true, false, "SafeArea/DialogUI/FalseButton", 0, 1, 0, 1},
        {"background counts as No", true, true, nullptr, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sound player lives as long as its 10 second clip, while a case takes only a few
        // frames, so players from earlier cases are still counted. The checks below therefore
        // compare with the counts taken here.
        const int dialogSounds = Played("Dialog"), ok = Played("Ok"), cancel = Played("Cancel");
        int yes = 0, no = 0;
        // The callbacks hold references to this iteration's counters, so the dialog has to be
        // answered before the iteration ends.
        Run(DialogManager::OpenYesNo({"Title", "Question", c.defaultNo, [&] { ++yes; }, [&] { ++no; }}));
        Step();
        const platform::GameObject* ui = OnlyDialog();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(Played("Dialog"), dialogSounds + 1);
        EXPECT_TRUE(Shown(ui, "SafeArea/DialogUI/TrueButton"));
        EXPECT_TRUE(Shown(ui, "SafeArea/DialogUI/FalseButton"));
        EXPECT_FALSE(Shown(ui, "SafeArea/DialogUI/OKButton"));
        // Idle frames show that the routine really waits for an answer: nothing ends by itself and
        // the lock stays on.
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_TRUE(Locked());
        EXPECT_FALSE(ended);
        if (c.pressBackground)
            Tap(kBackground);
        else
            Press(ui, c.button);
        // A tap is two frames, pointer down and pointer up. The answer, its sound, the end of the
        // routine and the release of the lock must all have happened by the second one, as no
        // further step is made before these checks.
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_EQ(Played("Ok"), ok + c.okSounds);
        EXPECT_EQ(Played("Cancel"), cancel + c.cancelSounds);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(Locked());
        Step();
        EXPECT_TRUE(Dialogs().empty());
    }
}

// Both callbacks raise the same counter, so an answer of either kind would show. The second tap
// makes sure the first didn't merely arm the background.
TEST_F(DialogManagerTest, WithoutDefaultNoTheBackgroundIsIgnored) {
    int answers = 0;
    Run(DialogManager::OpenYesNo({"Title", "Question", false, [&] { ++answers; }, [&] { ++answers; }}));
    Step();
    Tap(kBackground);
    Tap(kBackground);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(DialogManagerTest, OkShowsAtOnceAnswersOnceAndIgnoresTheBackground) {
    int clicks = 0;
    Run(DialogManager::OpenOk({"Title", "Message", [&] { ++clicks; }}));
    Step();
    ASSERT_EQ(Dialogs().size(), 1u);
    // The pointer is kept so that the button can be invoked directly later. That bypasses the
    // pointer input, which lets two presses fall within one frame, something Tap can't do.
    DialogUIBridge* dialog = Dialogs()[0];
    EXPECT_EQ(Played("Dialog"), 1);
    EXPECT_FALSE(Shown(dialog->UI(), "SafeArea/DialogUI/TrueButton"));
    EXPECT_FALSE(Shown(dialog->UI(), "SafeArea/DialogUI/FalseButton"));
    EXPECT_TRUE(Shown(dialog->UI(), "SafeArea/DialogUI/OKButton"));
    Tap(kBackground);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Locked());
    // Two presses before the dialog goes: one answer, one sound.
    dialog->OkBtn()->onClick.Invoke();
    dialog->OkBtn()->onClick.Invoke();
    // The routine resumes here for the first time since the two presses, so it sees them together
    // and must still end just once.
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played("Ok"), 1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Played("Dialog"), 1);
}

// Checks the wording for two languages, and the line spacing and bold styles for all five. A null
// title in a case means that its wording isn't compared.
TEST_F(DialogManagerTest, OkTextsComeFromTheTablesInTheChosenLanguage) {
    using L = LanguageJsonData::Language;
    struct Case {
        L language;
        const char* title;
        const char* message;
        float lineSpacing;
    };
    const Case cases[] = {
        {L::Jp, "通信エラー", "ログイン画面に戻ります", 1.25f},
        {L::En, "Network Error", "Returning to the login screen.", 1.25f},
        {L::Kr, nullptr, nullptr, 1.0f},
        {L::Ch, nullptr, nullptr, 1.0f},
        {L::Ru, nullptr, nullptr, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // The language has to be set before the next line, because the message texts are looked up
        // while the arguments for OpenOk are being built.
        MessageTextSystem::SetLanguage(c.language);
        Run(DialogManager::OpenOk({MessageTextSystem::NetworkError(), MessageTextSystem::ReturnLogin(), [] {}}));
        Step();
        const platform::GameObject* ui = OnlyDialog();
        ASSERT_NE(ui, nullptr);
        if (c.title != nullptr) {
            EXPECT_EQ(TextOf(ui, "SafeArea/DialogUI/TitleText"), c.title);
            EXPECT_EQ(TextOf(ui, "SafeArea/DialogUI/Comment/Text"), c.message);
        }
        auto* body = platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/Comment/Text");
        // Exact comparison is fine for these floats, since 1.0 and 1.25 have exact binary forms.
        EXPECT_EQ(body->lineSpacing, c.lineSpacing);
        EXPECT_EQ(platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/TitleText")->fontStyle,
                  platform::FontStyle::Bold);
        EXPECT_EQ(platform::UILayout::Find<platform::Text>(ui, "SafeArea/DialogUI/OKButton/Text")->fontStyle,
                  platform::FontStyle::Bold);
        Dialogs()[0]->OkBtn()->onClick.Invoke();
        Step();
        EXPECT_TRUE(ended);
    }
}

TEST_F(DialogManagerTest, EachOfTwoOpenDialogsKeepsItsOwnAnswer) {
    int first = 0, second = 0;
    // The fixture has a single runner, so the second routine needs one of its own. Step doesn't
    // know about it, which is why it is updated by hand below.
    Coroutine other;
    Run(DialogManager::OpenOk({"One", "", [&] { ++first; }}));
    other.Start(DialogManager::OpenOk({"Two", "", [&] { ++second; }}));
    Step();
    other.Update();
    ASSERT_EQ(Dialogs().size(), 2u);
    // The order of the world's roots isn't something to rely on here, so the dialog is picked by
    // its title.
    DialogUIBridge* two = Dialogs()[0]->Title()->text() == "Two" ? Dialogs()[0] : Dialogs()[1];
    two->OkBtn()->onClick.Invoke();
    // Only the fixture's runner moves on in this step. The second dialog's callback and its
    // removal are expected even though its own routine hasn't been resumed since the press.
    Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Any answer clears the controller's lock, whether or not another dialog is open.
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Dialogs().size(), 1u);
}

// Returns null until the name screen exists, which lets callers poll for it frame by frame. A
// screen already marked for destruction is passed over.
NameInputUIBridge* NameScreen() {
    for (platform::GameObject* root : platform::World::Roots())
        if (auto* s = root->GetComponent<NameInputUIBridge>(); s && !root->IsDestroyPending()) return s;
    return nullptr;
}

// The limit counts characters, not bytes. The three-character Japanese name takes 9 bytes in UTF-8
// and is kept whole, while "Adventurer" has ten characters and is cut to "Advent". An empty name
// is accepted and stored as it is.
TEST_F(DialogManagerTest, NameEntryStoresAtMostSixCharactersAndSendsTheName) {
    struct Case {
        const char* typed;  // after clearing the default name
        const char* stored;
    };
    const Case cases[] = {
        {"ダンジョンの冒険者", "ダンジョンの"},  // 27 bytes in, 18 bytes kept
        {"Adventurer", "Advent"},
        {"花と剣", "花と剣"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int dialogSounds = Played("Dialog"), ok = Played("Ok");
        Run(DialogManager::NameEntry());
        // The screen may take some frames to appear, so up to five are allowed. If it still isn't
        // there, the assertion below stops the test.
        for (int i = 0; i < 5 && NameScreen() == nullptr; ++i) Step();
        NameInputUIBridge* screen = NameScreen();
        ASSERT_NE(screen, nullptr);
        Step();
        EXPECT_EQ(Played("Dialog"), dialogSounds + 1);
        platform::InputField* input = screen->Input();
        // The field starts with the default name in each case, even though the case before has
        // saved a different one.
        EXPECT_EQ(input->text(), "Dizi");
        input->ActivateInputField();
        // Four backspaces remove the four letters of "Dizi" before the new text is typed. A
        // default of another length would need another number of them.
        input->ProcessTyping(std::string("\b\b\b\b") + c.typed);
        Step();
        EXPECT_EQ(input->text(), c.stored);
        EXPECT_FALSE(ended);
        Press(screen->UI(), "SafeArea/NameInputUI/TrueButton");
        EXPECT_EQ(Played("Ok"), ok + 1);
        // The name must reach both the local save and the network system, in its shortened form,
        // by the end of the press.
        EXPECT_EQ(LocalSaveSystem::Instance()->Name, c.stored);
        EXPECT_EQ(network->Name(), c.stored);
        EXPECT_TRUE(ended);
        // The routine leaves the screen to its caller.
        EXPECT_EQ(NameScreen(), screen);
        // Without this the next case would find the old screen at once and type into it instead of
        // into its own.
        platform::Object::Destroy(screen->gameObject());
        Step();
    }
}

// A service address where nothing answers: web mode, every request fails.
class NameEntryOnlineTest : public DialogFixture {
protected:
    // The address has to be in place before the base SetUp, which creates the network system and
    // runs the first frame.
    void SetUp() override {
        ServerAddress::svAddr = "http://127.0.0.1:9/QuillmereApiServer/";
        DialogFixture::SetUp();
    }
    // The address isn't part of the fixture and would carry over into later tests, so it is
    // cleared once the base has shut down.
    void TearDown() override {
        DialogFixture::TearDown();
        ServerAddress::svAddr.clear();
    }
    bool LocalServer() const override { return false; }
};

// The default name is accepted untouched. It must be in the local save although sending it fails,
// and the routine goes on until the error dialog has been answered.
TEST_F(NameEntryOnlineTest, AFailedSendShowsTheNetworkErrorAndItsOkLoadsTheLogo) {
    Run(DialogManager::NameEntry());
    for (int i = 0; i < 5 && NameScreen() == nullptr; ++i) Step();
    ASSERT_NE(NameScreen(), nullptr);
    Press(NameScreen()->UI(), "SafeArea/NameInputUI/TrueButton");
    EXPECT_EQ(LocalSaveSystem::Instance()->Name, "Dizi");
    // No service is configured: the request fails in its transport, a few frames on.
    for (int i = 0; i < 500 && DialogFixture::Dialogs().empty(); ++i) {
        Step();
        // Frames are simulated and could all pass in very little real time, so the pause gives the
        // request about half a second over 500 rounds. The loop stops as soon as a dialog appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(ended);
    const platform::GameObject* ui = OnlyDialog();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(TextOf(ui, "SafeArea/DialogUI/TitleText"), "通信エラー");
    EXPECT_EQ(TextOf(ui, "SafeArea/DialogUI/Comment/Text"), "ログイン画面に戻ります");
    Press(ui, "SafeArea/DialogUI/OKButton");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(platform::SceneManager::IsLoadPending());
}

TEST_F(DialogManagerTest, EnhancementResultSilencesTheHomeMusicUntilOk) {
    // The clip lasts 60 seconds, or 3600 frames at 60 a second. The test steps through roughly 200
    // at the most, so the music can't run out and be mistaken for muting.
    platform::Resources::Add("Sound/Bgm/Home1", std::make_shared<platform::AudioClip>("Sound/Bgm/Home1", 60.0f));
    SoundManager* sound = SoundManager::Instance();
    sound->Database().Home1 = "Sound/Bgm/Home1";
    sound->PlaySequence();
    for (int i = 0; i < 3; ++i) Step();
    ASSERT_NE(sound->SequencePlayer(), nullptr);
    // The music has to be audible first, or the mute check after the dialog opens would prove
    // nothing.
    ASSERT_FALSE(sound->SequencePlayer()->IsMute());

    // The weapon type leads to the attack label in the status row, and the view name with strength
    // 3 gives the title "剣＋3". The two colours passed below are the values before and after
    // enhancement.
    auto record = std::make_shared<WeaponJsonData>();
    record->Type = ItemJsonData::ItemType::Weapon;
    auto item = std::make_shared<EquipItem>();
    item->SetJsonData(record);
    item->SetViewName("剣");
    item->SetStrong(3);
    item->SetDetail("よく切れる");
    Run(DialogManager::ItemEnhanceDialog(item, ColorRGB(10, 20, 30), ColorRGB(40, 50, 60)));
    Step();
    EXPECT_TRUE(sound->SequencePlayer()->IsMute());
    EXPECT_EQ(sound->SequencePlayer()->Audio()->volume(), 0.0f);
    ItemEnhanceDialogUIBridge* dialog = nullptr;
    for (int i = 0; i < 5 && dialog == nullptr; ++i) {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* d = root->GetComponent<ItemEnhanceDialogUIBridge>()) dialog = d;
        if (dialog == nullptr) Step();
    }
    ASSERT_NE(dialog, nullptr);
    Step();
    EXPECT_EQ(Played("Strong"), 1);
    const platform::GameObject* ui = dialog->UI();
    EXPECT_EQ(TextOf(ui, "SafeArea/ItemEnhanceDialogUI/TitleText"), "剣＋3");
    EXPECT_EQ(TextOf(ui, "SafeArea/ItemEnhanceDialogUI/Status/StatusText"), "攻撃力");
    const std::string before[] = {"10", "20", "30"}, after[] = {"40", "50", "60"};
    for (int i = 0; i < 3; ++i) {
        // Indexing the literal picks one letter, so i = 0 gives "RText", 1 gives "GText" and 2
        // gives "BText".
        const std::string channel = std::string(1, "RGB"[i]) + "Text";
        EXPECT_EQ(TextOf(ui, "SafeArea/ItemEnhanceDialogUI/Status/" + channel), before[i]);
        EXPECT_EQ(TextOf(ui, "SafeArea/ItemEnhanceDialogUI/AfterStatus/" + channel), after[i]);
    }
    EXPECT_EQ(TextOf(ui, "SafeArea/ItemEnhanceDialogUI/Comment/CommentText"), "よく切れる");
    EXPECT_FALSE(Shown(ui, "SafeArea/ItemEnhanceDialogUI/Cost"));
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(sound->SequencePlayer()->IsMute());
    EXPECT_FALSE(ended);
    // The weak reference turns false once the component is destroyed. The raw pointer can't tell,
    // and mustn't be used after the step that removes the dialog.
    platform::Ref<ItemEnhanceDialogUIBridge> ref(dialog);
    Press(ui, "SafeArea/ItemEnhanceDialogUI/OKButton");
    EXPECT_EQ(Played("Ok"), 1);
    EXPECT_TRUE(ended);
    Step();
    EXPECT_FALSE(ref);
    // The music comes back over a short ramp.
    for (int i = 0; i < 180 && sound->SequencePlayer()->IsMute(); ++i) Step();
    EXPECT_FALSE(sound->SequencePlayer()->IsMute());
    EXPECT_GT(sound->SequencePlayer()->Audio()->volume(), 0.0f);
}

}  // namespace

namespace {

// The same point is tapped before, during and after the lock. The first tap proves that the button
// can be reached at all, so the unchanged count under the lock is due to the lock.
TEST_F(DialogManagerTest, TheScreenLockSwallowsTouchesUntilDestroyed) {
    platform::GameObject* canvas = platform::UILayout::CreateUIObject("Screen", nullptr);
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::CanvasScaler>();
    platform::GameObject* under = platform::UILayout::CreateUIObject("Under", canvas);
    dynamic_cast<platform::RectTransform*>(under->transform())->SetSizeDelta({400, 400});
    under->AddComponent<platform::Image>();
    int clicks = 0;
    under->AddComponent<platform::Button>()->onClick.AddListener([&] { ++clicks; });
    const platform::Vector2 centre =
        platform::EventSystem::ScreenCenterOf(*dynamic_cast<platform::RectTransform*>(under->transform()));
    Tap(centre);
    ASSERT_EQ(clicks, 1);

    ScreenLockBridge* lock = nullptr;
    ScreenLockBridge::Instantiate([&](ScreenLockBridge* made) { lock = made; });
    ASSERT_NE(lock, nullptr);  // resident: made inside the call
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    platform::Object::Destroy(lock->gameObject());
    // Destruction is completed by a frame, so the lock must be given one before the next tap can
    // reach the button.
    Step();
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// Input counts as locked when either the game lock or the controller's own lock is set. The four
// cases are the full truth table, and reading the combined state mustn't alter the game lock.
TEST_F(DialogManagerTest, TheInputLockReadsBothLocksAndWritesItsOwn) {
    InputController* input = InputController::Instance();
    struct Case {
        bool gameLock, own, locked;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        DialogManager::SetGameLock(c.gameLock);
        input->SetInputLock(c.own);
        EXPECT_EQ(input->InputLock(), c.locked) << c.gameLock << c.own;
        EXPECT_EQ(DialogManager::GameLock(), c.gameLock);
    }
    // A dialog's answer clears the controller's own lock and leaves the game lock alone.
    DialogManager::SetGameLock(true);
    input->SetInputLock(false);
    Run(DialogManager::OpenOk({"", "", [] {}}));
    Step();
    // The own lock is read by itself here, because the game lock is on and would make the combined
    // InputLock true whatever the dialog did.
    EXPECT_TRUE(input->OwnLock());
    Dialogs()[0]->OkBtn()->onClick.Invoke();
    Step();
    EXPECT_FALSE(input->OwnLock());
    EXPECT_TRUE(DialogManager::GameLock());
}

}  // namespace

namespace {

// A dialog layout that lost its component: nothing on it could answer.
class DialogWithoutComponent : public DialogFixture {
protected:
    // The broken template goes in under the dialog's own prefab path before the system load. It
    // holds a single object with no components, so no DialogUIBridge can be found on it.
    void BeforeSystemLoad() override {
        platform::Resources::Add(DialogUIBridge::PrefabPath,
                                 platform::Template::Parse("Broken", R"({"objects":[{"name":"DialogUI"}]})"));
    }
};

}  // namespace

// With nothing to press, the routine has to answer by itself: an OK dialog reports its OK, and a
// yes/no dialog reports No even though its defaultNo is false. Yes must never be assumed.
TEST_F(DialogWithoutComponent, OkAndYesNoEndInsteadOfWaitingForEver) {
    struct Case {
        bool yesNo;
        int oks, yeses, nos;
    };
    for (const Case c : {Case{false, 1, 0, 0}, Case{true, 0, 0, 1}}) {
        int oks = 0, yeses = 0, nos = 0;
        if (c.yesNo)
            Run(DialogManager::OpenYesNo({"Title", "Message", false, [&] { ++yeses; }, [&] { ++nos; }}));
        else
            Run(DialogManager::OpenOk({"Title", "Message", [&] { ++oks; }}));
        for (int i = 0; i < 5 && !ended; ++i) Step();
        EXPECT_TRUE(ended) << (c.yesNo ? "yes/no" : "ok");
        EXPECT_EQ(oks, c.oks);
        EXPECT_EQ(yeses, c.yeses) << "nothing was agreed to";
        EXPECT_EQ(nos, c.nos);
        // A lock left on here would block input for good, as there is no dialog whose answer could
        // release it.
        EXPECT_FALSE(Locked());
        EXPECT_TRUE(Dialogs().empty());
    }
}

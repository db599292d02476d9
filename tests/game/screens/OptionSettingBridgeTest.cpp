// The older options panel made from its own template: its save writes the
// volumes and the settings to the file, and with the name asks the server;
// its immediate-mode controls edit the running game's name (six characters at
// most), the story skip and the stored language, which "Decide" applies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "game/core/DialogTestSupport.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/SaveData.h"
#include "game/screens/OptionSettingBridge.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/immediate/Gui.h"

namespace {

using OptionSettingBridgeTest = DialogFixture;

// Reads the file back through its own SaveData object, not through LocalSaveSystem's memory, so a
// value that was set but never written cannot pass. A load that yields no data gives a default
// document, and the comparisons then fail instead of touching an empty optional.
LocalSaveJsonData SavedFile() {
    Norvik::SaveData<LocalSaveJsonData> file;
    file.SetPath(LocalSaveSystem::Instance()->LocalData.Path());
    file.Load();
    return file.Data().value_or(LocalSaveJsonData{});
}

TEST_F(OptionSettingBridgeTest, ItIsMadeFromItsTemplateAndItsSaveReachesTheFile) {
    OptionSettingBridge* panel = nullptr;
    OptionSettingBridge::Instantiate([&](OptionSettingBridge* p) { panel = p; });
    // The panel arrives through the callback, perhaps some frames after Instantiate returns, so
    // the test waits five frames at most and then asserts on the pointer.
    for (int i = 0; i < 5 && panel == nullptr; ++i) Step();
    ASSERT_NE(panel, nullptr);

    // The two passes store different values (music volume 3 with the skip on, then 2 with it off),
    // so the second cannot pass on what the first left in the file.
    for (const bool name : {false, true}) {
        SCOPED_TRACE(name ? "with the name" : "settings only");
        SoundManager::Instance()->SetVolumeBgm(name ? 2 : 3);
        SoundManager::Instance()->SetVolumeSe(7);
        LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = !name;
        Run(panel->Save(name));
        for (int i = 0; i < 5 && !ended; ++i) Step();
        EXPECT_TRUE(ended) << "without a server the name needs no answer";
        const LocalSaveJsonData file = SavedFile();
        EXPECT_EQ(file.SoundData.VolumeBgm, name ? 2 : 3);
        EXPECT_EQ(file.SoundData.VolumeSe, 7);
        EXPECT_EQ(file.AdventureData.AllSkip, !name);
    }
}

// Carries the frame's immediate-mode pass to the panel's ViewGUI with a fixed width and height. It
// holds the panel by plain pointer without owning it, so the hook has to go before the panel does.
class PanelHook : public platform::GuiHook {
public:
    PanelHook(OptionSettingBridge* panel, float width, float height) : _panel(panel), _w(width), _h(height) {}
    void OnGui() override { _panel->ViewGUI(_w, _h); }

private:
    OptionSettingBridge* _panel;
    float _w, _h;
};

class OptionSettingGuiTest : public DialogFixture {
protected:
    // The panel has to exist before the hook can point at it, and the closing frame draws the
    // controls once so that a test can find them. If the assertion fails here, GoogleTest skips
    // the test body but still runs TearDown, where resetting an empty hook does nothing.
    void SetUp() override {
        DialogFixture::SetUp();
        OptionSettingBridge::Instantiate([&](OptionSettingBridge* p) { panel = p; });
        for (int i = 0; i < 5 && panel == nullptr; ++i) Step();
        ASSERT_NE(panel, nullptr);
        panel->Initialize([this] { ++decided; });
        hook = std::make_unique<PanelHook>(panel, 160.0f, 60.0f);
        Step();
    }
    void TearDown() override {
        // The hook goes first, while the panel it points at still stands; the base teardown
        // follows.
        hook.reset();
        DialogFixture::TearDown();
    }
    // A frame in which the keyboard gives `text`.
    void Typing(const std::string& text) {
        platform::InputState s;
        // The pointer is put outside the screen with nothing held, so the frame brings text only
        // and no tap.
        s.pointerPosition = {-1, -1};
        s.typedText = text;
        platform::Input::SetState(s);
        platform::Headless::Step(1.0f / 60.0f);
    }
    // A tap at a point of the controls' screen (top-left origin).
    void TapAt(float x, float y) { Tap({x, static_cast<float>(platform::Screen::Height()) - y}); }
    void PressControl(const std::string& label) {
        platform::Gui::Press(label);
        Step();
    }
    // The kind is part of the search because the player's name is drawn twice with the same text,
    // once as a label and once as the text field.
    static const platform::GuiControl* Drawn(std::string_view label, platform::GuiKind kind) {
        return platform::Gui::Find(label, kind);
    }

    OptionSettingBridge* panel = nullptr;
    std::unique_ptr<PanelHook> hook;
    int decided = 0;
};

TEST_F(OptionSettingGuiTest, TypingEditsTheRunningNameAndKeepsSixCharacters) {
    struct Case {
        const char* start;
        const char* typed;
        const char* name;
    };
    // "Quill" and "mere!" would make ten characters, of which "Quillm" stays. The Japanese text
    // has eight characters of three bytes each, so the cut keeps 18 of 24 bytes. The backspace
    // case starts at the full six, where deleting must still work.
    const Case cases[] = {
        {"", "Quill", "Quill"},
        {"Quill", "mere!", "Quillm"},         // the seventh character and after are cut
        {"", "ディジオーラです", "ディジオーラ"},  // by characters, never inside one
        {"ABCDEF", "\b", "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.typed);
        network->SetName(c.start);
        // Controls are looked up by the text they show, so a frame has to draw the new name before
        // the searches below can find it.
        Step();
        ASSERT_NE(Drawn("Name:", platform::GuiKind::Label), nullptr);
        EXPECT_NE(Drawn(c.start, platform::GuiKind::Label), nullptr) << "the name follows the label";
        const platform::GuiControl* field = Drawn(c.start, platform::GuiKind::TextField);
        ASSERT_NE(field, nullptr);
        // Tapping the middle of the field comes before typing, so that the text has a field to go
        // to.
        TapAt(field->rect.x + field->rect.width / 2, field->rect.y + field->rect.height / 2);
        Typing(c.typed);
        EXPECT_EQ(network->Name(), c.name);
        // The name changes while the typing frame is being drawn; one more frame shows it in both
        // the field and the label.
        Step();
        EXPECT_NE(Drawn(c.name, platform::GuiKind::TextField), nullptr);
        EXPECT_NE(Drawn(c.name, platform::GuiKind::Label), nullptr);
    }
}

TEST_F(OptionSettingGuiTest, TheToggleSetsTheSkipAndDecideAppliesTheStoredLanguage) {
    // A reference to the live save data, so the checks below read what the panel has just changed.
    LocalSaveJsonData& data = LocalSaveSystem::Instance()->Data();
    data.AdventureData.AllSkip = false;
    data.Language = LanguageJsonData::Language::Jp;
    Step();
    // The skip starts off, so the first press turns it on and the second turns it off again.
    for (const bool expected : {true, false}) {
        PressControl("AdventureAllSkip");
        EXPECT_EQ(data.AdventureData.AllSkip, expected);
        // Another frame redraws the toggle, so `on` is read from a drawing made after the change.
        Step();
        EXPECT_EQ(Drawn("AdventureAllSkip", platform::GuiKind::Toggle)->on, expected);
    }

    struct Choice {
        const char* button;
        LanguageJsonData::Language language;
    };
    // The second choice starts with English applied by the first, so Japanese is then stored while
    // English is still in use; that separates storing a language from applying it.
    for (const Choice& c : {Choice{"English", LanguageJsonData::Language::En},
                            Choice{"日本語", LanguageJsonData::Language::Jp}}) {
        SCOPED_TRACE(c.button);
        const int before = decided;
        const LanguageJsonData::Language shown = MessageTextSystem::Language();
        PressControl(c.button);
        EXPECT_EQ(data.Language, c.language);
        EXPECT_EQ(MessageTextSystem::Language(), shown) << "only Decide applies it";
        EXPECT_EQ(decided, before);
        // Decide stands at its minimum size: a tap near its right end, past its word, takes it.
        const platform::GuiControl* decide = Drawn("Decide", platform::GuiKind::Button);
        ASSERT_NE(decide, nullptr);
        EXPECT_GE(decide->rect.width, 160.0f);
        EXPECT_GE(decide->rect.height, 60.0f);
        // With the 160 by 60 minimum given to the hook, this point lies inside the button by at
        // least 10 from the right and 5 from the bottom.
        TapAt(decide->rect.x + 150.0f, decide->rect.y + 55.0f);
        EXPECT_EQ(MessageTextSystem::Language(), c.language);
        EXPECT_EQ(decided, before + 1);
    }
}

}  // namespace

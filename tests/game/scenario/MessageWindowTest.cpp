// The message window in the game part (floating log lines that scroll and
// clear) and the backlog with its log window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/BattleLogUIBridge.h"
#include "game/dungeon/engine/rules/TurnSystem.h"
#include "platform/ui/ScrollRect.h"

namespace {

// Follows a game message from AddGameMessage to its two destinations: floating lines in the HUD,
// which scroll and clear as frames pass, and the backlog, which the log window shows. This class
// stands in for the turn counter, so that turn headers can be produced without playing turns. The
// helpers below read line heights from the HUD and run frames in the order the layer expects,
// platform first and then Execute. The later tests cover the input lock around the log window and
// the structure of the built layouts.
class FixedTurns : public TurnSystem {
public:
    void Set(int turns) { UseTurnCount = turns; }
};

class MessageWindowTest : public AdventureFixture {
protected:
    float AnchorY() const { return hud->_locateMessage->LocalPosition().y; }
    // A line's own position is relative to the anchor, and scrolling moves the anchor. Only the
    // sum of both tells where a line appears.
    std::vector<float> LineHeights() const {
        std::vector<float> heights;
        for (platform::GameObject* line : window->LogLines())
            heights.push_back(AnchorY() + dynamic_cast<platform::RectTransform*>(line->transform())->LocalPosition().y);
        return heights;
    }
    bool PanelShown() const { return hud->_messageWindow->gameObject()->ActiveSelf(); }
    // Runs whole frames until the time is covered. The small slack absorbs rounding in the summed
    // frame times, so that 0.5 s at 60 frames a second gives 30 frames and not 31.
    void StepFor(float seconds, float delta = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += delta) {
            platform::Headless::Step(delta);
            system->Execute(param);
        }
    }
};

TEST_F(MessageWindowTest, FourLinesKeepTheNewestThreeScrolledUp) {
    // All four arrive without a frame between them, so the scrolling has to catch up with several
    // lines at once.
    for (const char* text : {"one", "two", "three", "four"}) system->AddGameMessage(true, nullptr, text);
    EXPECT_TRUE(PanelShown());
    StepFor(0.5f);
    // Neighbouring lines are 36 apart, which is the pitch of the list.
    EXPECT_EQ(LineHeights(), (std::vector<float>{54.0f, 18.0f, -18.0f}));
    std::vector<std::string> shown;
    for (platform::GameObject* line : window->LogLines())
        shown.push_back(line->GetComponentInChildren<platform::Text>()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"two", "three", "four"}));
}

TEST_F(MessageWindowTest, EveryScrollStepIsOnePitchWhateverTheFrameTimes) {
    for (const char* text : {"a", "b", "c"}) system->AddGameMessage(true, nullptr, text);
    // Uneven frames, 0.187 s in total, that do not divide the scroll evenly.
    for (float delta : {0.013f, 0.07f, 0.021f, 0.05f, 0.033f}) {
        platform::Headless::Step(delta);
        system->Execute(param);
    }
    // Exact equality: a long frame may neither carry the anchor past the pitch nor leave a
    // remainder, or the error would add up from line to line.
    EXPECT_EQ(AnchorY(), 36.0f);
}

TEST_F(MessageWindowTest, TheLogClearsItself1_3SecondsAfterTheLastChange) {
    system->AddGameMessage(true, nullptr, "hit");
    // Just short of the 1.3 s limit, so the first line must still be there when the second
    // arrives.
    StepFor(1.25f);
    EXPECT_EQ(window->LogLines().size(), 1u);
    system->AddGameMessage(true, nullptr, "again");
    StepFor(1.25f);
    // By now 2.5 s have passed since the first line but only 1.25 s since the second, and both are
    // kept: the wait belongs to the whole log and not to single lines.
    EXPECT_EQ(window->LogLines().size(), 2u) << "a new line starts the wait again";
    EXPECT_TRUE(PanelShown());
    // Brings the quiet time to 1.35 s, past the limit.
    StepFor(0.1f);
    EXPECT_TRUE(window->LogLines().empty());
    EXPECT_FALSE(PanelShown());
    // The anchor goes back to 0 with the clearing, so the next message does not inherit the old
    // scroll offset.
    EXPECT_EQ(AnchorY(), 0.0f);
}

TEST_F(MessageWindowTest, TheBacklogKeepsThirtyEntriesWithTurnHeaders) {
    FixedTurns turns;
    system->AddGameMessage(true, &turns, "start");        // turn 0: no header
    // The placeholder is filled before the text is stored, as the combined log below shows.
    system->AddGameMessage(false, &turns, "quiet {0}", {"x"});  // backlog only
    EXPECT_EQ(window->LogLines().size(), 1u);
    turns.Set(1);
    system->AddGameMessage(true, &turns, "first");
    system->AddGameMessage(true, nullptr, "");  // empty texts never reach the backlog
    // Each entry is preceded by two line breaks. The header is an entry of its own that begins
    // with another one, hence three before "Turn:1".
    EXPECT_EQ(window->GetBacklog().Combine(), "\n\nstart\n\nquiet x\n\n\n Turn:1\n\nfirst");
    // Every turn adds a header and a line: 38 entries on top of the 4 above make 42, so 12 are
    // dropped. Those are the first 4 and the pairs of turns 2 to 5, which leaves the header of
    // turn 6 in front.
    for (int turn = 2; turn <= 20; ++turn) {
        turns.Set(turn);
        system->AddGameMessage(false, &turns, "t" + std::to_string(turn));
    }
    const auto& logs = window->GetBacklog().Logs();
    ASSERT_EQ(logs.size(), 30u);
    EXPECT_EQ(logs.back(), "t20");
    EXPECT_EQ(logs.front(), "\n Turn:6") << "the oldest headers and lines go first";
}

TEST_F(MessageWindowTest, TheLogWindowOpensFromTheHudAndATapClosesIt) {
    // The fixture starts with the input locked. It is opened here so that the lock seen later can
    // only come from the log window.
    input->SetInputLock(false);
    system->AddGameMessage(false, nullptr, "remember me");
    Press(hud->UI(), "BottomUI/ButtonAll/LogButton");
    ASSERT_TRUE(window->IsBacklog());
    BattleLogUIBridge* log = platform::FindObjectOfType<BattleLogUIBridge>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Components.LogText->text(), "\n\nremember me");
    EXPECT_TRUE(input->InputLock());
    // A drag over the window does not close it; a tap does.
    const platform::Vector2 centre = PointAt(log->UI(), "SafeArea/Log");
    // Pressing at the centre and releasing 40 units higher makes this a drag.
    Frame(true, centre);
    Frame(false, centre + platform::Vector2{0, 40});
    EXPECT_TRUE(window->IsBacklog());
    Tap(centre);
    EXPECT_FALSE(window->IsBacklog());
    EXPECT_FALSE(input->InputLock());
}

TEST_F(MessageWindowTest, ClosingTheLogRestoresOnlyTheControllersOwnLock) {
    struct Case {
        bool ownLock;
        bool gameLock;
    };
    // The fixture's own lock and the global game lock are separate, and InputLock reports true
    // while either is set. All four combinations are tried.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        input->SetInputLock(c.ownLock);
        DialogManager::SetGameLock(c.gameLock);
        window->BtnOpenBacklog();
        EXPECT_TRUE(input->InputLock());
        window->BtnCloseBacklog();
        // Closing must not write the combined state back. With own lock false and game lock true,
        // InputLock reads true before the log opens; restoring that value as the own lock would
        // keep the input locked after the game lock is released.
        EXPECT_EQ(input->OwnLock(), c.ownLock) << c.ownLock << c.gameLock;
        EXPECT_EQ(DialogManager::GameLock(), c.gameLock);
        // Once the information bar lets go, nothing is left holding the input.
        DialogManager::SetGameLock(false);
        EXPECT_EQ(input->InputLock(), c.ownLock);
    }
}

// The lines as the layout builds them: at height 0 until placed, the
// template's sideways place kept, no backing plate, the message's colour tags
// kept for the text to draw; order and limit as above.
TEST_F(MessageWindowTest, LinesAreBuiltFromTheirTemplateAndKeepTheirColours) {
    struct Case {
        const char* text;
    };
    const Case cases[] = {{"plain"}, {"<color=#ff4040>12</color> damage"}, {"<color=#40ff40>healed</color>"},
                          {"last"}};
    for (const Case& c : cases) system->AddGameMessage(true, nullptr, c.text);
    // No frame has run since the messages were added, so the lines must be built and limited at
    // once.
    const std::vector<platform::GameObject*> lines = window->LogLines();
    ASSERT_EQ(lines.size(), 3u) << "the fourth line pushes out the first";
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i + 1].text);
        platform::GameObject* line = lines[i];
        auto* text = platform::UILayout::Find<platform::Text>(line, "SafeArea/MessageOne/1Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), cases[i + 1].text);
        EXPECT_TRUE(text->supportRichText);
        EXPECT_NE(text->fontStyle, platform::FontStyle::Bold);
        EXPECT_FALSE(platform::UILayout::FindObject(line, "SafeArea/MessageOne/TextSet1")->ActiveSelf());
        // Only the root of a line may carry its height. An offset left on these inner nodes would
        // be added to it and shift the text.
        for (const char* path : {"SafeArea", "SafeArea/MessageOne"})
            EXPECT_EQ(platform::UILayout::FindRect(line, path)->LocalPosition().y, 0.0f) << path;
        EXPECT_EQ(platform::UILayout::FindRect(line, "SafeArea/MessageOne")->LocalPosition().x, 8.0f);
        // The first line has no predecessor. Own positions can be compared directly here, as all
        // lines share one anchor.
        if (i > 0) {
            EXPECT_EQ(dynamic_cast<platform::RectTransform*>(line->transform())->LocalPosition().y,
                      dynamic_cast<platform::RectTransform*>(lines[i - 1]->transform())->LocalPosition().y - 36.0f)
                << "one pitch below the line before";
        }
    }
}

TEST_F(MessageWindowTest, TheLogWindowIsBuiltOnItsPaths) {
    // The log window is found without being opened first, so it exists from the fixture's setup
    // on.
    BattleLogUIBridge* log = platform::FindObjectOfType<BattleLogUIBridge>();
    ASSERT_NE(log, nullptr);
    BattleLogUIComponents& ui = log->Components;
    platform::GameObject* layout = log->UI();
    // Compares pointers: the component must refer to the very object on that path, not merely to a
    // similar one.
    EXPECT_EQ(ui.Frame.get(), platform::UILayout::FindRect(layout, "SafeArea/Log"));
    EXPECT_EQ(ui.BandText->text(), MessageTextSystem::UI_MsgHistory());
    EXPECT_EQ(ui.Close.get(), platform::UILayout::Find<platform::Button>(layout, "SafeArea/Log/CloseButton"));
    // The scroll view: the viewport under the body, the content under the
    // viewport, and the log text moved into the content.
    ASSERT_NE(ui.ScrollView, nullptr);
    platform::RectTransform* content = ui.ScrollView->Content.get();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->gameObject()->Parent(), ui.ScrollView->Viewport->gameObject());
    EXPECT_EQ(ui.ScrollView->Viewport->gameObject()->Parent()->Name(), "ScrollSet");
    EXPECT_EQ(ui.LogText->gameObject()->Parent(), content->gameObject());
    // The text covers the content, so it must not catch the pointer itself, or it would stand
    // between the player's drag or tap and the view behind it.
    EXPECT_FALSE(ui.LogText->raycastTarget);
    EXPECT_EQ(ui.LogText->alignment, platform::TextAnchor::UpperLeft);
    EXPECT_EQ(ui.LogText->horizontalOverflow, platform::Text::HorizontalWrap::Wrap);
    EXPECT_NE(ui.LogText->fontStyle, platform::FontStyle::Bold);
    EXPECT_TRUE(ui.BandText->fontStyle == platform::FontStyle::Bold);
}

TEST_F(MessageWindowTest, ALongLogMakesTheContentAsTallAsTheTextScrolledToTheTop) {
    BattleLogUIBridge* log = platform::FindObjectOfType<BattleLogUIBridge>();
    ASSERT_NE(log, nullptr);
    BattleLogUIComponents& ui = log->Components;
    std::string text;
    // Enough lines to overflow the viewport, which the first comparison below confirms before the
    // rest is checked.
    for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "\n";
    // Starts at the bottom, so that the final position of 1, the top, can only come from
    // SetLogText.
    ui.ScrollView->SetScrollPosition(0.0f);
    ui.SetLogText(text);
    const float wanted = ui.LogText->PreferredHeight();
    EXPECT_GT(wanted, ui.ScrollView->Viewport->Height());
    EXPECT_FLOAT_EQ(ui.ScrollView->Content->Height(), wanted);
    // The text's own rectangle has to grow together with the content, as both are measured against
    // the preferred height.
    EXPECT_FLOAT_EQ(ui.LogText->rectTransform()->Height(), wanted);
    EXPECT_FLOAT_EQ(ui.ScrollView->ScrollPosition(), 1.0f);
}

}  // namespace

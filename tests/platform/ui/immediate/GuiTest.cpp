// The immediate-mode controls: where they stand, how they are pressed and
// typed into (scripted and by pointer), and which hooks take part in the pass.
#include "platform/ui/immediate/Gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace {

using platform::Gui;
using platform::GuiKind;
using platform::GuiRect;

// Lets a test supply its controls as a lambda. Constructing the hook is enough to take part in the
// pass and destroying it ends that, so a hook must not outlive the variables its lambda captures.
class FunctionHook : public platform::GuiHook {
public:
    explicit FunctionHook(std::function<void()> draw) : _draw(std::move(draw)) {}
    void OnGui() override { _draw(); }
    bool GuiActive() const override { return active; }
    // Read through GuiActive, so a test can silence a living hook between frames.
    bool active = true;

private:
    std::function<void()> _draw;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Headless::Reset();
        platform::Input::Reset();
        platform::Screen::SetSize(720, 1280);
    }
    void TearDown() override {
        platform::Headless::Reset();
        platform::Input::Reset();
        platform::Screen::Reset();
    }
    // One frame with the pointer (top-left screen coordinates) held or not.
    static void Frame(bool held, platform::Vector2 at, std::string typed = {}) {
        platform::InputState s;
        s.pointerHeld = held;
        // The input state counts y from the bottom of the screen while the controls count from the
        // top, so y is flipped: 100 becomes 1180 on this 1280-high screen.
        s.pointerPosition = {at.x, static_cast<float>(platform::Screen::Height()) - at.y};
        s.typedText = std::move(typed);
        platform::Input::SetState(s);
        platform::Headless::Step();
    }
    static platform::Vector2 Centre(const GuiRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // A control that was not drawn fails the test but yields an empty rectangle, so the remaining
    // checks still run. EXPECT is needed because ASSERT cannot be used in a function that returns
    // a value.
    static GuiRect RectOf(std::string_view label, GuiKind kind) {
        const auto* c = Gui::Find(label, kind);
        EXPECT_NE(c, nullptr) << label;
        return c ? c->rect : GuiRect{};
    }
};

TEST_F(GuiTest, ControlsStackInTheirGroupsAtTheDrawingScale) {
    FunctionHook hook([] {
        Gui::Label("Top");                        // 3 letters of 7
        Gui::Button("Wide", 250, 50);             // minimum size wins
        // The row takes one place in the column, and its buttons share the same y. "B" starts at
        // 23 + 4 = 27, one spacing after "A".
        Gui::BeginHorizontal();
        Gui::Button("A");
        Gui::Button("B");
        Gui::EndHorizontal();
        Gui::Space(10);
        {
            // The scale holds until the end of this block. Area and button sizes are doubled on
            // screen, so x 0, y 180, 270 x 200 becomes 0, 360, 540 x 400.
            platform::GuiScale doubled(2.0f);
            Gui::BeginArea({0, 180, 270, 200});
            Gui::Button("Scaled", 250, 50);
            Gui::EndArea();
        }
        // The area does not move the column on. The row ends at 96, and a spacing of 4 plus the
        // space of 10 gives 110.
        Gui::Button("After");  // the root column goes on at the normal scale
    });
    platform::Headless::Step();

    struct Case {
        const char* label;
        GuiKind kind;
        GuiRect rect;
    } cases[] = {
        {"Top", GuiKind::Label, {0, 0, 21, 17}},
        {"Wide", GuiKind::Button, {0, 21, 250, 50}},
        {"A", GuiKind::Button, {0, 75, 23, 21}},
        {"B", GuiKind::Button, {27, 75, 23, 21}},
        {"", GuiKind::Area, {0, 360, 540, 400}},
        {"Scaled", GuiKind::Button, {0, 360, 500, 100}},
        {"After", GuiKind::Button, {0, 110, 51, 21}},
    };
    for (const Case& c : cases) EXPECT_EQ(RectOf(c.label, c.kind), c.rect) << c.label;
    EXPECT_EQ(Gui::Find("Scaled", GuiKind::Button)->scale, 2.0f);
    EXPECT_EQ(Gui::Scale(), 1.0f);
}

TEST_F(GuiTest, AScrollViewFillsItsAreaClipsItsContentAndKeepsItsOffsetInRange) {
    // Starts far past the end on purpose; the pass writes the corrected offset back through the
    // reference.
    platform::Vector2 scroll{0, 500};
    FunctionHook hook([&] {
        Gui::BeginArea({0, 100, 270, 100});
        Gui::Label("Title");
        Gui::BeginScrollView(scroll);
        for (int i = 0; i < 10; ++i) Gui::Button("Row" + std::to_string(i), 0, 21);
        Gui::EndScrollView();
        Gui::EndArea();
    });
    platform::Headless::Step();
    // The view takes what the title leaves of the area.
    EXPECT_EQ(RectOf("", GuiKind::ScrollView), (GuiRect{0, 121, 270, 79}));
    // Ten rows of 25 make 246 units of content (no spacing after the last): 167 can scroll.
    EXPECT_FLOAT_EQ(scroll.y, 167.0f);
    // The second pass draws with the corrected offset from the start. "Row0" then lies at -46,
    // above the view, while "Row9" ends at 179 + 21 = 200, exactly on its lower edge.
    platform::Headless::Step();
    EXPECT_TRUE(Gui::Find("Row0", GuiKind::Button)->clipped);
    EXPECT_FALSE(Gui::Find("Row9", GuiKind::Button)->clipped);
    EXPECT_FLOAT_EQ(Gui::Find("Row9", GuiKind::Button)->rect.y, 121 - 167 + 9 * 25);
}

TEST_F(GuiTest, AButtonIsPressedOnceByLabelOrByAReleaseOverIt) {
    std::vector<std::string> pressed;
    FunctionHook hook([&] {
        for (const char* label : {"One", "Two"})
            if (Gui::Button(label, 100, 40)) pressed.push_back(label);
    });
    platform::Headless::Step();
    // The scripted press waits for the next pass. The second step shows that it is used up and
    // does not fire again.
    Gui::Press("Two");
    platform::Headless::Step();
    platform::Headless::Step();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Two"}));

    pressed.clear();
    const auto one = Centre(RectOf("One", GuiKind::Button));
    const auto two = Centre(RectOf("Two", GuiKind::Button));
    Frame(true, one);
    Frame(false, one);  // press and release over "One"
    Frame(true, one);
    Frame(false, two);  // slid off "One" before letting go: nothing
    Frame(false, two);
    EXPECT_EQ(pressed, (std::vector<std::string>{"One"}));

    Gui::Press("Missing");  // a press of a label not drawn is dropped after one pass
    platform::Headless::Step();
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(GuiTest, ADragInAScrollViewScrollsAndPressesNothing) {
    platform::Vector2 scroll{};
    int presses = 0;
    FunctionHook hook([&] {
        Gui::BeginArea({0, 0, 300, 100});
        Gui::BeginScrollView(scroll);
        for (int i = 0; i < 20; ++i)
            if (Gui::Button("Row" + std::to_string(i), 0, 21)) ++presses;
        Gui::EndScrollView();
        Gui::EndArea();
    });
    platform::Headless::Step();
    const auto at = Centre(RectOf("Row2", GuiKind::Button));
    Frame(true, at);
    // A smaller y means upwards here, and dragging up increases the offset.
    Frame(true, {at.x, at.y - 20});
    Frame(true, {at.x, at.y - 40});
    // The rows moved with the pointer, so "Row2" is again under it at the release. The drag itself
    // must cancel the press. The 40 units are well inside the 396 that can scroll.
    Frame(false, {at.x, at.y - 40});
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(scroll.y, 40.0f);
}

TEST_F(GuiTest, TextFieldsTakeScriptedTextAndTypingWhenFocused) {
    std::string first = "abc", second;
    FunctionHook hook([&] {
        Gui::Label("First");
        // The field returns its new text, which must be stored and passed in again on the next
        // pass or the edit is lost.
        first = Gui::TextField(first);
        Gui::Label("Second");
        second = Gui::TextField(second);
    });
    platform::Headless::Step();
    // A text field is named by the label drawn before it.
    Gui::Type("Second", "731942");
    platform::Headless::Step();
    EXPECT_EQ(first, "abc");
    EXPECT_EQ(second, "731942");

    // Typing goes to the field last pressed; a backspace takes a whole letter.
    const auto at = Centre(RectOf("abc", GuiKind::TextField));
    Frame(true, at);
    // The é is two bytes. The two backspaces remove it and the d, leaving "abc" before the Z;
    // removing single bytes would leave the d behind.
    Frame(false, at, "d\xC3\xA9\b\bZ");
    EXPECT_EQ(first, "abcZ");
    EXPECT_EQ(second, "731942");
    Frame(true, {700, 1200});  // a press elsewhere ends the focus
    Frame(false, {700, 1200}, "x");
    EXPECT_EQ(first, "abcZ");
}

TEST_F(GuiTest, TogglesAndGridsAnswerTheirNewValue) {
    bool on = false;
    int selected = 0;
    FunctionHook hook([&] {
        // Like the text field, the toggle and the grid keep no value for the caller: each returns
        // the new one, and the next pass starts from it.
        on = Gui::Toggle(on, "Skip");
        selected = Gui::SelectionGrid(selected, {"Alpha", "Beta", "Gamma"}, 1);
    });
    platform::Headless::Step();
    Gui::Press("Skip");
    platform::Headless::Step();
    Gui::Press("Gamma");
    platform::Headless::Step();
    // This extra pass would flip the toggle back if the press were still pending, and it draws the
    // grid from the stored selection.
    platform::Headless::Step();
    EXPECT_TRUE(on);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(Gui::Find("Gamma", GuiKind::SelectionGrid)->on);
    EXPECT_FALSE(Gui::Find("Alpha", GuiKind::SelectionGrid)->on);
    // One column: the cells stand one above the other.
    EXPECT_GT(RectOf("Beta", GuiKind::SelectionGrid).y, RectOf("Alpha", GuiKind::SelectionGrid).y);
}

TEST_F(GuiTest, OnlyLiveActiveHooksDrawEachStartingAtTheNormalScale) {
    std::vector<std::string> calls;
    FunctionHook first([&] {
        calls.push_back("first");
        // The second hook's button must still record scale 1, so the scale is reset between hooks,
        // not just between frames.
        Gui::SetScale(2.0f);  // left scaled on purpose
    });
    // Held by pointer so that the test can destroy it between two frames.
    auto second = std::make_unique<FunctionHook>([&] {
        calls.push_back("second");
        Gui::Button("S");
    });
    platform::Headless::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Gui::Find("S", GuiKind::Button)->scale, 1.0f);

    calls.clear();
    // In the first step only the second hook draws; after its destruction the next pass has no
    // hook left, so the list of drawn controls is empty instead of keeping the previous frame's
    // button.
    first.active = false;
    platform::Headless::Step();
    second.reset();
    platform::Headless::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(Gui::Drawn().empty());
}

}  // namespace

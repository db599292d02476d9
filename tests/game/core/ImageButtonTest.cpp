/*
 * Tests the image buttons and the two kinds of tab built from them, using simulated pointer input
 * on a laid-out canvas. Templates supply the rects, images and texts, and the button components
 * are separate objects that attach to them. Component and UI object therefore have different
 * lifetimes, and several tests destroy the component first and then go on pressing. Frame() feeds
 * one pointer state at a time, while Press() stands for a whole click on the element at a path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../platform/ui/UiFixture.h"
#include "game/core/CustomImageButtonComponent.h"
#include "game/core/MultiText.h"
#include "game/core/OnOffTab.h"
#include "game/core/TabComponent.h"
#include "platform/asset/Template.h"

namespace {

using platform::Vector2;

// A labelled button at a layout position: "<name>" with "BG" and "Text".
std::string ButtonJson(const std::string& name, float x) {
    // Both children are anchored to the corners with a size delta of zero, so they fill the
    // button's 160x80 whatever its position. The name goes into the JSON unescaped and must not
    // contain quotes or backslashes.
    return R"({"name":")" + name + R"(","rect":{"anchoredPosition":[)" + std::to_string(x) +
           R"(,0],"sizeDelta":[160,80]},"children":[
             {"name":"BG","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"components":[{"type":"Image"}]},
             {"name":"Text","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"components":[{"type":"Text"}]}]})";
}

class ImageButtonTest : public UiFixture {
protected:
    // Wraps the children in a root under the canvas. Paths in the tests start below that root, as
    // in "Btn/BG".
    platform::GameObject* Build(const std::string& children) {
        auto t = platform::Template::Parse(
            "Test/Buttons", R"({"objects":[{"name":"UI","rect":{},"children":[)" + children + "]}]}");
        EXPECT_TRUE(t);
        return platform::UILayout::Build(t, canvasObject);
    }
    // The caller owns the returned component and can destroy it while the image and text it was
    // given stay on the canvas.
    std::unique_ptr<ImageButtonComponent> Button(platform::GameObject* ui, const std::string& path,
                                                 const std::string& text) {
        return std::make_unique<ImageButtonComponent>(
            platform::UILayout::FindRect(ui, path),
            platform::UILayout::Find<platform::Image>(ui, path + "/BG"),
            platform::UILayout::Find<platform::Text>(ui, path + "/Text"), text);
    }
};

TEST_F(ImageButtonTest, DarkWhilePressedAndClickOnlyOnReleaseOverIt) {
    platform::GameObject* ui = Build(ButtonJson("Btn", 0));
    auto button = Button(ui, "Btn", "Go");
    int clicks = 0;
    button->SetEvent([&] { ++clicks; });
    auto* bg = platform::UILayout::Find<platform::Image>(ui, "Btn/BG");
    const Vector2 on = PointAt(ui, "Btn");
    // 300 up is well outside a button that is 80 high, while the 30 sideways used below stays
    // within its width of 160.
    const Vector2 off = on + Vector2{0, 300};

    // Leaving the button cancels the press for good: coming back before the release does not bring
    // the click back, as the last case shows.
    struct Case {
        const char* what;
        std::vector<Vector2> held;  // pointer positions while held, one per frame
        Vector2 release;
        int clicks;
    } cases[] = {
        {"tap", {on}, on, 1},
        {"held over it", {on, on + Vector2{30, 0}, on}, on, 1},
        {"left it", {on, off}, off, 0},
        {"left and came back", {on, off, on}, on, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        // The first held position is the press itself. The button must already be dark in this
        // frame, before any movement.
        Frame(true, c.held.front());
        EXPECT_TRUE(button->IsDown()) << c.what;
        EXPECT_EQ(bg->color, platform::Color(0.5f, 0.5f, 0.5f, 1)) << c.what;
        // Starts at 1 because the first position has been used for the press.
        for (size_t i = 1; i < c.held.size(); ++i) Frame(true, c.held[i]);
        Frame(false, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(button->IsDown()) << c.what;
        // The normal colour has to return after every release, including those that gave no click.
        EXPECT_EQ(bg->color, platform::Color::White()) << c.what;
    }
}

TEST_F(ImageButtonTest, LabelAndVisibility) {
    platform::GameObject* ui = Build(ButtonJson("Btn", 0));
    auto button = Button(ui, "Btn", "Go");
    platform::Text* label = button->GetLabel();
    EXPECT_EQ(label->text(), "Go");
    EXPECT_TRUE(label->IsBold());
    EXPECT_FALSE(label->raycastTarget);
    // The label is given as a plain Text; the button itself adds the MultiText to it.
    EXPECT_NE(label->GetComponent<MultiText>(), nullptr);

    int clicks = 0;
    button->SetEvent([&] { ++clicks; });
    // While inactive the button must not take the press. The count of 1 after reactivating shows
    // that the event was kept and that the blocked press was not delivered late.
    button->SetActive(false);
    EXPECT_FALSE(button->IsActive());
    Press(ui, "Btn");
    EXPECT_EQ(clicks, 0);
    button->SetActive(true);
    Press(ui, "Btn");
    EXPECT_EQ(clicks, 1);

    // The image-only form needs no label.
    ImageButtonImgComponent img(platform::UILayout::FindRect(ui, "Btn"),
                                platform::UILayout::Find<platform::Image>(ui, "Btn/BG"));
    int imgClicks = 0;
    img.SetEvent([&] { ++imgClicks; });
    Press(ui, "Btn");
    EXPECT_EQ(imgClicks, 1);
    // The first button is still attached to the same rect, so that one press reached both
    // components: 1 + 1 = 2.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ImageButtonTest, HooksOfAGoneButtonDoNothing) {
    platform::GameObject* ui = Build(ButtonJson("Btn", 0));
    int clicks = 0;
    {
        // The scope ends between pointer down and pointer up, so the component is destroyed in the
        // middle of a press.
        auto button = Button(ui, "Btn", "Go");
        button->SetEvent([&] { ++clicks; });
        Frame(true, PointAt(ui, "Btn"));
    }
    // The release, and then a complete click, arrive at UI objects that still exist. Any hook left
    // on them must notice that its component is gone.
    Frame(false, PointAt(ui, "Btn"));
    Press(ui, "Btn");
    EXPECT_EQ(clicks, 0);
}

TEST_F(ImageButtonTest, TabShowsOneButtonAndEitherClicks) {
    // Both buttons lie on the same spot, so a press reaches the right one only if the tab has
    // hidden the other.
    platform::GameObject* ui = Build(ButtonJson("A", 0) + "," + ButtonJson("B", 0));
    // Shared ownership: the test keeps its own references, so both buttons are still there after
    // the tab has been destroyed.
    std::shared_ptr<CustomImageButtonComponent> a = Button(ui, "A", "A");
    std::shared_ptr<CustomImageButtonComponent> b = Button(ui, "B", "B");
    int clicks = 0;
    {
        TabComponent tab(a, b);
        tab.SetEvent([&] { ++clicks; });
        // Enabled shows the first button and hides the second; disabled does the reverse. Both
        // report to the one event set on the tab.
        tab.SetEnable(true);
        EXPECT_TRUE(a->IsActive());
        EXPECT_FALSE(b->IsActive());
        Press(ui, "A");
        tab.SetEnable(false);
        EXPECT_FALSE(a->IsActive());
        EXPECT_TRUE(b->IsActive());
        Press(ui, "B");
        EXPECT_EQ(clicks, 2);
    }
    // The buttons outlive the tab without calling into it.
    Press(ui, "B");
    // B is still active and still takes presses, but the event that counted them went away with
    // the tab.
    EXPECT_EQ(clicks, 2);
}

// Fixture for OnOffTab with four buttons: an ON and an OFF button under both TrueTab and FalseTab.
// The actions are logged as words, so a test can check their order as well as their number.
class OnOffTabTest : public ImageButtonTest {
protected:
    void SetUp() override {
        ImageButtonTest::SetUp();
        // The state buttons of each tab lie on top of each other.
        ui = Build(R"({"name":"Skip","rect":{},"children":[
            {"name":"TrueTab","rect":{},"children":[)" +
                   ButtonJson("ONTab", -100) + "," + ButtonJson("OFFTab", 100) + R"(]},
            {"name":"FalseTab","rect":{},"children":[)" +
                   ButtonJson("ONTab", -100) + "," + ButtonJson("OFFTab", 100) + R"(]}]})");
        // The second argument is put in front of the paths the tab looks up, which is why it ends
        // in a slash.
        tab = std::make_unique<OnOffTab>(ui, "Skip/");
        tab->SetEvents([this] { actions.push_back("on"); }, [this] { actions.push_back("off"); });
    }
    // Lists the buttons whose own active flag is set, in a fixed order with both ON buttons before
    // the OFF ones. Expected lists must use the same order.
    std::vector<std::string> Visible() {
        std::vector<std::string> shown;
        for (const char* p :
             {"Skip/TrueTab/ONTab", "Skip/FalseTab/ONTab", "Skip/TrueTab/OFFTab", "Skip/FalseTab/OFFTab"})
            if (ui->Find(p)->ActiveSelf()) shown.emplace_back(p);
        return shown;
    }

    platform::GameObject* ui = nullptr;
    std::unique_ptr<OnOffTab> tab;
    std::vector<std::string> actions;
};

TEST_F(OnOffTabTest, SelectingShowsTheOtherPairAndRunsTheAction) {
    // The layout contains no label text, so ON and OFF can only have come from the tab.
    EXPECT_EQ(platform::UILayout::Find<platform::Text>(ui, "Skip/TrueTab/ONTab/Text")->text(), "ON");
    EXPECT_EQ(platform::UILayout::Find<platform::Text>(ui, "Skip/FalseTab/OFFTab/Text")->text(), "OFF");

    // With ON selected, the ON side shows its FalseTab button and the OFF side its TrueTab button;
    // selecting OFF swaps both sides. One button per side is visible at any time.
    tab->SetOnOff(true);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Skip/FalseTab/ONTab", "Skip/TrueTab/OFFTab"}));
    // Selecting ON again runs its action again.
    tab->SetOnOff(true);
    EXPECT_EQ(actions, (std::vector<std::string>{"on", "on"}));

    actions.clear();
    Press(ui, "Skip/TrueTab/OFFTab");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Skip/TrueTab/ONTab", "Skip/FalseTab/OFFTab"}));
    Press(ui, "Skip/TrueTab/ONTab");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Skip/FalseTab/ONTab", "Skip/TrueTab/OFFTab"}));
    // A click on the selected state's own button selects it again.
    Press(ui, "Skip/FalseTab/ONTab");
    EXPECT_EQ(actions, (std::vector<std::string>{"off", "on", "on"}));

    tab.reset();
    // This button is still visible from the last selection. With the tab gone, the press must add
    // nothing to the three actions logged before.
    Press(ui, "Skip/TrueTab/OFFTab");
    EXPECT_EQ(actions.size(), 3u);
}

}  // namespace

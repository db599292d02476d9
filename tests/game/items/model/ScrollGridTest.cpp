/*
 * Drives the item grid as a player would: panels are laid out, pressed, dragged and scrolled, and
 * the tests read positions, detail windows and the items reported as used. ScrollGridTest builds
 * the grid from a layout text, Fill adds items and runs frames until their panels have joined, and
 * Tap sends a press and a release through Step. Used items arrive through the callback set in
 * SetUp. A plain test checks the layout arithmetic by itself, and the last one builds a second
 * layout with three tabbed grids.
 */
#include "game/items/model/ScrollContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BagTestWorld.h"
#include "game/items/model/TabControl.h"
#include "game/items/model/TabUI.h"
#include "platform/asset/Template.h"
#include "platform/ui/ScrollRect.h"

namespace {

// A 630 x 200 view over a grid; the view masks what scrolled out of it.
constexpr const char* kGridLayout = R"({"objects":[{"name":"Grid","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},
  "components":[{"type":"Canvas"},{"type":"CanvasScaler"}],
  "children":[{"name":"Scroll","rect":{"sizeDelta":[630,200]},
    "components":[{"type":"ScrollRect","content":"Grid/Scroll/Viewport/Content","viewport":"Grid/Scroll/Viewport"},
                  {"type":"ScrollContent","_content":"Grid/Scroll/Viewport/Content","_parentRect":"Grid/Scroll/Viewport"}],
    "children":[{"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
      "components":[{"type":"Image","color":[0,0,0,1]},{"type":"Mask"}],
      "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[630,0]}}]}]}]}]})";

class ScrollGridTest : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        auto layout = platform::Template::Parse("Grid", kGridLayout);
        ASSERT_TRUE(layout);
        platform::GameObject* root = layout->Instantiate(nullptr);
        grid = platform::UILayout::Find<ScrollContent>(root, "Scroll");
        scroll = platform::UILayout::Find<platform::ScrollRect>(root, "Scroll");
        content = platform::UILayout::FindRect(root, "Scroll/Viewport/Content");
        ASSERT_NE(grid, nullptr);
        // Records the item rather than the panel, so a test can compare it with the ItemData of
        // the panel it tapped.
        grid->Body().SetOnUse([this](ItemPanel*, std::shared_ptr<ItemData> data) { used.push_back(data); });
    }
    // Expects n panels in total, so the grid must be empty beforehand. The ten frames give the
    // panels time to load and join.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) grid->AddItem(Make(i % 2 ? 41 : 1), nullptr);
        Steps(10);
        ASSERT_EQ(static_cast<int>(grid->ItemPanels().size()), n);
    }
    CustomItemPanel* Panel(int i) const { return grid->ItemPanels()[static_cast<size_t>(i)].get(); }
    // Gives the place where the panel is now; ask again after scrolling, since the panel moves
    // with the content.
    static platform::Vector2 ScreenOf(CustomItemPanel* panel) {
        return platform::EventSystem::ScreenCenterOf(*dynamic_cast<platform::RectTransform*>(panel->transform()));
    }
    // Press and release need a frame each, at the same point, so that the grid sees neither a hold
    // nor a drag.
    void Tap(platform::Vector2 at) {
        Step(true, at);
        Step(false, at);
    }

    ScrollContent* grid = nullptr;
    platform::ScrollRect* scroll = nullptr;
    platform::RectTransform* content = nullptr;
    std::vector<std::shared_ptr<ItemData>> used;
};

// Columns, places and content height of the centred grid.
TEST(ScrollGridLayout, ColumnsPlacesAndHeight) {
    struct Case {
        const char* name;
        int count, width;
        float panel;
        int columns;
        ScrollContentBody::Cell last;
        float height;
    };
    // The pitch is the panel plus 10. For eight panels of 70, 630 / 80 gives 7 columns, 560 wide,
    // which leaves 35 on each side and puts the first centre at 35 + 40 = 75. The first row lies
    // at -(10 + 35) = -45 and the second one pitch lower, at -125. The height is two pitches plus
    // half a panel: 160 + 35 = 195.
    const Case cases[] = {
        {"one panel", 1, 630, 70, 7, {75, -45}, 115},
        {"a full row", 7, 630, 70, 7, {555, -45}, 115},
        {"one more starts the second row", 8, 630, 70, 7, {75, -125}, 195},
        {"three rows", 15, 630, 70, 7, {75, -205}, 275},
        {"standard icons", 5, 630, 120, 4, {120, -200}, 320},
        {"a width of exactly one pitch", 2, 80, 70, 1, {40, -125}, 195},
        // Narrower than one pitch: still one column, never a division by none.
        {"narrower than one panel", 3, 50, 70, 1, {25, -205}, 275},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScrollContentBody::Columns(c.width, c.panel), c.columns);
        ScrollContentBody::Cell last = ScrollContentBody::CellAt(c.count - 1, c.width, c.panel, c.panel);
        EXPECT_EQ(last.x, c.last.x);
        EXPECT_EQ(last.y, c.last.y);
        EXPECT_EQ(ScrollContentBody::ContentHeight(c.count, c.width, c.panel, c.panel), c.height);
    }
    // An empty grid has height 0, without the half panel that is added below filled rows.
    EXPECT_EQ(ScrollContentBody::ContentHeight(0, 630, 70, 70), 0.0f);
}

TEST_F(ScrollGridTest, PanelsJoinWhenLoadedAndTheContentKeepsTheirHeight) {
    Fill(8);
    EXPECT_EQ(content->SizeDelta().y, 195.0f);
    EXPECT_EQ(content->SizeDelta().x, 630.0f);
    EXPECT_EQ(Panel(7)->LocalPosition().x, 75.0f);
    EXPECT_EQ(Panel(7)->LocalPosition().y, -125.0f);
    EXPECT_EQ(Panel(6)->LocalPosition().x, 555.0f);
    // By reference: the gap closes.
    CustomItemPanel* second = Panel(1);
    grid->RemoveItem(Panel(0));
    EXPECT_EQ(Panel(0), second);
    EXPECT_EQ(Panel(0)->LocalPosition().x, 75.0f);
    // Seven panels are left, one full row, so the height drops by one pitch from 195.
    EXPECT_EQ(content->SizeDelta().y, 115.0f);
    // By index: the others stay until the next layout.
    grid->RemoveItem(0);
    // The panel that is now first still stands in the second column, 75 + 80 = 155, because
    // removal by index does not lay the grid out again.
    EXPECT_EQ(Panel(0)->LocalPosition().x, 155.0f);
    grid->Body().ClearItemPanel();
    EXPECT_TRUE(grid->ItemPanels().empty());
    // Clearing drops the panels but leaves the content height as it was.
    EXPECT_EQ(content->SizeDelta().y, 115.0f);
    // A narrow grid lays one column.
    grid->SetWidth(50);
    // The grid was just cleared, as Fill needs. One column is wider than the grid, so its centre
    // is (50 - 80) / 2 + 40 = 25.
    Fill(3);
    EXPECT_EQ(Panel(2)->LocalPosition().x, 25.0f);
    EXPECT_EQ(Panel(2)->LocalPosition().y, -205.0f);
    EXPECT_EQ(content->SizeDelta().y, 275.0f);
}

TEST_F(ScrollGridTest, ALongPressOpensTheDetailWindowAndATapUses) {
    Fill(10);
    const platform::Vector2 at = ScreenOf(Panel(0));
    Tap(at);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], Panel(0)->ItemData);
    EXPECT_TRUE(DetailWindows().empty());

    // Held for a third of a second: still a tap when released.
    Step(true, at);
    // Together with the press before it this makes 21 held frames.
    for (int i = 0; i < 20; ++i) Step(true, at);
    EXPECT_TRUE(DetailWindows().empty());
    Step(false, at);
    EXPECT_EQ(used.size(), 2u);

    // Held longer, wobbling by less than 10 units: the detail window, no tap.
    Step(true, at);
    // The pointer swings between (0, 3) and (6, 3) from the press point, which must not turn the
    // hold into a drag.
    for (int i = 0; i < 40; ++i) Step(true, at + platform::Vector2{static_cast<float>(i % 2) * 6.0f, 3.0f});
    Step(false, at);
    Steps(5);
    auto windows = DetailWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->ItemData(), Panel(0)->ItemData);
    EXPECT_EQ(windows[0]->EquipData(), nullptr);  // no run: nothing to compare with
    EXPECT_TRUE(windows[0]->ViewCost());
    // The release that ends a long press is not a tap, so the count stays at 2.
    EXPECT_EQ(used.size(), 2u);
    windows[0]->Close->onClick.Invoke();
    Steps(1);
    EXPECT_TRUE(DetailWindows().empty());

    // With detail windows off for every panel, a long press opens nothing.
    CustomItemPanel::ViewDetail = false;
    Step(true, at);
    for (int i = 0; i < 40; ++i) Step(true, at);
    Step(false, at);
    Steps(5);
    EXPECT_TRUE(DetailWindows().empty());
    // Even with no window to open, a long press is not taken for a tap.
    EXPECT_EQ(used.size(), 2u);
}

TEST_F(ScrollGridTest, ADragScrollsTheGridAndFiresNoTap) {
    Fill(30);  // five rows in a view of two and a half
    const float before = content->AnchoredPosition().y;
    platform::Vector2 at = ScreenOf(Panel(3));
    Step(true, at);
    // Moves 12 units a frame, up to 120. The press lasts 11 frames, fewer than the 21 that the
    // long-press test still counts as a tap, so it is the movement that rules a tap out.
    for (int i = 1; i <= 10; ++i) Step(true, at + platform::Vector2{0, 12.0f * static_cast<float>(i)});
    Step(false, at + platform::Vector2{0, 120});
    Steps(30);
    // Dragging upwards raises the content's y and brings lower rows into view.
    EXPECT_GT(content->AnchoredPosition().y, before);
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(DetailWindows().empty());
}

TEST_F(ScrollGridTest, HiddenAndScrolledOutPanelsTakeNoTaps) {
    // With seven columns, panel 21 starts the fourth row. Its centre lies at -45 - 3 * 80 = -285,
    // below a view 200 high.
    Fill(30);
    // Row 4 lies below the view.
    Tap(ScreenOf(Panel(21)));
    EXPECT_TRUE(used.empty());
    // A hidden panel.
    Panel(1)->SetActive(false);
    Tap(ScreenOf(Panel(1)));
    EXPECT_TRUE(used.empty());
    // Its neighbour still answers.
    Tap(ScreenOf(Panel(2)));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], Panel(2)->ItemData);
    // Scrolled into the view, the lower row answers.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Steps(2);
    // Position 0 is the bottom: the content, 5 * 80 + 35 = 435 high, has moved up by 235, so the
    // panel's centre is now at -50, inside the view. The screen point has to be worked out anew.
    Tap(ScreenOf(Panel(21)));
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[1], Panel(21)->ItemData);
}

TEST_F(ScrollGridTest, ACopiedGridFillsOnTheSecondFrame) {
    Fill(3);
    auto* other = platform::GameObject::Create("Other")->AddComponent<ScrollContent>();
    other->CopyContent(grid);
    Step();
    // Code that copies a grid cannot count on its panels one frame later.
    EXPECT_TRUE(other->ItemPanels().empty());
    Steps(10);
    EXPECT_EQ(other->ItemPanels().size(), 3u);
    other->CopyContent(grid);
    Steps(10);
    // A second copy replaces the panels; adding to them would give six.
    EXPECT_EQ(other->ItemPanels().size(), 3u);
}

// Three tabs, each a grid; the tab buttons stay outside the tabs they light.
std::string TabsLayout() {
    // Each tab and its button are siblings: a button inside its tab would vanish with it when
    // another tab is shown, leaving no way back.
    std::string tabs;
    for (const char* name : {"Equip", "Skill", "Use"}) {
        std::string n = name;
        if (!tabs.empty()) tabs += ",";
        // For Equip this gives a tab at Tabs/Equip, whose TabUI refers to Tabs/EquipButton and
        // whose grid fills Tabs/Equip/Content, followed by the button itself.
        tabs += R"({"name":")" + n + R"(","rect":{},"components":[{"type":"TabUI","_button":"Tabs/)" + n +
                R"(Button","_content":"Tabs/)" + n + R"("},{"type":"ScrollContent","_content":"Tabs/)" + n +
                R"(/Content"}],"children":[{"name":"Content","rect":{}}]},)" + R"({"name":")" + n +
                R"(Button","rect":{},"components":[{"type":"Image"},{"type":"Button"}]})";
    }
    return R"({"objects":[{"name":"Tabs","rect":{},"components":[{"type":"Canvas"},{"type":"TabControl",)"
           R"("_tabEquip":"Tabs/Equip","_tabSkill":"Tabs/Skill","_tabUse":"Tabs/Use"}],"children":[)" +
           tabs + "]}]}";
}

TEST_F(ScrollGridTest, TabsShowOneGridAndLightItsButton) {
    // Registers a clip under the name that Played counts below.
    SoundManager::Instance()->Database().SequenceBtnSe = std::make_shared<platform::AudioClip>("Button", 10.0f);
    auto layout = platform::Template::Parse("Tabs", TabsLayout());
    ASSERT_TRUE(layout);
    platform::GameObject* root = layout->Instantiate(nullptr);
    auto* tabs = root->GetComponent<TabControl>();
    const char* names[] = {"Equip", "Skill", "Use"};
    // Looks at all three tabs, not just the shown one, so a tab left open or a button left lit
    // fails too.
    auto check = [&](int shown) {
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(names[t]);
            EXPECT_EQ(platform::UILayout::FindObject(root, names[t])->ActiveSelf(), t == shown);
            auto* button = platform::UILayout::Find<platform::Button>(root, std::string(names[t]) + "Button");
            const platform::Color lit{1, 1, 1, 1}, dim{0.5f, 0.5f, 0.5f, 1};
            EXPECT_EQ(button->colors.normalColor, t == shown ? lit : dim);
            // Lighting a button must leave its pressed colour at the default.
            EXPECT_EQ(button->colors.pressedColor, platform::ColorBlock{}.pressedColor);
        }
    };
    check(0);  // the equipment tab, silently
    EXPECT_EQ(Played("Button"), 0);
    tabs->SetSkill();
    check(1);
    EXPECT_EQ(Played("Button"), 1);
    tabs->SetUse();
    check(2);
    // The Use tab is showing, yet the hidden Equip and Skill grids take items as well.
    tabs->AddEquip(Make(1));
    tabs->AddSkill(Make(41));
    tabs->AddUse(Make(72));
    tabs->AddUse(Make(74));
    Steps(10);
    EXPECT_EQ(tabs->GetEquipCount(), 1);
    EXPECT_EQ(tabs->GetSkillCount(), 1);
    EXPECT_EQ(tabs->GetUseCount(), 2);
    tabs->RemoveUse(tabs->GetUseContent()->ItemPanels()[0].get());
    // The count drops at once, with no frame run after the removal.
    EXPECT_EQ(tabs->GetUseCount(), 1);
}

}  // namespace

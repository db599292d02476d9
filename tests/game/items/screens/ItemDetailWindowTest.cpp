/*
 * Opens item detail windows and share cards in a simulated screen and checks both what they show
 * and what they give back when they go. A window reaches its caller through a callback, so the
 * tests run frames before they look at it. CustomItemPanel::ViewDetail is the static switch the
 * cases share: it is false while a window or card is up and true once that has gone, by its button
 * or by destruction. The input lock of the direction pad follows a similar rule, except that it
 * returns to the value it had before the window opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenTestWorld.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/items/model/BattleItem.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/screens/ItemDetailUIBridge.h"
#include "game/items/screens/ItemPostUIBridge.h"
#include "game/items/screens/ItemSaleDetailComponent.h"

namespace {

class ItemDetailWindowTest : public ScreenWorld {
protected:
    // Waits at most ten frames for the callback to fill the local, so a window that fails to
    // arrive gives null instead of a hang. Callers assert on the result before using it.
    ItemDetailUIBridge* Open(const std::shared_ptr<ItemData>& item, const std::shared_ptr<ItemData>& equip,
                             bool viewCost) {
        ItemDetailUIBridge* window = nullptr;
        ItemDetailUIBridge::Instantiate(item, equip, viewCost, nullptr, nullptr,
                                        [&](ItemDetailUIBridge* w) { window = w; });
        for (int i = 0; i < 10 && window == nullptr; ++i) Step();
        return window;
    }
    // Asks for activity in the hierarchy, so an object under a switched-off parent counts as
    // hidden. A path that leads nowhere also gives false.
    static bool ShownAt(platform::GameObject* ui, const std::string& path) {
        platform::GameObject* o = platform::UILayout::FindObject(ui, path);
        return o != nullptr && o->ActiveInHierarchy();
    }
};

TEST_F(ItemDetailWindowTest, TwoLongPressesOpenOneWindowAndClosingGivesTheSwitchBack) {
    ItemPanel* first = ItemPanel::Instantiate(hud, nullptr, 70, 70);
    ItemPanel* second = ItemPanel::Instantiate(hud, nullptr, 70, 70);
    first->ItemData = Make(1);
    second->ItemData = Make(2);
    first->OnDown();
    second->OnDown();  // before the first window has arrived
    Steps(3);
    auto windows = DetailWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->ItemData(), first->ItemData);
    EXPECT_FALSE(CustomItemPanel::ViewDetail);
    windows[0]->Close->onClick.Invoke();
    Step();
    // No other window takes the place of the closed one: the second press was dropped, not queued.
    EXPECT_TRUE(DetailWindows().empty());
    EXPECT_TRUE(CustomItemPanel::ViewDetail);

    // A window that goes without being closed (its scene went) gives it back too.
    second->OnDown();
    Steps(3);
    ASSERT_EQ(DetailWindows().size(), 1u);
    // Destroying the object goes round the Close handler, so the switch has to be restored when
    // the window is torn down and not just when its button is clicked.
    platform::Object::Destroy(DetailWindows()[0]->gameObject());
    Step();
    EXPECT_TRUE(CustomItemPanel::ViewDetail);
}

TEST_F(ItemDetailWindowTest, ThePanesShowNameLevelCostAndTheEquippedMark) {
    // The second argument is the level: the sword at 3 is expected to read ＋3. The use item gets
    // level 4 so that its missing suffix comes from its kind and not from a zero level.
    auto sword = Make(1, 3), fire = Make(41, 2), bomb = Make(71, 4);
    struct Case {
        const char* name;
        std::shared_ptr<ItemData> item, equip;
        bool viewCost;
        std::string title;
        bool cost, equipMark, secondPane;
    };
    // The plus sign in these titles is the full-width one, while the detail pane of the item list
    // writes a plain "+". Asking for the cost is not enough to see it: sword and bomb both pass
    // true and still hide it. In the second row item and equip are the same object, which brings
    // up the mark and the second pane together.
    const Case cases[] = {
        {"equipment never shows a cost", sword, nullptr, true, sword->ViewName() + "＋3", false, false, false},
        {"the equipped item beside itself", sword, sword, true, sword->ViewName() + "＋3", false, true, true},
        {"a skill piece with its cost", fire, nullptr, true, fire->ViewName() + "＋2", true, false, false},
        {"a skill piece without", fire, nullptr, false, fire->ViewName() + "＋2", false, false, false},
        {"a use item shows no level", bomb, nullptr, true, bomb->ViewName(), false, false, false},
    };
    const std::string pane = "SafeArea/ItemDetail/ItemDetail/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemDetailUIBridge* window = Open(c.item, c.equip, c.viewCost);
        ASSERT_NE(window, nullptr);
        platform::GameObject* ui = window->UI();
        EXPECT_EQ(TextAt(ui, pane + "NameText"), c.title);
        EXPECT_EQ(ShownAt(ui, pane + "Cost"), c.cost);
        EXPECT_EQ(ShownAt(ui, pane + "Equip"), c.equipMark);
        EXPECT_EQ(ShownAt(ui, "SafeArea/ItemDetail/EquipDetail"), c.secondPane);
        if (c.cost) {
            // Reading the cost from fire rather than from c.item is sound because the one row that
            // expects a cost holds fire.
            EXPECT_EQ(TextAt(ui, pane + "Cost/RText"),
                      std::to_string(std::dynamic_pointer_cast<BattleItem>(fire)->SkillCost().GetR()));
        }
        EXPECT_EQ(window->ItemDetail->Panel()->ItemData, c.item);
        // Each case closes its window and runs a frame, so the next Open does not meet a window
        // that is still up.
        window->Window()->OnClickOk();
        Step();
    }
}

TEST_F(ItemDetailWindowTest, TheDirectionPadStaysAsItWas) {
    auto* pad = platform::GameObject::Create("Pad")->AddComponent<InputController>();
    // Both starting values are needed. From false, the lock must be released after closing; from
    // true, it must stay, which a window that simply unlocked on closing would fail.
    for (bool locked : {false, true}) {
        pad->SetInputLock(locked);
        ItemDetailUIBridge* window = Open(Make(1), nullptr, true);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(pad->InputLock());
        window->Window()->OnClickOk();
        Step();
        EXPECT_EQ(pad->InputLock(), locked);
    }
}

// The magnifier of a use-item panel: one card at a time, long presses off
// while it is up.
TEST_F(ItemDetailWindowTest, TheShareCardOfADetailPanel) {
    // Paths start below the root object, so the prefix "Detail/ItemDetail/" given to the component
    // leads to the inner ItemDetail, and the name text is found at "Detail/ItemDetail/NameText".
    auto layout = platform::Template::Parse("Test/Detail", R"({"objects":[{"name":"UI","rect":{},"children":[
      {"name":"Detail","rect":{},"children":[{"name":"ItemDetail","rect":{},"children":[
        {"name":"Comment","rect":{},"children":[{"name":"TextSet","rect":{},"components":[{"type":"Image"}]},
                                                 {"name":"CommentText","rect":{},"components":[{"type":"Text"}]}]},
        {"name":"NameText","rect":{},"components":[{"type":"Text"}]},
        {"name":"ItemFrame","rect":{},"children":[{"name":"BG","rect":{},"components":[{"type":"Image"}]}]},
        {"name":"GlassButton","rect":{},"components":[{"type":"Image"},{"type":"Button"}]}]}]}]}]})");
    ASSERT_TRUE(layout);
    platform::GameObject* ui = platform::UILayout::Build(layout, hud);
    ItemSaleDetailComponent panel(ui, "Detail/ItemDetail/");
    panel.OnClickGlass();  // nothing shown: nothing opens
    Steps(3);
    EXPECT_EQ(Find<ItemPostUIBridge>(), nullptr);
    auto bomb = Make(71, 4);
    panel.SetItemData(bomb);
    EXPECT_EQ(TextAt(ui, "Detail/ItemDetail/NameText"), bomb->ViewName());
    // Two clicks without a frame between them: the second comes before the first card could have
    // arrived, and must not order another.
    panel.OnClickGlass();
    panel.OnClickGlass();
    Steps(3);
    int cards = 0;
    // Find returns a single object and could not reveal a duplicate, so the roots are counted.
    // Those already waiting for destruction are left out.
    for (platform::GameObject* root : platform::World::Roots())
        if (root->GetComponent<ItemPostUIBridge>() && !root->IsDestroyPending()) ++cards;
    EXPECT_EQ(cards, 1);
    ItemPostUIBridge* card = Find<ItemPostUIBridge>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(CustomItemPanel::ViewDetail);
    EXPECT_EQ(card->ItemName->text(), bomb->ViewName());  // a use item: no level
    EXPECT_TRUE(card->ItemDetailFrame->gameObject()->ActiveSelf());
    EXPECT_FALSE(card->EquipDetailFrame->gameObject()->ActiveSelf());
    card->CloseButton->onClick.Invoke();
    Step();
    EXPECT_EQ(Find<ItemPostUIBridge>(), nullptr);
    EXPECT_TRUE(CustomItemPanel::ViewDetail);
    panel.Reset();
    EXPECT_EQ(TextAt(ui, "Detail/ItemDetail/NameText"), "-");
}

}  // namespace

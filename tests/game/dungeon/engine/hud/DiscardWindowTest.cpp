// The discard window: a tap chooses, a long press does not, confirming
// reports the new and the thrown-away item, cancelling reports nothing else,
// and the window's input wakes on the third frame after an unlock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/engine/hud/BattleDiscardUIBridge.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/dungeon/engine/hud/ItemOverflowWindow.h"
#include "game/items/model/BagContent.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemBag.h"
#include "game/items/model/ItemData.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/scenario/AdventureFixture.h"

namespace {

// Opens the discard window over a bag of eight items with a ninth, found, waiting to get in, and
// plays through the ways out of it. SetUp() wires the window's callbacks to counters and to
// decidedGet and decidedRemove, so the tests read what the window reports as well as what it does
// to the bag. A choice is made by a short tap on a frame and takes effect only on confirming.
// Window state is read through RemoveIndex(), RemovePanel() and the confirm button, which can be
// pressed only once something is chosen.
std::shared_ptr<ItemData> Item(const std::string& name) {
    auto item = std::make_shared<ItemData>();
    item->SetViewName(name);
    return item;
}

class DiscardWindowTest : public AdventureFixture {
protected:
    // The same item objects go into the bag and into the section that the window displays, so a
    // removal can be followed in both. The window arrives through the last callback within two
    // frames. Its content and the found item are set afterwards, and four more frames pass before
    // the eight panels are counted.
    void SetUp() override {
        AdventureFixture::SetUp();
        for (int i = 0; i < 8; ++i) {
            items.push_back(Item("bag" + std::to_string(i)));
            bag.AddItem(items.back());
            section.AddItem(items.back(), nullptr);
        }
        BattleDiscardUIBridge::Instantiate(
            [this](std::shared_ptr<ItemData> got, std::shared_ptr<ItemData> removed) {
                ++decides;
                decidedGet = got;
                decidedRemove = removed;
            },
            [this] { ++cancels; }, [this] { ++locks; }, [this] { ++unlocks; },
            [this](BattleDiscardUIBridge* made) { ui = made; });
        platform::Headless::StepFrames(2);
        ASSERT_NE(ui, nullptr);
        window = ui->Window();
        ASSERT_NE(window, nullptr);
        window->SetViewContent(&bag, &section);
        window->SetGetItem(found);
        platform::Headless::StepFrames(4);
        ASSERT_EQ(window->Content().Count(), 8);
    }
    platform::Vector2 FramePoint(int frame) const {
        return platform::EventSystem::ScreenCenterOf(*ui->Components().ItemFrames[static_cast<size_t>(frame)]->GetLocate());
    }
    platform::Vector2 DropPoint() const {
        return platform::EventSystem::ScreenCenterOf(*ui->Components().DropFrame->GetLocate());
    }
    bool DecideLive() const { return ui->Components().DecideButton->interactable(); }

    // The window is given plain pointers to bag and section. As fixture members they are destroyed
    // only after the fixture's TearDown() has run.
    ItemBag bag;
    BagContent section;
    std::vector<std::shared_ptr<ItemData>> items;
    std::shared_ptr<ItemData> found = Item("found");
    BattleDiscardUIBridge* ui = nullptr;
    ItemOverflowWindow* window = nullptr;
    int decides = 0, cancels = 0, locks = 0, unlocks = 0;
    std::shared_ptr<ItemData> decidedGet, decidedRemove;
};

TEST_F(DiscardWindowTest, OpeningHoldsTheBagAndNothingIsChosenYet) {
    // The lock callback has already run once during SetUp(), and until a frame is tapped the
    // detail area describes the found item.
    EXPECT_EQ(locks, 1);
    EXPECT_FALSE(DecideLive());
    EXPECT_EQ(window->GetItemPanel()->ItemData, found);
    EXPECT_EQ(ui->Components().QuickDetail.Name->text(), "found");
}

TEST_F(DiscardWindowTest, ChoosingTheThirdBagItemAndConfirmingThrowsExactlyItAway) {
    // Frame n shows bag item n, so a tap on frame 2 gives index 2 and the name bag2.
    Tap(FramePoint(2));
    EXPECT_EQ(window->RemoveIndex(), 2);
    EXPECT_TRUE(ui->Components().ItemFrames[2]->IsSelect());
    EXPECT_TRUE(DecideLive());
    EXPECT_EQ(ui->Components().QuickDetail.Name->text(), "bag2");
    // A later choice replaces the earlier one.
    Tap(FramePoint(5));
    EXPECT_EQ(window->RemoveIndex(), 5);
    Tap(FramePoint(2));
    // Choosing 2 again must also clear the mark on 5, or two panels would look chosen.
    EXPECT_FALSE(window->Content().ItemPanels()[5]->Select);

    ui->Components().DecideButton->onClick.Invoke();
    EXPECT_EQ(decides, 1);
    EXPECT_EQ(decidedGet, found);
    EXPECT_EQ(decidedRemove, items[2]);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(cancels, 0);
    // Seven items remain in their old order, and found is not among them. The window takes out the
    // discarded item itself but leaves adding the new one to whoever receives the decision; the
    // callback here only records it.
    std::vector<std::shared_ptr<ItemData>> left = items;
    left.erase(left.begin() + 2);
    EXPECT_EQ(bag.GetAllItems(), left);
    EXPECT_EQ(section.Count(), 7);
    // The reference is taken before the frame runs, as it turns false when the window is
    // destroyed, where the raw pointer would tell nothing.
    platform::Ref<BattleDiscardUIBridge> alive(ui);
    platform::Headless::Step();
    EXPECT_FALSE(alive);
}

TEST_F(DiscardWindowTest, ThrowingTheNewItemAwayLeavesTheBagAlone) {
    Tap(DropPoint());
    // An index of -1 does not mean that nothing is chosen: with the new item picked for discarding
    // it is also -1, but the confirm button is live.
    EXPECT_EQ(window->RemoveIndex(), -1);
    EXPECT_TRUE(DecideLive());
    ui->Components().DecideButton->onClick.Invoke();
    EXPECT_EQ(decides, 1);
    // A null first argument tells the receiver that nothing new is kept. decidedGet starts out
    // null as well, so it is the count of 1 above that proves the call was made.
    EXPECT_EQ(decidedGet, nullptr);
    EXPECT_EQ(decidedRemove, found);
    EXPECT_EQ(bag.GetAllItems(), items);
    EXPECT_EQ(section.Count(), 8);
}

TEST_F(DiscardWindowTest, ALongPressChoosesNothing) {
    const platform::Vector2 at = FramePoint(1);
    for (int i = 0; i < 30; ++i) Frame(true, at);  // half a second held
    Frame(false, at);
    // RemovePanel() is the check for no choice at all, since the index alone cannot tell that from
    // the new item being chosen.
    EXPECT_EQ(window->RemovePanel(), nullptr);
    EXPECT_FALSE(DecideLive());
    Tap(at);
    EXPECT_EQ(window->RemoveIndex(), 1) << "the next short tap counts again";
}

TEST_F(DiscardWindowTest, CloseAndBackgroundCancelOnceAndDecideNothing) {
    struct Case {
        const char* what;
        bool byBackground;
    };
    for (const Case& c : {Case{"close button", false}, Case{"tap outside", true}}) {
        if (c.byBackground) {
            // A fresh window for the second path.
            ui = nullptr;
            // The lock and unlock callbacks are left empty here, so the unlock count at the end
            // speaks for the first window only.
            BattleDiscardUIBridge::Instantiate([this](auto, auto) { ++decides; }, [this] { ++cancels; }, {}, {},
                                               [this](BattleDiscardUIBridge* made) { ui = made; });
            platform::Headless::StepFrames(2);
            ASSERT_NE(ui, nullptr);
        }
        platform::Ref<BattleDiscardUIBridge> alive(ui);
        if (c.byBackground) {
            Tap({20.0f, 20.0f});  // the dimmed screen, clear of the window
        } else {
            // Pressed twice before a frame runs, while the window still exists. The second press
            // must not report another cancel, so the two windows together give exactly 2.
            ui->Components().CloseButton->onClick.Invoke();
            ui->Components().CloseButton->onClick.Invoke();
        }
        platform::Headless::Step();
        EXPECT_FALSE(alive) << c.what;
    }
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(decides, 0);
    // Confirming calls the unlock callback, cancelling does not.
    EXPECT_EQ(unlocks, 0);
}

TEST_F(DiscardWindowTest, AfterAnUnlockTheWindowWakesOnTheThirdFrame) {
    window->LockUI();
    Tap(FramePoint(0));
    EXPECT_EQ(window->RemovePanel(), nullptr) << "locked";
    window->UnLockUI();
    // The finger is up in all three frames, so they only let time pass and choose nothing. The
    // lock holds through the first two and is gone after the third, which keeps a touch still in
    // progress at the unlock from counting as a choice at once.
    Frame(false, FramePoint(0));
    EXPECT_TRUE(window->Lock());
    Frame(false, FramePoint(0));
    EXPECT_TRUE(window->Lock());
    Frame(false, FramePoint(0));
    EXPECT_FALSE(window->Lock());
    Tap(FramePoint(0));
    EXPECT_EQ(window->RemoveIndex(), 0);
}

}  // namespace

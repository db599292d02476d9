/*
 * Runs the item list scene through its set-up and checks its tabs, sorting, locking and taps.
 * Owned items go into the local save before the scene is launched, and the tests then call the
 * screen's handlers or invoke its buttons. What comes of it is read from two sides: the pictures
 * in ShownSlots, which follow the current tab, and the save, which holds the sort types and lock
 * flags. One case skips the usual launch to destroy the scene while it is still setting up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ItemKeepingWorld.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/ItemListUIBridge.h"
#include "game/items/screens/SeqItemList.h"
#include "game/items/screens/SkillDetailComponent.h"

namespace {

using Tab = ItemSortUtil::TabType;

class ItemListTest : public ItemKeepingWorld {
protected:
    // Launch reports a scene that does not reach MainUpdate as a failure but still returns it, so
    // the tests check the screen pointer themselves.
    ItemListUIBridge* Open() {
        auto* scene = Launch<SeqItemList>(SeqItemList::State::MainUpdate);
        return scene != nullptr ? scene->Screen() : nullptr;
    }
    // Gives the levels in the order shown, which makes a sort order easy to compare. Every slot
    // must already have its picture, since the level is read through the panel's item.
    static std::vector<int> Levels(const ItemListUIBridge& screen) {
        std::vector<int> levels;
        for (const auto& slot : screen.ShownSlots()) levels.push_back(slot.Panel->ItemData->Strong());
        return levels;
    }
};

TEST_F(ItemListTest, TheTabsListEveryOwnedItemInRowsOfFive) {
    // Six copies with levels 0, 1, 2, 0, 1, 2: one more than a row holds, with a level 0 and a
    // level 1 item in the first two slots for the badge checks below.
    for (int m = 0; m < 6; ++m) Own(1, m, m % 3, 100, 50, 20);
    OwnLocked(41, 0, 2, 10, 20, 30);
    Own(72, 0, 4, 0, 0, 0);
    Own(31, 0, 0, 0, 0, 0);   // a stone: counted, listed nowhere
    Own(999, 0, 0, 0, 0, 0);  // no master record
    ItemListUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Six swords, the skill piece, the use item, the stone and the item without a master record
    // make 10: the counter takes in what no tab lists.
    EXPECT_EQ(screen->ItemCount->text(), "10/500");
    EXPECT_EQ(screen->CurrentTab(), Tab::Equip);
    ASSERT_EQ(screen->Lists().Rows(Tab::Equip).size(), 2u);
    EXPECT_EQ(screen->ShownSlots().size(), 6u);
    // The sixth item sits alone at place 0 of the second row, so place 1 is empty.
    EXPECT_EQ(screen->Lists().Rows(Tab::Equip)[1]->FindItemPanel(1), nullptr);
    EXPECT_FALSE(screen->Lists().Rows(Tab::Skill)[0]->IsActive());
    const float h = screen->Lists().Rows(Tab::Equip)[0]->GetHeight();
    // The content is as tall as its rows but at least 500, plus 10. With no rows at all this comes
    // to 510, the value the empty-stock test expects.
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, std::max(2 * h, 500.0f) + 10);
    // Level badges from level 1; the lock mark of a locked item.
    EXPECT_FALSE(Shown(screen->ShownSlots()[0].Frame->Strong));
    EXPECT_TRUE(Shown(screen->ShownSlots()[1].Frame->Strong));
    EXPECT_EQ(screen->ShownSlots()[1].Frame->StrongValue->text(), "+1");
    screen->OnSkill();
    ASSERT_EQ(screen->ShownSlots().size(), 1u);
    EXPECT_TRUE(Shown(screen->ShownSlots()[0].Frame->LockIcon));
    EXPECT_TRUE(Shown(screen->ShownSlots()[0].Frame->Strong));
    EXPECT_TRUE(Shown(screen->SkillDetailFrame));
    EXPECT_FALSE(Shown(screen->EquipDetailFrame));
    screen->OnItem();
    ASSERT_EQ(screen->ShownSlots().size(), 1u);
    EXPECT_FALSE(Shown(screen->ShownSlots()[0].Frame->Strong)) << "use items show no level";
}

TEST_F(ItemListTest, AnEmptyStockShowsNoRowsAndTheTemplateHeight) {
    ItemListUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ItemCount->text(), "0/500");
    EXPECT_TRUE(screen->ShownSlots().empty());
    EXPECT_EQ(screen->ScrollView->Content->SizeDelta().y, 510.0f);
}

TEST_F(ItemListTest, EachTabKeepsItsOwnSavedOrder) {
    Own(1, 0, 1, 100, 50, 20);
    Own(2, 0, 5, 100, 50, 20);
    Own(1, 1, 3, 100, 50, 20);
    Own(41, 0, 0, 10, 20, 30);
    Own(41, 1, 4, 10, 20, 30);
    ItemListUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Remembers the picture objects by address, to tell later whether going to another tab and
    // back reused them.
    std::vector<ItemPanel*> before;
    for (const auto& slot : screen->ShownSlots()) before.push_back(slot.Panel.get());
    EXPECT_EQ(Levels(*screen), (std::vector<int>{1, 5, 3}));
    screen->OnSkill();
    // Sorting by level puts the highest first, so the pieces owned as 0, 4 are shown as 4, 0. The
    // change is stored for the skill tab alone; the equipment tab stays on Get, the order in which
    // the items were added.
    screen->SortChange(MessageTextSystem::UI_SortStrong());
    EXPECT_EQ(Save().SortTypeSkill, ItemSortUtil::SortType::Strong);
    EXPECT_EQ(Save().SortTypeEquip, ItemSortUtil::SortType::Get);
    EXPECT_EQ(Levels(*screen), (std::vector<int>{4, 0}));
    screen->OnEquip();
    EXPECT_EQ(Levels(*screen), (std::vector<int>{1, 5, 3})) << "the equipment tab's own order";
    // Pictures are moved, never made again.
    for (const auto& slot : screen->ShownSlots())
        EXPECT_NE(std::find(before.begin(), before.end(), slot.Panel.get()), before.end());
    EXPECT_EQ(screen->Sort()->GetOption(), MessageTextSystem::UI_SortGet());
    screen->OnSkill();
    EXPECT_EQ(screen->Sort()->GetOption(), MessageTextSystem::UI_SortStrong());
    EXPECT_EQ(Levels(*screen), (std::vector<int>{4, 0}));
}

TEST_F(ItemListTest, LockingInTheDetailMarksTheSlotAndIsKept) {
    Own(1, 0, 2, 100, 50, 20);
    Own(41, 0, 0, 10, 20, 30);
    ItemListUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    std::shared_ptr<ItemData> sword = Tap(*screen, 0);
    ASSERT_TRUE(sword);
    EXPECT_TRUE(Shown(screen->ShownSlots()[0].Frame->Select));
    ASSERT_NE(screen->ActiveItem(), nullptr);
    EXPECT_FALSE(screen->ActiveItem()->LocalViewDetail);
    EXPECT_EQ(TextAt(screen->UI(), "SafeArea/ItemListUI/Detail/EquipDetail/NameText"), sword->ViewName() + "+2");
    // LockOffButton is the button that locks an unlocked item, and LockOnButton further down is
    // the one that unlocks. The result must agree in three places: the item object, the mark on
    // the slot and the row in the save.
    screen->EquipDetail->LockOffButton()->onClick.Invoke();
    Steps(3);
    EXPECT_TRUE(sword->LockFlg());
    EXPECT_TRUE(Shown(screen->ShownSlots()[0].Frame->LockIcon));
    // Save rows keep the order of the Own calls: index 0 is the sword, index 1 the skill piece.
    EXPECT_TRUE(Save().ItemDatabase.ItemDatas[0].LockFlg);
    // The skill tab: the same for a skill piece, and unlocking.
    screen->OnSkill();
    EXPECT_FALSE(Shown(screen->ShownSlots()[0].Frame->Select));
    std::shared_ptr<ItemData> piece = Tap(*screen, 0);
    screen->SkillDetail->LockOffButton()->onClick.Invoke();
    Steps(3);
    EXPECT_TRUE(Save().ItemDatabase.ItemDatas[1].LockFlg);
    screen->SkillDetail->LockOnButton()->onClick.Invoke();
    Steps(3);
    EXPECT_FALSE(piece->LockFlg());
    EXPECT_FALSE(Shown(screen->ShownSlots()[0].Frame->LockIcon));
    EXPECT_FALSE(Save().ItemDatabase.ItemDatas[1].LockFlg);
}

TEST_F(ItemListTest, TapsAreIgnoredWhileAShareCardIsUp) {
    Own(1, 0, 0, 100, 50, 20);
    Own(1, 1, 0, 100, 50, 20);
    ItemListUIBridge* screen = Open();
    ASSERT_NE(screen, nullptr);
    Tap(*screen, 0);
    screen->EquipDetail->GlassButton()->onClick.Invoke();
    Steps(3);
    ASSERT_TRUE(screen->EquipDetail->IsGlassOpen());
    EXPECT_FALSE(CustomItemPanel::ViewDetail);
    // Tap calls the screen's OnUse directly and returns the item whether or not the screen
    // reacted, so the refusal has to come from the screen and is read from the Select marks.
    Tap(*screen, 1);
    EXPECT_TRUE(Shown(screen->ShownSlots()[0].Frame->Select));
    EXPECT_FALSE(Shown(screen->ShownSlots()[1].Frame->Select));
}

}  // namespace

namespace {

// Launch would run on to MainUpdate, so the scene is created by hand and stepped once. The assert
// on Init makes sure that the destruction really falls into the set-up. The button sound must then
// be played and counted once, which a mute left behind would prevent.
TEST_F(ItemListTest, LeavingDuringTheSetUpLeavesTheSoundsOn) {
    Own(1, 0, 0, 100, 0, 0);
    auto* scene = platform::GameObject::Create("Scene")->AddComponent<SeqItemList>();
    Step();
    ASSERT_EQ(scene->CurrentState(), SeqItemList::State::Init);
    platform::Object::Destroy(scene->gameObject());
    Steps(2);
    SoundManager::Instance()->PlayButtonSe();
    EXPECT_EQ(Played("Button"), 1);
}

}  // namespace

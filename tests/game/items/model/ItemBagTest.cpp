#include "game/items/model/ItemBag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BagTestWorld.h"
#include "game/dungeon/engine/hud/BattleItemUIBridge.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/items/model/ItemBagControl.h"
#include "game/items/model/StatusItem.h"

namespace {

class ItemBagTest : public BagWorld {
protected:
    void SetUp() override {
        BagWorld::SetUp();
        player = MakePlayer();
        control = bag().Control();
        ASSERT_NE(control, nullptr);
        control->Initialize(weaponPlace, armorPlace, skillButtons[0], skillButtons[1]);
        RecordEvents(bag(), events,
                     [](const char* name, CustomItemPanel* panel, const std::shared_ptr<ItemData>& data) {
                         return std::string(name) + (panel ? " panel" : "") + (data ? " item" : "");
                     });
    }
    void TearDown() override {
        player.reset();
        BagWorld::TearDown();
    }
    ItemBag& bag() { return player->ItemBag(); }
    // The icon of the item in its tab.
    CustomItemPanel* PanelOf(const std::shared_ptr<ItemData>& item) {
        for (BagContent* tab : {bag().GetEquipContent(), bag().GetSkillContent(), bag().GetUseContent()})
            for (const auto& p : tab->ItemPanels())
                if (p && p->ItemData == item) return p.get();
        return nullptr;
    }
    std::shared_ptr<ItemData> Take(int id, int strong = 0, bool bring = true, int multiId = -1) {
        auto item = Make(id, strong, bring, multiId);
        bag().AddItem(item);
        return item;
    }
    void Tap(const std::shared_ptr<ItemData>& item) {
        CustomItemPanel* panel = PanelOf(item);
        ASSERT_NE(panel, nullptr);
        panel->OnClick();
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    static std::shared_ptr<ItemData> ItemOn(const CustomItemPanel* panel) {
        return panel ? panel->ItemData : nullptr;
    }

    std::unique_ptr<PlayerObject> player;
    ItemBagControl* control = nullptr;
    std::vector<std::string> events;
};

TEST_F(ItemBagTest, TakenItemsGetBagNumbersTabsAndStoneTotals) {
    auto weapon = Take(1), skill = Take(41), use = Take(72);
    EXPECT_EQ(weapon->UniqueId(), 1);
    EXPECT_EQ(skill->UniqueId(), 2);
    EXPECT_EQ(use->UniqueId(), 3);
    Take(31);  // StoneR 3
    Take(32);  // StoneVezudov 1
    Take(21);  // a coin adds no stone
    auto status = Take(61);
    EXPECT_EQ(bag().RedStone(), 3);
    EXPECT_EQ(bag().GreenStone(), 0);
    EXPECT_EQ(bag().BlueStone(), 0);
    EXPECT_EQ(bag().VezudovStone(), 1);
    EXPECT_EQ(bag().GetEquipCount(), 1);
    EXPECT_EQ(bag().GetSkillCount(), 1);
    EXPECT_EQ(bag().GetUseCount(), 1);
    // A status item is kept apart: in no tab and not among the taken items.
    EXPECT_EQ(bag().GetAllItems().size(), 6u);
    EXPECT_EQ(std::count(bag().GetAllItems().begin(), bag().GetAllItems().end(), status), 0);
    EXPECT_EQ(bag().StatusItems().size(), 1u);
    EXPECT_EQ(PanelOf(status), nullptr);
    // Numbers only grow: a spent item's number is not given again.
    bag().RemoveUse(PanelOf(use));
    EXPECT_EQ(Take(1)->UniqueId(), 4);
    // Dropping leaves the totals as counted at the last take.
    auto stone = bag().GetAllItems()[2];
    bag().RemoveItem(stone);
    EXPECT_EQ(bag().RedStone(), 3);
}

// The frame marks per item kind: level, carried-in colour and equip mark.
TEST_F(ItemBagTest, FramesShowTheMarksOfEachKind) {
    const platform::Color white{1, 1, 1, 1}, grey{0.2f, 0.2f, 0.2f, 1};
    struct Case {
        const char* name;
        int id, strong;
        bool bring;
        BattleItemUIBridge::TabMode tab;
        bool levelShown;
        const char* level;
        platform::Color background;
    };
    const Case cases[] = {
        {"carried-in weapon with a level", 1, 3, true, BattleItemUIBridge::TabMode::Equip, true, "＋3", white},
        {"found armour at level 0", 11, 0, false, BattleItemUIBridge::TabMode::Equip, false, "＋0", grey},
        {"found skill piece", 41, 2, false, BattleItemUIBridge::TabMode::Skill, true, "＋2", grey},
        {"use item never shows a level", 72, 5, true, BattleItemUIBridge::TabMode::Item, false, "＋0", white},
        {"found use item", 74, 1, false, BattleItemUIBridge::TabMode::Item, false, "＋0", grey},
    };
    std::vector<std::shared_ptr<ItemData>> items;
    for (const Case& c : cases) items.push_back(Take(c.id, c.strong, c.bring));
    Steps(2);
    const std::vector<ItemFrameComponent*>& frames = bag().UI()->Frames();
    ASSERT_EQ(frames.size(), 8u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        bag().SetView(true, c.tab, -1);
        CustomItemPanel* panel = PanelOf(items[i]);
        ASSERT_NE(panel, nullptr);
        ItemFrameComponent* frame = panel->ItemFrame.get();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(panel->transform()->Parent(), frame->GetLocate());
        EXPECT_EQ(frame->IsStrongShown(), c.levelShown);
        EXPECT_EQ(frame->StrongText(), c.level);
        EXPECT_EQ(frame->BackgroundColor(), c.background);
        EXPECT_FALSE(frame->IsEquip());
        EXPECT_FALSE(frame->IsSelect());
        EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    }
    // The use tab holds two icons: frames 3 to 8 are reset, the other tabs hidden.
    for (size_t f = 2; f < frames.size(); ++f) {
        EXPECT_FALSE(frames[f]->IsStrongShown()) << f;
        EXPECT_EQ(frames[f]->BackgroundColor(), white) << f;
        EXPECT_FALSE(frames[f]->IsEquip()) << f;
    }
    EXPECT_FALSE(PanelOf(items[0])->gameObject()->ActiveSelf());
    // An equipped weapon's frame shows the equip mark once the tab is laid again.
    Tap(items[0]);
    bag().SetView(true, BattleItemUIBridge::TabMode::Equip, -1);
    EXPECT_TRUE(PanelOf(items[0])->ItemFrame->IsEquip());
    EXPECT_FALSE(PanelOf(items[1])->ItemFrame->IsEquip());
}

TEST_F(ItemBagTest, EquippingReplacesTheIconAndReportsOnceThePicturesArrive) {
    auto sword = Take(1), club = Take(2), mail = Take(11);
    Steps(2);
    Tap(sword);
    EXPECT_EQ(Played("Button"), 1);  // at the tap
    EXPECT_EQ(control->WeaponItem(), PanelOf(sword));
    EXPECT_TRUE(PanelOf(sword)->Equip);
    EXPECT_TRUE(TakeEvents().empty());
    Steps(10);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"setEquip panel item"});
    CustomItemPanel* first = control->WeaponIcon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 75.0f);
    EXPECT_EQ(first->transform()->Parent(), weaponPlace);
    EXPECT_EQ(player->WeaponItem(), sword);

    platform::Ref<CustomItemPanel> firstRef(first);
    Tap(club);
    Steps(10);
    EXPECT_FALSE(PanelOf(sword)->Equip);
    EXPECT_TRUE(PanelOf(club)->Equip);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(ItemOn(control->WeaponIcon()), club);
    EXPECT_EQ(player->WeaponItem(), club);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"setEquip panel item"});

    // Armour goes to its own place and leaves the weapon alone.
    Tap(mail);
    Steps(10);
    EXPECT_EQ(player->ArmorItem(), mail);
    EXPECT_EQ(control->ArmorIcon()->transform()->Parent(), armorPlace);
    EXPECT_EQ(player->WeaponItem(), club);

    // Dropping the equipped weapon unequips it at once.
    TakeEvents();
    bag().RemoveItem(club);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"unsetWeapon"});
    EXPECT_EQ(control->WeaponIcon(), nullptr);
    EXPECT_EQ(player->WeaponItem(), nullptr);
}

TEST_F(ItemBagTest, SetEquipFindsThePairAndAutoEquipTakesTheFirstOfItsKind) {
    auto mail = Take(11, 0, true, 7), sword = Take(1, 0, true, 5), club = Take(2, 0, true, 6);
    EXPECT_FALSE(bag().SetEquip(1, 6));
    EXPECT_EQ(control->WeaponItem(), nullptr);
    EXPECT_TRUE(bag().SetEquip(2, 6));
    EXPECT_EQ(control->WeaponItem(), PanelOf(club));
    bag().SetAutoEquipWeapon();
    EXPECT_EQ(control->WeaponItem(), PanelOf(sword));
    bag().SetAutoEquipArmor();
    EXPECT_EQ(control->ArmorItem(), PanelOf(mail));
}

// Which slot each skill piece goes to, and which slot is filled next.
TEST_F(ItemBagTest, SkillSlotsFollowTheirHistory) {
    std::shared_ptr<ItemData> a = Take(41), b = Take(42), c = Take(44);
    Steps(2);
    enum Action { TapA, TapB, TapC, Reset1, Reset2 };
    struct Step {
        Action action;
        std::shared_ptr<ItemData> slot1, slot2;
        int history;
        std::vector<std::string> events;
    };
    // The slot is reported once the icon's pictures are in: after the use
    // while they load for the first time, before it once they are kept.
    const Step steps[] = {
        {TapA, a, nullptr, 1, {"useSkill panel item", "setSkill1 panel item"}},
        {TapB, a, b, 0, {"setSkill2 panel item", "useSkill panel item"}},
        {TapC, c, b, 1, {"setSkill1 panel item", "useSkill panel item"}},
        // Already on a slot: no slot changes, the use is still reported.
        {TapC, c, b, 1, {"useSkill panel item"}},
        // Slot 2 emptied while slot 1 is filled: slot 2 is next.
        {Reset2, c, nullptr, 1, {"unsetSkill2 panel item"}},
        // Slot 1 emptied: always slot 1 next.
        {Reset1, nullptr, nullptr, 0, {"unsetSkill1 panel item"}},
        {TapA, a, nullptr, 1, {"setSkill1 panel item", "useSkill panel item"}},
        {Reset1, nullptr, nullptr, 0, {"unsetSkill1 panel item"}},
        {TapB, b, nullptr, 1, {"setSkill1 panel item", "useSkill panel item"}},
        {TapC, b, c, 0, {"setSkill2 panel item", "useSkill panel item"}},
        {Reset1, nullptr, c, 0, {"unsetSkill1 panel item"}},
        // Slot 2 emptied with slot 1 empty too: slot 1 is next.
        {Reset2, nullptr, nullptr, 0, {"unsetSkill2 panel item"}},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        switch (s.action) {
            case TapA: Tap(a); break;
            case TapB: Tap(b); break;
            case TapC: Tap(c); break;
            // A long press on the HUD's slot icon, answered while the bag is closed.
            case Reset1:
                bag().CloseBag();
                control->SkillIcon1()->OnDown();
                break;
            case Reset2:
                bag().CloseBag();
                control->SkillIcon2()->OnDown();
                break;
        }
        Steps(10);
        EXPECT_EQ(ItemOn(control->SelectSkill1()), s.slot1);
        EXPECT_EQ(ItemOn(control->SelectSkill2()), s.slot2);
        EXPECT_EQ(control->SkillHistory(), s.history);
        EXPECT_EQ(TakeEvents(), s.events);
        for (const auto& item : {a, b, c})
            EXPECT_EQ(PanelOf(item)->Equip, item == s.slot1 || item == s.slot2);
        // The HUD buttons: the slot icon and its empty label.
        EXPECT_EQ(ItemOn(skillButtons[0]->CurrentSkill.get()), s.slot1);
        EXPECT_EQ(skillButtons[0]->Empty->ActiveSelf(), s.slot1 == nullptr);
        EXPECT_EQ(ItemOn(skillButtons[1]->CurrentSkill.get()), s.slot2);
        EXPECT_EQ(skillButtons[1]->Empty->ActiveSelf(), s.slot2 == nullptr);
    }
}

TEST_F(ItemBagTest, DroppingASlottedPieceEmptiesItsSlot) {
    auto a = Take(41), b = Take(42);
    Steps(2);
    Tap(a);
    Tap(b);
    Steps(10);
    TakeEvents();
    bag().RemoveItem(b);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"unsetSkill2"});
    EXPECT_EQ(control->SkillIcon2(), nullptr);
    EXPECT_TRUE(skillButtons[1]->Empty->ActiveSelf());
    EXPECT_EQ(ItemOn(control->SelectSkill1()), a);
    // A piece taken off slot 1 earlier still names slot 1: dropping it clears the slot again.
    control->ResetCurrentSkill1(PanelOf(a), a);
    TakeEvents();
    bag().RemoveItem(a);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"unsetSkill1"});
}

TEST_F(ItemBagTest, SpendingACarriedInUseItemMarksItsStockEntry) {
    auto entry = std::make_shared<ItemStock::Item>();
    entry->ItemId = 72;
    entry->MultiId = 9;
    _network->ItemStock().Add(entry);
    auto herb = Take(72, 0, true, 9);
    auto found = Take(74, 0, false, -1);
    bag().RemoveUse(PanelOf(found));
    EXPECT_FALSE(entry->Delete);
    bag().RemoveUse(PanelOf(herb));
    EXPECT_TRUE(entry->Delete);
    EXPECT_EQ(bag().GetUseCount(), 0);
    EXPECT_TRUE(bag().GetAllItems().empty());
}

TEST_F(ItemBagTest, ReviveAndKeepItemsAreFoundAmongTheUseItems) {
    Take(72);
    EXPECT_EQ(bag().HasDavevaDrop(), nullptr);
    auto phoenix = Take(73);
    EXPECT_EQ(bag().HasDavevaDrop(), PanelOf(phoenix));
    EXPECT_EQ(bag().HasMemoryPrisn(), nullptr);
}

TEST_F(ItemBagTest, ReopeningKeepsTheTabAndTheSkillHistory) {
    Take(1);
    auto skill = Take(41);
    Steps(2);
    BattleItemUIBridge* ui = bag().UI();
    bag().SetView(true, BattleItemUIBridge::TabMode::None, 1);
    // The tab a click chooses is the one the bag opens on next time.
    ui->Components().OnClickSkill();
    EXPECT_TRUE(ui->IsView());
    EXPECT_EQ(control->SkillHistory(), 1);
    EXPECT_TRUE(PanelOf(skill)->gameObject()->ActiveSelf());
    // The close button closes the bag with the cancel sound.
    ui->CloseButton()->onClick.Invoke();
    EXPECT_FALSE(ui->IsView());
    bag().SetView(true, BattleItemUIBridge::TabMode::None, -1);
    EXPECT_EQ(ui->CurrentTab(), BattleItemUIBridge::TabMode::Skill);
    EXPECT_EQ(control->SkillHistory(), 1);
    EXPECT_TRUE(PanelOf(skill)->gameObject()->ActiveSelf());
}

TEST_F(ItemBagTest, TheLockOutlastsItsReleaseByTwoFrames) {
    control->LockUI();
    EXPECT_TRUE(control->Lock());
    control->UnLockUI();
    Step();
    EXPECT_TRUE(control->Lock());
    Step();
    EXPECT_TRUE(control->Lock());
    Step();
    EXPECT_FALSE(control->Lock());
}

TEST_F(ItemBagTest, TheHudSkillIconAnswersLongPressesOnlyWhileTheBagIsClosed) {
    auto a = Take(41);
    Steps(2);
    bag().SetView(true, BattleItemUIBridge::TabMode::Skill, -1);
    Tap(a);
    Steps(10);
    TakeEvents();
    ASSERT_NE(control->SkillIcon1(), nullptr);
    control->SkillIcon1()->OnDown();
    EXPECT_TRUE(TakeEvents().empty());
    bag().CloseBag();
    control->SkillIcon1()->OnDown();
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"unsetSkill1 panel item"});
    EXPECT_FALSE(PanelOf(a)->Equip);
    // It never opens a detail window of its own.
    Steps(3);
    EXPECT_TRUE(DetailWindows().empty());
}

}  // namespace

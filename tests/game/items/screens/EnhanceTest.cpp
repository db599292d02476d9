/*
 * Tests the enhancement scenes for equipment and skill pieces from choosing to result. A popup
 * picks a target and then a material, the screen previews cost and level, and the button runs the
 * step through the local server into the save and opens a result dialog. Expected costs and
 * colours come from StrongSystem itself, so these tests check that screen, save and rules agree,
 * not the arithmetic. Owned items and stones are put in place before the scene is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ItemKeepingWorld.h"
#include "game/core/DialogUIBridge.h"
#include "game/data/SystemFactor.h"
#include "game/items/model/BattleItem.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/model/StrongSystem.h"
#include "game/items/screens/ColorDetailComponent.h"
#include "game/items/screens/EnhancePopupUIBridge.h"
#include "game/items/screens/EnhanceUIBridge.h"
#include "game/items/screens/ItemEnhanceDialogUIBridge.h"
#include "game/items/screens/SeqStrong.h"

namespace {

class EnhanceTest : public ItemKeepingWorld {
protected:
    // Registers a clip under a known name, so that a test can count how often the enhancement
    // sound was played.
    void SetUp() override {
        ItemKeepingWorld::SetUp();
        SoundManager::Instance()->Database().StrongItemSe = std::make_shared<platform::AudioClip>("Strong", 1.0f);
    }
    // Sets the held stones in the save and makes the local server load them; without the load it
    // would go on with its earlier figures.
    void Stones(int r, int g, int b) {
        Save().PlayerData.StoneR = r;
        Save().PlayerData.StoneG = g;
        Save().PlayerData.StoneB = b;
        _network->LocalSv().Load();
    }
    template <class Seq>
    Seq* Open() {
        return Launch<Seq>(SeqStrong::State::MainUpdate);
    }
    // The popup in the mode, then the listed icon at index tapped and decided.
    static void Choose(SeqStrong& scene, bool material, size_t index) {
        // The same popup serves both choices, and the call that opens it decides whether it lists
        // targets or materials.
        material ? scene.OnUpMaterial() : scene.OnUpStrong();
        EnhancePopupUIBridge& popup = *scene.Popup();
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on and
        // fails at its own checks.
        ASSERT_TRUE(popup.IsShown());
        Tap(popup, index);
        popup.DecideBtn->onClick.Invoke();
    }
    // Joins the four cost labels into one text, so a single comparison covers them; "-/-/-/-"
    // means that no cost is shown.
    static std::string Costs(const EnhanceUIBridge& screen) {
        return screen._useStoneR->text() + "/" + screen._useStoneG->text() + "/" + screen._useStoneB->text() + "/" +
               screen._useStone7->text();
    }
    // Runs the enhancement to its result dialog.
    ItemEnhanceDialogUIBridge* Enhance(SeqStrong& scene) {
        scene.Screen()->StrongButton()->onClick.Invoke();
        ItemEnhanceDialogUIBridge* dialog = nullptr;
        // Waits up to 60 steps for the dialog and returns null if none has come, which the test of
        // a refused step relies on.
        for (int i = 0; i < 60 && (dialog = Find<ItemEnhanceDialogUIBridge>()) == nullptr; ++i) Step();
        return dialog;
    }
    // Searches the save for the record with both ids and gives null if there is none, as for a
    // consumed material. The pointer leads into the save's own list, so it must be fetched again
    // after a step that changes the list.
    const LocalItemJsonData* Saved(int itemId, int multiId) {
        for (const auto& item : Save().ItemDatabase.ItemDatas)
            if (item.ItemId == itemId && item.MultiId == multiId) return &item;
        return nullptr;
    }
};

TEST_F(EnhanceTest, TheTargetPopupListsTheKindAndKeepsLevelTenFromBeingChosen) {
    Own(1, 0, 2, 100, 50, 50);
    Own(1, 1, 10, 100, 50, 50);
    Own(11, 0, 0, 30, 30, 30);
    Own(41, 0, 0, 10, 20, 30);  // a skill piece: not on the equipment popup
    Own(72, 0, 0, 0, 0, 0);
    SeqStrongEquip* scene = Open<SeqStrongEquip>();
    ASSERT_NE(scene, nullptr);
    EnhanceUIBridge& screen = *scene->Screen();
    // With no target chosen there is nothing to price, and the material button stays off as well,
    // since the materials on offer depend on the target.
    EXPECT_EQ(Costs(screen), "-/-/-/-");
    EXPECT_FALSE(screen.StrongButton()->IsInteractable());
    EXPECT_FALSE(screen.ChangeMaterialButton()->IsInteractable());
    EXPECT_FALSE(scene->Popup()->IsShown());
    scene->OnUpStrong();
    EnhancePopupUIBridge& popup = *scene->Popup();
    EXPECT_EQ(popup.ItemCount->text(), "5/500") << "every owned item is counted";
    // Two copies of item 1 and one of item 11; the skill piece and the use item are left out of
    // this list though they are part of the count.
    ASSERT_EQ(popup.ShownSlots().size(), 3u);
    // The copy at level 10 is drawn on a dark background to show that it cannot be chosen.
    EXPECT_EQ(popup.ShownSlots()[1].Frame->Background->color, platform::Color(0.2f, 0.2f, 0.2f, 1));
    // Level 10 can be looked at, not decided.
    Tap(popup, 1);
    EXPECT_FALSE(popup.DecideBtn->IsInteractable());
    Tap(popup, 0);
    EXPECT_TRUE(popup.DecideBtn->IsInteractable());
    EXPECT_EQ(popup.UseStoneR->text(), "-") << "no cost for a target";
    popup.DecideBtn->onClick.Invoke();
    EXPECT_FALSE(popup.IsShown());
    // Deciding closes the popup and hands the item to the screen. That opens the way to the
    // material button, while the enhance button waits for a material.
    ASSERT_TRUE(screen.GetStrongItemData());
    EXPECT_EQ(screen.GetStrongItemData()->MultiId(), 0);
    EXPECT_TRUE(screen.ChangeMaterialButton()->IsInteractable());
    EXPECT_FALSE(screen.StrongButton()->IsInteractable());
    EXPECT_EQ(TextAt(screen.UI(), "SafeArea/EEquipUI/BaseDetail/NameText"), screen.GetStrongItemData()->ViewName() + "+2");
    // Closing forgets the selection.
    scene->OnUpStrong();
    // Closing drops the tapped item and leaves the target decided earlier in place.
    Tap(popup, 2);
    popup.CloseBtn->onClick.Invoke();
    EXPECT_EQ(popup.GetSelectItem(), nullptr);
    EXPECT_EQ(screen.GetStrongItemData()->MultiId(), 0);
}

TEST_F(EnhanceTest, TheMaterialIsAnotherUnlockedCopyAndItsCostIsRedWhenShort) {
    Own(1, 0, 4, 100, 50, 50);
    Own(1, 1, 0, 60, 30, 10);
    OwnLocked(1, 2, 0, 60, 30, 10);
    Own(2, 0, 0, 60, 30, 10);  // another kind
    // The level 4 total is 25 and the material's shares are 60, 30 and 10 percent: 15, 7 and 2
    // after truncation, with the missing 1 going to R. The cost is therefore 16, 7 and 2, and the
    // player holds 15, 7 and 2.
    const ColorRGB cost = StrongSystem().CalcCombineCost(4, ColorRGB(60, 30, 10));
    ASSERT_GT(cost.GetR(), 0);
    // One red stone short of the cost; green and blue exactly held.
    Stones(cost.GetR() - 1, cost.GetG(), cost.GetB());
    SeqStrongEquip* scene = Open<SeqStrongEquip>();
    ASSERT_NE(scene, nullptr);
    EnhanceUIBridge& screen = *scene->Screen();
    Choose(*scene, false, 0);
    scene->OnUpMaterial();
    EnhancePopupUIBridge& popup = *scene->Popup();
    // Copies 1 and 2 are listed. The target itself is not offered as its own material, and item 2
    // is of another kind.
    ASSERT_EQ(popup.ShownSlots().size(), 2u) << "only the other copies";
    Tap(popup, 1);
    EXPECT_FALSE(popup.DecideBtn->IsInteractable()) << "a locked copy";
    EXPECT_EQ(popup.GetSelectItem(), nullptr);
    Tap(popup, 0);
    // Only the channel that is short turns red; an amount held exactly counts as enough. The
    // shortage does not stop the material from being decided, it stops the enhancement later.
    EXPECT_EQ(popup.UseStoneR->text(), "<color=red>" + std::to_string(cost.GetR()) + "</color>");
    EXPECT_EQ(popup.UseStoneG->text(), std::to_string(cost.GetG()));
    EXPECT_TRUE(popup.DecideBtn->IsInteractable());
    // Locked after the tap: not handed over.
    popup.Detail()->LockOffButton()->onClick.Invoke();
    Steps(2);
    popup.DecideBtn->onClick.Invoke();
    // The lock is looked at again on deciding, so an item locked after it was tapped does not
    // become the material.
    EXPECT_FALSE(screen.GetMaterialItemData());
    // Unlocks the copy again, since the rest of the test needs it as the material.
    popup.Detail()->LockOnButton()->onClick.Invoke();
    Steps(2);
    Choose(*scene, true, 0);
    ASSERT_TRUE(screen.GetMaterialItemData());
    EXPECT_EQ(screen.GetMaterialItemData()->MultiId(), 1);
    EXPECT_EQ(Costs(screen), "<color=red>" + std::to_string(cost.GetR()) + "</color>/" + std::to_string(cost.GetG()) +
                                 "/" + std::to_string(cost.GetB()) + "/-");
    EXPECT_FALSE(screen.StrongButton()->IsInteractable());
    // The preview panel shows the level after the step, the base panel the present one.
    EXPECT_EQ(TextAt(screen.UI(), "SafeArea/EEquipUI/StrengDetail/NameText"),
              screen.GetStrongItemData()->ViewName() + "+5");
    EXPECT_EQ(TextAt(screen.UI(), "SafeArea/EEquipUI/BaseDetail/NameText"),
              screen.GetStrongItemData()->ViewName() + "+4");
    // With the stone held the figure is plain and the button works.
    screen.SetHasStone(cost.GetR(), cost.GetG(), cost.GetB());
    EXPECT_FALSE(screen.StrongButton()->IsInteractable()) << "held stones count from the next calculation";
    // SetHasStone does not refresh the screen by itself; this call compares cost and stones anew
    // and updates labels and button.
    screen.CalcStatus();
    EXPECT_EQ(screen._useStoneR->text(), std::to_string(cost.GetR()));
    EXPECT_TRUE(screen.StrongButton()->IsInteractable());
    // A new target clears the material.
    Choose(*scene, false, 1);
    // A material is chosen as a copy of one particular target, so changing the target drops it
    // together with its cost.
    EXPECT_FALSE(screen.GetMaterialItemData());
    EXPECT_EQ(Costs(screen), "-/-/-/-");
    EXPECT_FALSE(screen.StrongButton()->IsInteractable());
}

template <class T>
class EnhanceKinds : public EnhanceTest {};
using Scenes = ::testing::Types<SeqStrongEquip, SeqStrongSkill>;
// Runs the typed test below once for each of the two scene types. Because the fixture is a
// template, inherited members have to be reached through this-> or the class name.
TYPED_TEST_SUITE(EnhanceKinds, Scenes);

// For both kinds: one level up with the colour of the rules, the previewed
// stones taken, the material gone, all in the save; the result dialog.
TYPED_TEST(EnhanceKinds, AStepRaisesTheTargetAndConsumesTheMaterial) {
    const bool equip = std::is_same_v<TypeParam, SeqStrongEquip>;
    const int id = equip ? 1 : 41;
    this->Own(id, 0, 3, 120, 40, 40);
    this->Own(id, 1, 1, 20, 80, 60);
    this->Stones(500, 500, 500);
    auto* scene = this->template Open<TypeParam>();
    ASSERT_NE(scene, nullptr);
    EnhanceUIBridge& screen = *scene->Screen();
    EnhanceTest::Choose(*scene, false, 0);
    EnhanceTest::Choose(*scene, true, 0);
    ASSERT_TRUE(screen.StrongButton()->IsInteractable());
    // Holds on to the old item, so that it can be compared after the screen has replaced it.
    const std::shared_ptr<ItemData> target = screen.GetStrongItemData();
    const ColorRGB viewBefore = target->ViewColor();
    // Read before the step, because the screen lets go of the material once it is used up.
    const ColorRGB material = screen.GetMaterialItemData()->ViewColor();
    const ColorRGB cost = StrongSystem().CalcCombineCost(3, material);
    // CombineItem overwrites the colour it is given, so it works on a copy and the colour before
    // the step stays available. It is given level 3, the level before the step.
    ColorRGB expected = viewBefore;
    StrongSystem().CombineItem(id, 3, expected, material);
    // Two presses: one step.
    screen.StrongButton()->onClick.Invoke();
    ItemEnhanceDialogUIBridge* dialog = this->Enhance(*scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(EnhanceTest::Played("Strong"), 1);
    const LocalItemJsonData* saved = this->Saved(id, 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Level, 4);
    EXPECT_EQ(saved->R, expected.GetR());
    EXPECT_EQ(saved->G, expected.GetG());
    EXPECT_EQ(saved->B, expected.GetB());
    EXPECT_EQ(this->Saved(id, 1), nullptr) << "the material is gone";
    // Two items were owned and one was consumed, so the target is the sole record left.
    EXPECT_EQ(this->Save().ItemDatabase.ItemDatas.size(), 1u);
    EXPECT_EQ(this->Save().PlayerData.StoneR, 500 - cost.GetR());
    EXPECT_EQ(this->Save().PlayerData.StoneG, 500 - cost.GetG());
    EXPECT_EQ(this->Save().PlayerData.StoneB, 500 - cost.GetB());
    // The refreshed target stands on the base panel, the material is cleared.
    ASSERT_TRUE(screen.GetStrongItemData());
    // The screen takes a new object for the enhanced item instead of changing the old one, so a
    // pointer kept from before the step still shows the old state.
    EXPECT_NE(screen.GetStrongItemData(), target);
    EXPECT_EQ(screen.GetStrongItemData()->Strong(), 4);
    EXPECT_FALSE(screen.GetMaterialItemData());
    EXPECT_FALSE(screen.StrongButton()->IsInteractable());
    EXPECT_EQ(target->ViewColor().R, viewBefore.R) << "the old item keeps its colour";
    dialog->OkButton()->onClick.Invoke();
    this->Steps(3);
    // Pressing OK closes the dialog, and the scene takes input again.
    EXPECT_EQ(scene->CurrentState(), SeqStrong::State::MainUpdate);
    EXPECT_EQ(this->template Find<ItemEnhanceDialogUIBridge>(), nullptr);
}

TEST_F(EnhanceTest, ReachingLevelTenEmptiesTheBase) {
    // One step below the top level, so this enhancement is the last one the item can take.
    Own(1, 0, 9, 100, 50, 50);
    Own(1, 1, 0, 100, 50, 50);
    Stones(500, 500, 500);
    SeqStrongEquip* scene = Open<SeqStrongEquip>();
    ASSERT_NE(scene, nullptr);
    EnhanceUIBridge& screen = *scene->Screen();
    Choose(*scene, false, 0);
    Choose(*scene, true, 0);
    ItemEnhanceDialogUIBridge* dialog = Enhance(*scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Saved(1, 0)->Level, SystemFactor::StrongMax);
    // An item at the highest level cannot be a target, so the screen clears it instead of showing
    // the refreshed one. With the target gone its icon goes too, and the material button is
    // switched off.
    EXPECT_FALSE(screen.GetStrongItemData());
    EXPECT_EQ(screen.StrongIcon(), nullptr);
    EXPECT_FALSE(screen.ChangeMaterialButton()->IsInteractable());
    dialog->OkButton()->onClick.Invoke();
    Steps(3);
    EXPECT_EQ(scene->CurrentState(), SeqStrong::State::MainUpdate);
}

// A refused step shows no dialog of the scene's own and leaves the target's
// colour as it was.
TEST_F(EnhanceTest, ARefusedStepChangesNothing) {
    Own(1, 0, 3, 120, 40, 40);
    Own(1, 1, 1, 20, 80, 60);
    Stones(500, 500, 500);
    SeqStrongEquip* scene = Open<SeqStrongEquip>();
    ASSERT_NE(scene, nullptr);
    EnhanceUIBridge& screen = *scene->Screen();
    Choose(*scene, false, 0);
    Choose(*scene, true, 0);
    const std::shared_ptr<ItemData> target = screen.GetStrongItemData();
    const ColorRGB before = target->ViewColor();
    TemporaryDirectory blocked;
    // A directory stands where the save file should be written, so saving fails and the step is
    // refused. The path set below leaves out the extension that the directory's name carries.
    std::filesystem::create_directory(blocked.Path() + "/LocalData.json");
    LocalSaveSystem::Instance()->LocalData.SetPath(blocked.Path() + "/LocalData");
    // No result dialog within the waiting time; the scene must also have found its way back to its
    // main state by itself.
    EXPECT_EQ(Enhance(*scene), nullptr);
    EXPECT_EQ(scene->CurrentState(), SeqStrong::State::MainUpdate);
    EXPECT_EQ(Find<DialogUIBridge>(), nullptr);
    EXPECT_EQ(target->ViewColor().R, before.R);
    EXPECT_EQ(target->ViewColor().G, before.G);
    EXPECT_EQ(target->ViewColor().B, before.B);
    EXPECT_EQ(target->Strong(), 3);
    // The same object is still the target, unlike after a successful step, where a new one takes
    // its place.
    EXPECT_EQ(screen.GetStrongItemData(), target);
}

}  // namespace

namespace {

// Tests the dialog by itself, without a scene: a weapon, a piece of armour and a skill piece
// differ in the caption, and the skill piece alone shows a cost.
TEST_F(EnhanceTest, TheResultDialogShowsTheLevelTheColoursAndAPiecesCost) {
    struct Case {
        int id;
        std::string caption;
        bool cost;
    };
    const std::string q = "SafeArea/ItemEnhanceDialogUI/";
    for (const Case& c : {Case{1, MessageTextSystem::UI_AttackPower(), false},
                          Case{11, MessageTextSystem::UI_DefensePower(), false},
                          Case{41, MessageTextSystem::UI_Status(), true}}) {
        SCOPED_TRACE(c.id);
        auto item = ItemUtil::ConvertItemData(c.id, 0, 0, 60, 30, 10)->ItemData;
        ItemEnhanceDialogUIBridge* dialog = nullptr;
        // The dialog arrives through the callback, possibly some steps later, so the loop gives it
        // up to five.
        ItemEnhanceDialogUIBridge::Instantiate([&](ItemEnhanceDialogUIBridge* d) { dialog = d; });
        for (int i = 0; i < 5 && dialog == nullptr; ++i) Step();
        ASSERT_NE(dialog, nullptr);
        // Pressing OK before any end action does nothing.
        dialog->OkButton()->onClick.Invoke();
        // Fractions are chosen so that rounding would show: 199.99 must read 199, 0.5 must read 0
        // and 12.9 must read 12.
        dialog->SetItemData(item, ColorRGB(199.99f, 0.5f, 10), ColorRGB(200.2f, 1, 12.9f));
        platform::GameObject* ui = dialog->UI();
        // The name and the full-width plus with the level, level 0 too.
        std::string title = MessageTextSystem::UI_ItemEnhanceDialogTitle();
        // The bytes are the full-width plus in UTF-8. The literal is split before the 0, because 0
        // is a hex digit and would otherwise be read as part of the last escape.
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{0}", item->ViewName()},
                                          {"{1}", "\xEF\xBC\x8B" "0"}})
            if (size_t at = title.find(mark); at != std::string::npos) title.replace(at, mark.size(), value);
        EXPECT_EQ(TextAt(ui, q + "TitleText"), title);
        EXPECT_EQ(TextAt(ui, q + "Status/RText"), "199");
        EXPECT_EQ(TextAt(ui, q + "Status/GText"), "0");
        EXPECT_EQ(TextAt(ui, q + "AfterStatus/BText"), "12");
        EXPECT_EQ(TextAt(ui, q + "Status/StatusText"), c.caption);
        EXPECT_EQ(platform::UILayout::FindObject(ui, q + "Cost")->ActiveSelf(), c.cost);
        if (c.cost) {
            // The cost belongs to BattleItem, so the item has to be cast to it first.
            const ColorRGB cost = std::dynamic_pointer_cast<BattleItem>(item)->SkillCost();
            EXPECT_EQ(TextAt(ui, q + "Cost/RText"), std::to_string(cost.GetR()));
        }
        // An item without a description sets no demand on the label, which is then compared with
        // its own text.
        EXPECT_EQ(TextAt(ui, q + "Comment/CommentText"), item->Detail().empty() ? TextAt(ui, q + "Comment/CommentText")
                                                                                 : item->Detail());
        int ended = 0;
        // With an end action set, the same button that did nothing before now calls it once.
        dialog->SetEvents([&] { ++ended; });
        dialog->OkButton()->onClick.Invoke();
        EXPECT_EQ(ended, 1);
        // Removes the dialog before the next case creates its own.
        platform::Object::Destroy(dialog->gameObject());
        Step();
    }
}

}  // namespace

namespace {

// A new sort order clears the popup's selection and cost and lists again in that order.
TEST_F(EnhanceTest, SortingThePopupClearsItsSelection) {
    Own(1, 0, 1, 100, 50, 50);
    Own(1, 1, 6, 100, 50, 50);
    Own(1, 2, 3, 100, 50, 50);
    SeqStrongEquip* scene = Open<SeqStrongEquip>();
    ASSERT_NE(scene, nullptr);
    // The level 1 copy becomes the target, which leaves levels 6 and 3 to be listed as materials.
    Choose(*scene, false, 0);
    scene->OnUpMaterial();
    EnhancePopupUIBridge& popup = *scene->Popup();
    Tap(popup, 0);
    ASSERT_NE(popup.GetSelectItem(), nullptr);
    EXPECT_NE(popup.UseStoneR->text(), "-");
    popup.SortChange(MessageTextSystem::UI_SortStrong());
    // The choice is kept in the save under the equipment kind, the same setting the carry-in
    // screen uses.
    EXPECT_EQ(Save().SortTypeEquip, ItemSortUtil::SortType::Strong);
    EXPECT_EQ(popup.GetSelectItem(), nullptr);
    // With the selection gone there is nothing to hand over, so deciding is off until an item is
    // tapped again.
    EXPECT_FALSE(popup.DecideBtn->IsInteractable());
    EXPECT_EQ(popup.UseStoneR->text(), "-");
    ASSERT_EQ(popup.ShownSlots().size(), 2u);
    // Sorting by level puts the highest first.
    EXPECT_EQ(popup.ShownSlots()[0].Panel->ItemData->Strong(), 6);
    EXPECT_EQ(popup.ShownSlots()[1].Panel->ItemData->Strong(), 3);
}

}  // namespace

/*
 * Drives the sale scene through slot taps, tab switches and button clicks, stepping frames in
 * between, and checks the selection, the stone preview, the save data and the photo files. Tests
 * that open the scene give the player items first and read the slots by index afterwards. A
 * completed sale goes from taps to the sale button, the popup's decide button and a completion
 * message, and the scene is back in its main state once that message is answered. Other tests cut
 * this path short with a refused write, a held screen or a scene destroyed during set-up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ItemKeepingWorld.h"
#include "game/core/DialogUIBridge.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/screens/EquipDetailComponent.h"
#include "game/items/screens/ItemSalePopupUIBridge.h"
#include "game/items/screens/ItemSaleUIBridge.h"
#include "game/items/screens/SeqSaleItem.h"
#include "game/items/screens/SkillDetailComponent.h"

namespace {

using Tab = ItemSortUtil::TabType;

class SaleTest : public ItemKeepingWorld {
protected:
    SeqSaleItem* Open() { return Launch<SeqSaleItem>(SeqSaleItem::State::MainUpdate); }
    // Reads the numbers in the order the selection list holds them, so comparing with 1, 2, 3
    // checks both the order of the list and that the numbering has no gaps.
    static std::vector<int> Numbers(const ItemSaleUIBridge& screen) {
        std::vector<int> numbers;
        for (const auto& entry : screen.SelectItems()) numbers.push_back(entry.SelectNo);
        return numbers;
    }
    // Looks only at the slots of the tab on show, so the result can be smaller than the selection
    // when items of other tabs are selected.
    static int Badges(const ItemSaleUIBridge& screen) {
        int n = 0;
        for (const auto& slot : screen.ShownSlots()) n += Shown(slot.Frame->Select) ? 1 : 0;
        return n;
    }
    // The order is red, green, blue, rainbow: "9/0/0/1" means nine red stones and one rainbow
    // stone.
    static std::string Preview(const ItemSaleUIBridge& screen) {
        return screen.GetStoneR->text() + "/" + screen.GetStoneG->text() + "/" + screen.GetStoneB->text() + "/" +
               screen.GetStone7->text();
    }
    // The popup opened and confirmed; the scene's sale routine run to its completion message.
    DialogUIBridge* Confirm(SeqSaleItem& scene) {
        ItemSaleUIBridge& screen = *scene.Screen();
        screen.SaleBtn->onClick.Invoke();
        // The popup may need some frames to appear. The wait ends as soon as it does and gives up
        // after ten frames.
        for (int i = 0; i < 10 && screen.Popup() == nullptr; ++i) Step();
        EXPECT_NE(screen.Popup(), nullptr);
        // The EXPECT above records the failure but does not stop the function, and an ASSERT
        // cannot be used in a function that returns a value. This return keeps the next line from
        // using a null popup.
        if (screen.Popup() == nullptr) return nullptr;
        screen.Popup()->DecideBtn->onClick.Invoke();
        DialogUIBridge* dialog = nullptr;
        // The search comes before each step, so no frame runs after the message is found. If none
        // turns up within 60 frames the result is null, which ARefusedSaleReportsNoSuccess expects
        // as its proper outcome.
        for (int i = 0; i < 60 && (dialog = Find<DialogUIBridge>()) == nullptr; ++i) Step();
        return dialog;
    }
    std::string Photo(const std::string& name) {
        const std::string path = Norvik::FileUtil::GetDocumentsPath() + "/" + name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the path is returned.
        std::ofstream(path) << "png";
        return path;
    }
};

// Shares by colour, strength level + 1, the colour factor 3 and the
// non-colour factor 1 of the local account.
TEST_F(SaleTest, ThePreviewAddsTheStonesOfEverySelectedItem) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<ItemData>> items;
        int r, g, b, rainbow;
    };
    auto equip = [&](int level, int r, int g, int b) {
        return ItemUtil::ConvertItemData(1, 0, level, r, g, b)->ItemData;
    };
    auto piece = ItemUtil::ConvertItemData(41, 0, 0, 10, 20, 30)->ItemData;
    auto herb = ItemUtil::ConvertItemData(72, 0, 3, 0, 0, 0)->ItemData;
    // The cast result is used without a check, so the piece has to be a BattleItem. A piece
    // without a battle colour falls back to black.
    const ColorRGB battle = std::dynamic_pointer_cast<BattleItem>(piece)->BattleColor().value_or(ColorRGB{0, 0, 0});
    // The expected stones come from the sale formula itself, with strength 1 for a level 0 piece.
    // The case therefore checks which colour is passed in, not the arithmetic, which the equipment
    // rows cover with fixed numbers.
    const auto pieceStone = SaleSystem::SaleItemSimulate(ServerDefine::ItemSubCategoryId::Skill, battle.GetR(),
                                                         battle.GetG(), battle.GetB(), 1);
    // First row: strength 2 + 1 = 3, times the colour factor 3, gives 9 to share. Red has 100 of
    // 200, so 4.5, and green and blue have 50 of 200, so 2.25 each; the whole parts 4, 2 and 2 are
    // expected, and the sum may stay below 9. In the last row each item is worked out by itself
    // and then added: red 4 + 3 = 7, green 2, blue 2 and one rainbow stone from the herb.
    const Case cases[] = {
        {"level 2, (100, 50, 50): 9 to share", {equip(2, 100, 50, 50)}, 4, 2, 2, 0},
        {"level 0 sells with strength 1", {equip(0, 100, 0, 0)}, 3, 0, 0, 0},
        {"no colour, nothing", {equip(5, 0, 0, 0)}, 0, 0, 0, 0},
        {"a use item, one rainbow stone whatever its level", {herb}, 0, 0, 0, 1},
        {"a skill piece by its battle colour", {piece}, pieceStone.R, pieceStone.G, pieceStone.B, 0},
        {"all of them add up", {equip(2, 100, 50, 50), herb, equip(0, 100, 0, 0)}, 7, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ItemSaleUIBridge::SelectStruct> selection;
        // The size is read before the item is added, so the numbers start at 1 as they do on the
        // screen.
        for (const auto& item : c.items) selection.push_back({item, static_cast<int>(selection.size()) + 1});
        const SaleSystem::ColorStone stone = ItemSaleUIBridge::CalcSaleStone(selection);
        EXPECT_EQ(stone.R, c.r);
        EXPECT_EQ(stone.G, c.g);
        EXPECT_EQ(stone.B, c.b);
        EXPECT_EQ(stone.Vezudov, c.rainbow);
    }
}

TEST_F(SaleTest, TheSelectionHoldsTenNumberedUnlockedItemsAcrossTheTabs) {
    // Eleven unlocked copies, one more than the selection can hold. Each is level 0 and pure red,
    // so it is worth exactly three red stones.
    for (int m = 0; m < 11; ++m) Own(1, m, 0, 100, 0, 0);
    OwnLocked(1, 11, 0, 100, 0, 0);
    Own(72, 0, 0, 0, 0, 0);
    SeqSaleItem* scene = Open();
    ASSERT_NE(scene, nullptr);
    ItemSaleUIBridge& screen = *scene->Screen();
    // Eleven unlocked copies, the locked one and the use item make 13; the count covers every tab,
    // not just the one shown.
    EXPECT_EQ(screen.ItemCount->text(), "13/500");
    EXPECT_FALSE(screen.SaleBtn->IsInteractable());
    EXPECT_EQ(Preview(screen), "0/0/0/0");
    for (size_t i = 0; i < 4; ++i) Tap(screen, i);
    EXPECT_EQ(Numbers(screen), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(screen.SaleBtn->IsInteractable());
    // The second of four out: the others close up in their order.
    Tap(screen, 1);
    EXPECT_EQ(Numbers(screen), (std::vector<int>{1, 2, 3}));
    // Slot 3 carried number 4 and moves down to 3 once slot 1 is out.
    EXPECT_EQ(screen.ShownSlots()[3].Frame->SelectCountText->text(), "3");
    EXPECT_FALSE(Shown(screen.ShownSlots()[1].Frame->Select));
    // A locked item is shown but never selected.
    std::shared_ptr<ItemData> locked = Tap(screen, 11);
    ASSERT_TRUE(locked && locked->LockFlg());
    EXPECT_EQ(screen.SelectItems().size(), 3u);
    EXPECT_EQ(screen.EquipDetail->Item(), locked);
    // The use item on its tab counts in the preview; only this tab's badges show.
    screen.OnItem();
    Tap(screen, 0);
    EXPECT_EQ(Badges(screen), 1);
    // Three red items at three stones each give 9, and the use item adds the rainbow stone, though
    // the equipment is on another tab.
    EXPECT_EQ(Preview(screen), "9/0/0/1");
    screen.OnEquip();
    EXPECT_EQ(Badges(screen), 3);
    // Slots 0, 2 and 3 and the use item are already in, so these six bring the selection to
    // exactly ten.
    for (size_t i : {1, 4, 5, 6, 7, 8}) Tap(screen, i);
    ASSERT_EQ(screen.SelectItems().size(), 10u);
    // An eleventh: the selection stays, the detail shows it.
    std::shared_ptr<ItemData> eleventh = Tap(screen, 9);
    EXPECT_EQ(screen.SelectItems().size(), 10u);
    EXPECT_EQ(screen.EquipDetail->Item(), eleventh);
    EXPECT_FALSE(Shown(screen.ShownSlots()[9].Frame->Select));
    // Locking a selected item takes it out.
    Tap(screen, 0);
    Tap(screen, 0);
    ASSERT_EQ(screen.SelectItems().size(), 10u);
    screen.EquipDetail->LockOffButton()->onClick.Invoke();
    Steps(3);
    EXPECT_EQ(screen.SelectItems().size(), 9u);
    EXPECT_EQ(Numbers(screen), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Reset empties it.
    screen.ResetBtn->onClick.Invoke();
    EXPECT_TRUE(screen.SelectItems().empty());
    EXPECT_FALSE(screen.SaleBtn->IsInteractable());
    EXPECT_EQ(Badges(screen), 0);
    EXPECT_EQ(Preview(screen), "0/0/0/0");
}

TEST_F(SaleTest, ASaleCreditsThePreviewAndTakesTheSoldItemsOffTheScreen) {
    Own(1, 0, 2, 100, 50, 50);
    Own(1, 1, 0, 30, 60, 90);
    Own(11, 0, 1, 20, 20, 20);
    Own(72, 0, 0, 0, 0, 0);
    Own(2, 0, 0, 10, 10, 10);
    SeqSaleItem* scene = Open();
    ASSERT_NE(scene, nullptr);
    ItemSaleUIBridge& screen = *scene->Screen();
    // This has to be a copy: the sale changes the database's player data, and a reference would
    // show the new values on both sides of the subtractions below.
    const auto before = _network->LocalSv().Database().PlayerData();
    Tap(screen, 0);
    Tap(screen, 2);
    screen.OnItem();
    Tap(screen, 0);
    // Taken before the sale, because the selection is empty once it has gone through.
    const SaleSystem::ColorStone preview = ItemSaleUIBridge::CalcSaleStone(screen.SelectItems());
    // The popup lists the selection; closing it keeps everything.
    screen.SaleBtn->onClick.Invoke();
    Steps(3);
    ASSERT_NE(screen.Popup(), nullptr);
    EXPECT_EQ(screen.Popup()->GetStoneR->text(), std::to_string(preview.R));
    EXPECT_EQ(screen.Popup()->GetStone7->text(), "1");
    // Taps under the popup change nothing.
    Tap(screen, 0);
    EXPECT_EQ(screen.SelectItems().size(), 3u);
    screen.Popup()->CloseBtn->onClick.Invoke();
    Steps(2);
    EXPECT_EQ(screen.Popup(), nullptr);
    EXPECT_EQ(screen.SelectItems().size(), 3u);
    EXPECT_TRUE(screen.SaleBtn->IsInteractable());

    // A named clip has to be in place before the sale, since the check below counts plays by that
    // name.
    SoundManager::Instance()->Database().SaleSe = std::make_shared<platform::AudioClip>("Sale", 1.0f);
    DialogUIBridge* dialog = Confirm(*scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(scene->CurrentState(), SeqSaleItem::State::Sale);
    EXPECT_FALSE(CustomItemPanel::ViewDetail) << "no detail window under the message";
    EXPECT_EQ(Played("Sale"), 1);
    const auto& after = _network->LocalSv().Database().PlayerData();
    EXPECT_EQ(after.StoneR - before.StoneR, preview.R);
    EXPECT_EQ(after.StoneG - before.StoneG, preview.G);
    EXPECT_EQ(after.StoneB - before.StoneB, preview.B);
    EXPECT_EQ(after.StoneVezudovFree - before.StoneVezudovFree, preview.Vezudov);
    EXPECT_EQ(_network->PlayerData.StoneR, after.StoneR) << "the player data was read again";
    EXPECT_EQ(screen.ItemCount->text(), "2/500");
    EXPECT_TRUE(screen.SelectItems().empty());
    EXPECT_FALSE(screen.SaleBtn->IsInteractable());
    EXPECT_EQ(screen.Popup(), nullptr);
    // The close button waits for the message.
    scene->OnClose();
    EXPECT_EQ(scene->CurrentState(), SeqSaleItem::State::Sale);
    dialog->OkBtn()->onClick.Invoke();
    Steps(3);
    EXPECT_EQ(scene->CurrentState(), SeqSaleItem::State::MainUpdate);
    EXPECT_TRUE(CustomItemPanel::ViewDetail);
    // The rest close up: the item tab is shown and empty; two equipment items left.
    EXPECT_TRUE(screen.ShownSlots().empty());
    screen.OnEquip();
    ASSERT_EQ(screen.ShownSlots().size(), 2u);
    // Slots 0 and 2 were sold, which leaves the second copy of item 1 and then item 2, still in
    // the order they were acquired.
    EXPECT_EQ(screen.ShownSlots()[0].Panel->ItemData->MultiId(), 1);
    EXPECT_EQ(screen.ShownSlots()[1].Panel->ItemData->JsonData()->Id, 2);
    EXPECT_EQ(Save().ItemDatabase.ItemDatas.size(), 2u);
}

TEST_F(SaleTest, APhotoGoesOnlyWithTheLastCopyOfItsKind) {
    Own(41, 0, 0, 10, 20, 30);
    Own(41, 1, 0, 10, 20, 30);
    Own(42, 0, 0, 10, 20, 30);
    // Held by reference, so the lookups after the sale see the live settings, not a copy from
    // before it.
    auto& photos = Save().ItemPhotoSettingDatabase;
    const std::string fire = Photo("41_Fire.png");
    const std::string guard = Photo("42_Guard.png");
    photos.AddItemPhotoSetting(41, "Fire", "41_Fire.png");
    photos.AddItemPhotoSetting(42, "Guard", "42_Guard.png");
    SeqSaleItem* scene = Open();
    ASSERT_NE(scene, nullptr);
    ItemSaleUIBridge& screen = *scene->Screen();
    screen.OnSkill();
    // Slot 0 is one of the two copies of 41 and slot 2 is the single 42, so the sale leaves one 41
    // and no 42.
    Tap(screen, 0);
    Tap(screen, 2);
    DialogUIBridge* dialog = Confirm(*scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(std::filesystem::exists(fire)) << "one Fire piece is still owned";
    EXPECT_EQ(photos.FindItemPhotoName(41, "Fire"), "41_Fire.png");
    EXPECT_FALSE(std::filesystem::exists(guard));
    // An empty result means the setting went together with the file; otherwise a name would be
    // left pointing at a missing picture.
    EXPECT_FALSE(photos.FindItemPhotoName(42, "Guard"));
}

}  // namespace

namespace {

// A sale the server refuses (here the local save cannot be written) reports
// nothing: no sound, no message, the items and the selection stay and the
// popup closes.
TEST_F(SaleTest, ARefusedSaleReportsNoSuccess) {
    Own(1, 0, 2, 100, 50, 50);
    Own(1, 1, 0, 30, 60, 90);
    SeqSaleItem* scene = Open();
    ASSERT_NE(scene, nullptr);
    ItemSaleUIBridge& screen = *scene->Screen();
    Tap(screen, 0);
    SoundManager::Instance()->Database().SaleSe = std::make_shared<platform::AudioClip>("Sale", 1.0f);
    TemporaryDirectory blocked;
    // The save file's place is taken by a folder.
    std::filesystem::create_directory(blocked.Path() + "/LocalData.json");
    // The path is switched only after the scene is open and the item is selected, so the set-up
    // works on the normal save and just the sale's own write meets the folder.
    LocalSaveSystem::Instance()->LocalData.SetPath(blocked.Path() + "/LocalData");
    // Null here means that no message came within the waiting time. The popup did have to open, as
    // Confirm records a failure if it does not.
    EXPECT_EQ(Confirm(*scene), nullptr);
    EXPECT_EQ(scene->CurrentState(), SeqSaleItem::State::MainUpdate);
    EXPECT_EQ(Played("Sale"), 0);
    EXPECT_EQ(screen.Popup(), nullptr);
    EXPECT_FALSE(screen.IsBusy());
    ASSERT_EQ(screen.SelectItems().size(), 1u);
    EXPECT_TRUE(screen.SaleBtn->IsInteractable());
    EXPECT_EQ(screen.ShownSlots().size(), 2u);
    EXPECT_TRUE(CustomItemPanel::ViewDetail);
}

// While the sale routine runs the screen and the popup hold still, and the
// routine sells what was selected when it began.
TEST_F(SaleTest, TheControlsAreHeldWhileTheSaleRuns) {
    Own(1, 0, 2, 100, 50, 50);
    Own(1, 1, 0, 30, 60, 90);
    SeqSaleItem* scene = Open();
    ASSERT_NE(scene, nullptr);
    ItemSaleUIBridge& screen = *scene->Screen();
    Tap(screen, 0);
    screen.SaleBtn->onClick.Invoke();
    Steps(3);
    ASSERT_NE(screen.Popup(), nullptr);
    // Setting the hold by hand lets the checks run at a fixed point, without having to catch the
    // sale routine between two frames.
    screen.SetBusy(true);
    EXPECT_FALSE(screen.Popup()->DecideBtn->IsInteractable());
    EXPECT_FALSE(screen.Popup()->CloseBtn->IsInteractable());
    EXPECT_FALSE(screen.ResetBtn->IsInteractable());
    // These calls go past the disabled buttons straight to the methods, so each method has to
    // respect the hold by itself.
    screen.ResetSelection();
    screen.SaleCancel();
    screen.SortChange(MessageTextSystem::UI_SortStrong());
    EXPECT_EQ(screen.SelectItems().size(), 1u);
    EXPECT_NE(screen.Popup(), nullptr);
    EXPECT_EQ(Save().SortTypeEquip, ItemSortUtil::SortType::Get);
    // The hold must be lifted before the decide button is pressed, as it was just shown to be
    // disabled while the screen is busy.
    screen.SetBusy(false);
    screen.Popup()->DecideBtn->onClick.Invoke();
    // The first frame of the routine holds the screen again.
    Step();
    // The routine may still be working or may already have reached its message, depending on how
    // much one frame gets done; both count as held.
    EXPECT_TRUE(screen.IsBusy() || scene->CurrentState() == SeqSaleItem::State::Sale);
    for (int i = 0; i < 30 && Find<DialogUIBridge>() == nullptr; ++i) Step();
    ASSERT_EQ(Save().ItemDatabase.ItemDatas.size(), 1u);
    // Only the untouched copy is left, so the sale took the item selected at the start.
    EXPECT_EQ(Save().ItemDatabase.ItemDatas[0].MultiId, 1);
}

}  // namespace

namespace {

// Sorting one tab keeps the other tab's order and the whole selection.
TEST_F(SaleTest, SortingATabKeepsTheOtherTabsAndTheSelection) {
    Own(1, 0, 1, 100, 0, 0);
    Own(1, 1, 5, 100, 0, 0);
    Own(41, 0, 0, 10, 20, 30);
    Own(41, 1, 3, 10, 20, 30);
    SeqSaleItem* scene = Open();
    ASSERT_NE(scene, nullptr);
    ItemSaleUIBridge& screen = *scene->Screen();
    // Kept as a pointer to recognise the same item later. It is level 1, so sorting this tab by
    // strength would put the level 5 copy in its place.
    std::shared_ptr<ItemData> first = Tap(screen, 0);
    screen.OnSkill();
    Tap(screen, 1);
    screen.SortChange(MessageTextSystem::UI_SortStrong());
    EXPECT_EQ(Save().SortTypeSkill, ItemSortUtil::SortType::Strong);
    EXPECT_EQ(screen.ShownSlots()[0].Panel->ItemData->Strong(), 3);
    // The level 3 piece was tapped in slot 1 as the second selection. Sorting brings it to slot 0,
    // and its number 2 has to come along.
    EXPECT_EQ(screen.ShownSlots()[0].Frame->SelectCountText->text(), "2") << "the badge moved with its picture";
    screen.OnEquip();
    EXPECT_EQ(screen.ShownSlots()[0].Panel->ItemData, first) << "the equipment keeps its order";
    EXPECT_EQ(Numbers(screen), (std::vector<int>{1, 2}));
    EXPECT_EQ(Badges(screen), 1);
}

}  // namespace

namespace {

// A scene left during its set-up (as a network error's way to the logo
// leaves it) does not keep the sounds held.
TEST_F(SaleTest, LeavingDuringTheSetUpLeavesTheSoundsOn) {
    Own(1, 0, 0, 100, 0, 0);
    // Built by hand because Open asks for a scene already in MainUpdate, which is past the set-up
    // this test has to interrupt.
    auto* scene = platform::GameObject::Create("Scene")->AddComponent<SeqSaleItem>();
    Step();
    // Without this check the test could pass on a scene that had already finished its set-up and
    // let the sounds go.
    ASSERT_EQ(scene->CurrentState(), SeqSaleItem::State::Init);
    platform::Object::Destroy(scene->gameObject());
    // Destruction is deferred, so frames must pass before the scene is really gone and its
    // clean-up has run.
    Steps(2);
    SoundManager::Instance()->PlayButtonSe();
    EXPECT_EQ(Played("Button"), 1);
}

}  // namespace

// Item keeping played from a clean user folder in local-server mode: after
// the first start a stock is granted (copies to enhance, a locked and a
// level-10 item, stones); then home, the customise hub and each of its four
// scenes and back; an equipment item and a skill piece enhanced with a
// second copy each; three items sold; an item locked in the item list. After
// a restart the save file holds all of it and the sale screen refuses the
// locked item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemKeepingJourney.h"
#include "game/data/JsonSerializer.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/StrongSystem.h"
#include "game/items/screens/EnhancePopupUIBridge.h"
#include "game/items/screens/EnhanceUIBridge.h"
#include "game/items/screens/ItemEnhanceDialogUIBridge.h"
#include "game/items/screens/ItemListUIBridge.h"
#include "game/items/screens/ItemSalePopupUIBridge.h"
#include "game/items/screens/ItemSaleUIBridge.h"
#include "game/items/screens/SeqCustomize.h"
#include "game/items/screens/SeqItemList.h"
#include "game/items/screens/SeqSaleItem.h"
#include "game/items/screens/SeqStrong.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/SeqHome.h"

namespace journey {
namespace {

using Scenes = std::vector<std::string>;

// Plays one long test through the fixture's driver: stock is written straight into the live save
// data, each screen then acts on it through taps, and the outcome is compared with the save file
// after a relaunch. Nearly every later number depends on the rows and the 500 stones granted at
// the start, so changing the stock means reworking the level, stone and row counts further down.
// What the screens announced, such as the sale preview and the colour and cost of each
// enhancement, is noted on the way and becomes the expected value for the file. The phases build
// on each other and cannot be reordered.
class LocalItemKeeping : public ItemKeepingJourney {};

// An item is identified by its id together with its MultiId, since several copies share one id.
// The result points into the given save, so it lives no longer than that save, and it is nullptr
// when no row matches, which the test uses to show that an item is gone.
const LocalItemJsonData* Row(const LocalSaveJsonData& save, int itemId, int multiId) {
    for (const auto& item : save.ItemDatabase.ItemDatas)
        if (item.ItemId == itemId && item.MultiId == multiId) return &item;
    return nullptr;
}

TEST_F(LocalItemKeeping, TheHubItsScenesAndWhatTheyKeepAcrossARestart) {
    FirstStart();
    // A failed ASSERT inside a helper only leaves the helper, so the test has to ask for fatal
    // failures itself before it goes on.
    if (HasFatalFailure()) return;
    Relaunch();
    // The scene record starts afresh here, so the list compared near the end begins at 00_Init and
    // holds nothing of the first start.
    driver.ClearScenes();
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    TitleToHome();
    if (HasFatalFailure()) return;

    // The granted stock.
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    // Each weapon taken from the master data plays one part: the one to enhance, the one at level
    // 10, the locked one and the one granted nine times. The master data needs at least four
    // weapons, two skills' worth of copies come from a single skill id.
    const int sword = items.GetWeapons()[0]->Id, tenth = items.GetWeapons()[1]->Id;
    const int lockedId = items.GetWeapons()[2]->Id, spare = items.GetWeapons()[3]->Id;
    const int piece = items.GetSkills()[0]->Id, herb = items.GetUses()[0]->Id;
    LocalSaveJsonData& granted = LocalSaveSystem::Instance()->Data();
    // In each row the second value is the item id, the third the MultiId, the fifth the level and
    // the last three numbers R, G and B; a trailing true locks the item. The sword and the piece
    // have a MultiId 1 copy that serves as enhancement material.
    granted.ItemDatabase.ItemDatas = {{0, sword, 0, 0, 2, 0, 180, 90, 40},   {0, sword, 1, 0, 0, 0, 60, 160, 90},
                                      {0, tenth, 0, 0, 10, 0, 90, 90, 90},   {0, lockedId, 0, 0, 1, 0, 50, 50, 50, true},
                                      {0, piece, 0, 0, 1, 0, 90, 200, 90},   {0, piece, 1, 0, 0, 0, 200, 60, 60},
                                      {0, herb, 0, 0, 0, 0, 0, 0, 0},        {0, herb, 1, 0, 0, 0, 0, 0, 0}};
    // Nine copies with MultiId 0 to 8 and levels 0, 1, 2 in turn bring the stock to 8 + 9 = 17
    // rows, enough unlocked ones for the eleven taps of the sale.
    for (int m = 0; m < 9; ++m) granted.ItemDatabase.ItemDatas.push_back({0, spare, m, 0, m % 3, 0, 100, 40 + m, 20});
    granted.PlayerData.StoneR = granted.PlayerData.StoneG = granted.PlayerData.StoneB = 500;
    // The stock was edited into the save data while the game already stood at home, so the local
    // server loads again before the file is written. The balances compared later come from
    // NetworkSystem, not from this object.
    NetworkSystem::Instance()->LocalSv().Load();
    ASSERT_TRUE(LocalSaveSystem::Instance()->Save());

    // Home, the menu bar's customise button, each scene and back.
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    ASSERT_TRUE(TapBar("CustomButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));
    auto* equip = FromHub<SeqStrongEquip>("CoreStrengButton", SceneDef::StrongEquip, SeqStrong::State::MainUpdate);
    ASSERT_NE(equip, nullptr);
    Enhance(*equip, "SafeArea/EEquipUI/", "SafeArea/EEquipPopUI/");
    if (HasFatalFailure()) return;
    auto* skill = FromHub<SeqStrongSkill>("PieceStrengButton", SceneDef::StrongSkill, SeqStrong::State::MainUpdate);
    ASSERT_NE(skill, nullptr);
    Enhance(*skill, "SafeArea/EPieceUI/", "SafeArea/EPiecePopUI/");
    if (HasFatalFailure()) return;

    // The sale: ten at most; then three sold for the stones of the preview.
    auto* sale = FromHub<SeqSaleItem>("SaleButton", SceneDef::SaleItem, SeqSaleItem::State::MainUpdate);
    ASSERT_NE(sale, nullptr);
    ItemSaleUIBridge& screen = *sale->Screen();
    const NetworkSystem& network = *NetworkSystem::Instance();
    // Read after both enhancements, so the differences checked below contain the sale alone.
    const int stonesBefore[] = {network.PlayerData.StoneR, network.PlayerData.StoneG, network.PlayerData.StoneB};
    std::vector<ItemPanel*> unlocked;
    for (const auto& slot : screen.ShownSlots())
        if (slot.Panel && !slot.Panel->ItemData->LockFlg()) unlocked.push_back(slot.Panel.get());
    // Ten panels fill the selection and the eleventh shows the limit. Slots without a panel and
    // locked items were left out above, because a tap on a locked item selects nothing.
    ASSERT_GE(unlocked.size(), 11u);
    for (size_t i = 0; i < 10; ++i) ASSERT_TRUE(TapPanel(unlocked[i]));
    ASSERT_EQ(screen.SelectItems().size(), 10u);
    ASSERT_TRUE(TapPanel(unlocked[10]));
    EXPECT_EQ(screen.SelectItems().size(), 10u) << "an eleventh changes nothing";
    ASSERT_TRUE(driver.Tap(screen.UI(), "SafeArea/ItemSaleUI/TotalPanel/FalseButton"));
    ASSERT_TRUE(screen.SelectItems().empty());
    std::vector<std::pair<int, int>> sold;
    // The screen's order decides which items these are. They must not be the enhanced sword or
    // piece, whose rows are looked up after the restart. Ids are noted rather than panels, since
    // the panels do not outlive this screen.
    for (size_t i : {4u, 5u, 6u}) {
        ASSERT_TRUE(TapPanel(unlocked[i]));
        sold.emplace_back(unlocked[i]->ItemData->JsonData()->Id, unlocked[i]->ItemData->MultiId());
    }
    // Read before the sale is confirmed, while the three items are still selected; std::stoi
    // throws if a label holds no number.
    const int preview[] = {std::stoi(screen.GetStoneR->text()), std::stoi(screen.GetStoneG->text()),
                           std::stoi(screen.GetStoneB->text())};
    ASSERT_TRUE(driver.Tap(screen.UI(), "SafeArea/ItemSaleUI/TotalPanel/TrueButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return screen.Popup() != nullptr; }, 60));
    driver.Frames(2);
    ASSERT_TRUE(driver.Tap(screen.Popup()->UI(), "SafeArea/ItemSalePopUI/TotalPanel/TrueButton"));
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    ASSERT_TRUE(driver.RunUntil([&] { return sale->CurrentState() == SeqSaleItem::State::MainUpdate; }, 120));
    EXPECT_EQ(network.PlayerData.StoneR - stonesBefore[0], preview[0]);
    EXPECT_EQ(network.PlayerData.StoneG - stonesBefore[1], preview[1]);
    EXPECT_EQ(network.PlayerData.StoneB - stonesBefore[2], preview[2]);
    ASSERT_TRUE(driver.Tap(screen.UI(), "SafeArea/ItemSaleUI/CloseButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));

    // The item list: the first spare locked; left through the menu bar.
    auto* list = FromHub<SeqItemList>("ItemListButton", SceneDef::ItemList, SeqItemList::State::MainUpdate);
    ASSERT_NE(list, nullptr);
    ItemListUIBridge& shown = *list->Screen();
    ItemPanel* toLock = nullptr;
    // Only the first match is kept, and its MultiId is noted because nine rows share this id.
    for (const auto& slot : shown.ShownSlots())
        if (slot.Panel && slot.Panel->ItemData->JsonData()->Id == spare && !toLock) toLock = slot.Panel.get();
    ASSERT_NE(toLock, nullptr);
    const int lockedMulti = toLock->ItemData->MultiId();
    ASSERT_TRUE(TapPanel(toLock));
    // The button named LockOFFButton is the one that locks: the saved row has LockFlg set
    // afterwards.
    ASSERT_TRUE(driver.Tap(shown.UI(), "SafeArea/ItemListUI/Detail/EquipDetail/Lock/LockOFFButton"));
    driver.Frames(5);
    ASSERT_TRUE(TapBar("CustomButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));
    // The hub appears five times, once on arrival from home and once after each of its four
    // scenes.
    EXPECT_EQ(driver.Scenes(),
              (Scenes{"00_Init", "10_Logo", "15_Login", "10_Start", "11_Home", "30_Customize", "32_StrongEquip",
                      "30_Customize", "33_StrongSkill", "30_Customize", "34_SaleItem", "30_Customize", "35_ItemList",
                      "30_Customize"}));

    // A restart: the save file holds every change.
    Relaunch();
    auto save = SaveFile();
    ASSERT_TRUE(save);
    const int ids[] = {sword, piece};
    // The levels granted at the start; one enhancement adds one, so the file must show 3 for the
    // sword and 2 for the piece.
    const int levels[] = {2, 1};
    int spent[3] = {0, 0, 0};
    // One step for each Enhance call, in the order of ids: equipment first, then the skill piece.
    ASSERT_EQ(steps.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(ids[k]);
        const LocalItemJsonData* target = Row(*save, ids[k], 0);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Level, levels[k] + 1);
        EXPECT_EQ(target->R, steps[k].Color.GetR());
        EXPECT_EQ(target->G, steps[k].Color.GetG());
        EXPECT_EQ(target->B, steps[k].Color.GetB());
        EXPECT_EQ(Row(*save, ids[k], 1), nullptr) << "the material is gone";
        spent[0] += steps[k].Cost.GetR();
        spent[1] += steps[k].Cost.GetG();
        spent[2] += steps[k].Cost.GetB();
    }
    // Each colour starts at 500, loses what both enhancements cost and gains what the sale preview
    // promised.
    EXPECT_EQ(save->PlayerData.StoneR, 500 - spent[0] + preview[0]);
    EXPECT_EQ(save->PlayerData.StoneG, 500 - spent[1] + preview[1]);
    EXPECT_EQ(save->PlayerData.StoneB, 500 - spent[2] + preview[2]);
    for (const auto& [id, multi] : sold) EXPECT_EQ(Row(*save, id, multi), nullptr) << id << "/" << multi;
    ASSERT_NE(Row(*save, spare, lockedMulti), nullptr);
    EXPECT_TRUE(Row(*save, spare, lockedMulti)->LockFlg);
    EXPECT_TRUE(Row(*save, lockedId, 0)->LockFlg);
    // Seventeen granted, two used up as material and three sold leave twelve.
    EXPECT_EQ(save->ItemDatabase.ItemDatas.size(), 17u - 2u - 3u);

    // After the restart the sale screen refuses the item locked in the list.
    driver.ClearScenes();
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    TitleToHome();
    if (HasFatalFailure()) return;
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    ASSERT_TRUE(TapBar("CustomButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));
    // The scene pointer from before the relaunch is replaced, not used again.
    sale = FromHub<SeqSaleItem>("SaleButton", SceneDef::SaleItem, SeqSaleItem::State::MainUpdate);
    ASSERT_NE(sale, nullptr);
    ItemPanel* lockedPanel = nullptr;
    for (const auto& slot : sale->Screen()->ShownSlots())
        if (slot.Panel && slot.Panel->ItemData->JsonData()->Id == spare && slot.Panel->ItemData->MultiId() == lockedMulti)
            lockedPanel = slot.Panel.get();
    ASSERT_NE(lockedPanel, nullptr);
    EXPECT_TRUE(lockedPanel->ItemData->LockFlg());
    // The tap itself succeeds, yet nothing is selected, and with an empty selection the sale
    // button stays dead.
    ASSERT_TRUE(TapPanel(lockedPanel));
    EXPECT_TRUE(sale->Screen()->SelectItems().empty());
    EXPECT_FALSE(sale->Screen()->SaleBtn->IsInteractable());
}

}  // namespace
}  // namespace journey

// Item keeping against the loopback web service over real HTTP: an
// enhancement refused once, a sale timed out once (each met with one network
// error and the road back through the logo), then both done; an item locked
// in the item list. The service ends with each change made once and nothing
// lost, and the sale screen refuses the locked item after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ItemKeepingJourney.h"
#include "game/core/Define.h"
#include "game/data/Encrypt.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/screens/ItemListUIBridge.h"
#include "game/items/screens/ItemSalePopupUIBridge.h"
#include "game/items/screens/ItemSaleUIBridge.h"
#include "game/items/screens/SeqItemList.h"
#include "game/items/screens/SeqSaleItem.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/WebApi.h"
#include "game/screens/SeqHome.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "tools/webservice/LoopbackService.h"

namespace journey {
namespace {

// Runs the item screens against a loopback HTTP service and compares what the game shows with what
// the service ends up holding. SetUp starts the service and points the game's global server
// addresses at it, and TearDown undoes both. The test seeds the account through service.Edit, arms
// faults on named operations, and drives the screens through the base fixture and its driver.
// After each stage it calls Refresh to copy the account into held, and Held then searches that
// copy. The stages share one account, so each depends on the items and stones left by the one
// before.
class WebItemKeeping : public ItemKeepingJourney {
protected:
    // The service must be running before its addresses are read. The version it announces is taken
    // from the master data shipped with the game, so the two agree and no download starts.
    void SetUp() override {
        ItemKeepingJourney::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        ASSERT_TRUE(text);
        // With exceptions turned off, malformed text gives a value that is not an object, so
        // shipped falls back to 0 instead of the parse throwing.
        auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        const int64_t shipped = document.is_object() ? document.value("VersionDate", int64_t{0}) : 0;
        service.Edit([shipped](loopback::ServiceState& state) {
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 1;
        });
        driver.SetPaced(true);
    }
    // The addresses are global and outlive the fixture, so they are cleared to keep a later test
    // from calling a stopped service.
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        ItemKeepingJourney::TearDown();
    }
    // Counts requests that arrived, whatever became of them: a refused call counts as much as one
    // carried out. The comparison adds 0 or 1 for each request.
    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service.Received()) count += request.Operation == operation;
        return count;
    }
    // Looks in the copy taken by the last Refresh, not in the live service, so call Refresh first.
    // The pointer leads into held.Items and must not be kept across another Refresh. Null means
    // the account had no such item at that time.
    const ItemDataResponse* Held(int itemId, int multiId) const {
        for (const auto& item : held.Items)
            if (item.ItemId == itemId && item.MultiId == multiId) return &item;
        return nullptr;
    }
    // The network error's one dialog answered, then the road back home.
    void BackThroughTheLogo() {
        const size_t before = driver.Dialogs().size();
        ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), testsupport::JourneyDriver::Answer::Ok, 1500));
        // No second error follows the first, on the way to the title either.
        bool again = false;
        // The flag latches, so a second dialog that opens and closes again before the title is
        // still caught.
        driver.RunUntil(
            [&] {
                again = again || testsupport::JourneyDriver::OpenDialog() != nullptr;
                return InScene(SceneDef::Start);
            },
            3000);
        EXPECT_FALSE(again) << "one dialog";
        TitleToHome();
        if (HasFatalFailure()) return;
        // Comparing with the count taken before the answer also covers the stretch from the title
        // to home, which the loop above does not watch.
        EXPECT_EQ(driver.Dialogs().size(), before + 1) << "one dialog";
        ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
        ASSERT_TRUE(TapBar("CustomButton"));
        ASSERT_TRUE(driver.RunTo(SceneDef::Customize));
    }
    // Takes the first account, the only one this test creates; at() throws if there is none.
    void Refresh() { held = service.State().Accounts.at(0); }
    bool TapPicture(ItemPanel* panel) { return TapPanel(panel); }

    loopback::LoopbackService service;
    loopback::Account held;
};

TEST_F(WebItemKeeping, ARefusedStepAndATimedOutSaleThenBothDoneOnceAndALockKept) {
    FirstStart();
    // A failed ASSERT inside a helper only leaves that helper, so the test has to check and stop
    // by itself here and after the later helper calls.
    if (HasFatalFailure()) return;
    ASSERT_EQ(service.State().Accounts.size(), 1u);
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    const int sword = items.GetWeapons()[0]->Id, spare = items.GetWeapons()[3]->Id;
    // Six items: two swords, numbered 0 at level 2 and 1 as material, and four spares numbered 0
    // to 3. The colours are set by hand, and 500 of each stone gives the later cost and credit
    // checks a known start.
    service.Edit([&](loopback::ServiceState& state) {
        loopback::Account& a = state.Accounts[0];
        a.Items.clear();
        a.Items.push_back({sword, 0, 0, 1, 2, 0, 180, 90, 40, false});
        a.Items.push_back({sword, 1, 0, 1, 0, 0, 60, 160, 90, false});
        for (int m = 0; m < 4; ++m) a.Items.push_back({spare, m, 0, 1, 0, 0, 100, 40 + m, 20, false});
        a.StoneR = a.StoneG = a.StoneB = 500;
    });
    // The game already logged in with the old inventory, so it is started afresh to load the
    // seeded one.
    Relaunch();
    driver.ClearScenes();
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    TitleToHome();
    if (HasFatalFailure()) return;
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    ASSERT_TRUE(TapBar("CustomButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));

    // The first step is refused: one network error, nothing changed.
    loopback::Fault refused;
    // The fault covers a single call, so the retry further down gets through without the fault
    // being cleared.
    refused.ForceResCode = 1;
    refused.Times = 1;
    service.SetFault("StrongItem", refused);
    auto* equip = FromHub<SeqStrongEquip>("CoreStrengButton", SceneDef::StrongEquip, SeqStrong::State::MainUpdate);
    ASSERT_NE(equip, nullptr);
    PressEnhance(*equip, "SafeArea/EEquipUI/", "SafeArea/EEquipPopUI/");
    if (HasFatalFailure()) return;
    BackThroughTheLogo();
    if (HasFatalFailure()) return;
    Refresh();
    ASSERT_NE(Held(sword, 0), nullptr);
    EXPECT_EQ(Held(sword, 0)->Level, 2);
    EXPECT_NE(Held(sword, 1), nullptr) << "the material is kept";
    EXPECT_EQ(held.StoneR, 500);
    // Again, now taken: once.
    steps.clear();
    equip = FromHub<SeqStrongEquip>("CoreStrengButton", SceneDef::StrongEquip, SeqStrong::State::MainUpdate);
    ASSERT_NE(equip, nullptr);
    Enhance(*equip, "SafeArea/EEquipUI/", "SafeArea/EEquipPopUI/");
    if (HasFatalFailure()) return;
    Refresh();
    ASSERT_EQ(steps.size(), 1u);
    ASSERT_NE(Held(sword, 0), nullptr);
    EXPECT_EQ(Held(sword, 0)->Level, 3);
    EXPECT_EQ(Held(sword, 0)->R, steps[0].Color.GetR());
    EXPECT_EQ(Held(sword, 1), nullptr);
    EXPECT_EQ(held.StoneR, 500 - steps[0].Cost.GetR());
    EXPECT_EQ(held.StoneG, 500 - steps[0].Cost.GetG());
    // One refused and one accepted request; a third would mean the game had resent the step by
    // itself.
    EXPECT_EQ(Received("StrongItem"), 2);

    // A step whose target is gone from the reloaded list (its instance was
    // renumbered meanwhile): the base empties, no result is shown.
    loopback::Fault held_back;
    // Holding the list reply back leaves time to change the account after the request has arrived
    // and before the game sees the answer.
    held_back.DelayMilliseconds = 800;
    held_back.Times = 1;
    equip = FromHub<SeqStrongEquip>("CoreStrengButton", SceneDef::StrongEquip, SeqStrong::State::MainUpdate);
    ASSERT_NE(equip, nullptr);
    // Earlier logins and screens have asked for the list too, so the wait below looks for a rise
    // over this count rather than a fixed number.
    const int listsBefore = Received("GetItemList");
    service.SetFault("GetItemList", held_back);
    PressEnhance(*equip, "SafeArea/EEquipUI/", "SafeArea/EEquipPopUI/", 1);
    if (HasFatalFailure()) return;
    // Read now, because the screen drops its base item once the reloaded list no longer contains
    // it.
    const int moved = equip->Screen()->GetStrongItemData()->MultiId();
    ASSERT_TRUE(driver.RunUntil([&] { return Received("GetItemList") > listsBefore; }, 600));
    service.Edit([&](loopback::ServiceState& state) {
        for (auto& item : state.Accounts[0].Items)
            if (item.ItemId == spare && item.MultiId == moved) item.MultiId = 77;
    });
    ASSERT_TRUE(driver.RunUntil([&] { return equip->CurrentState() == SeqStrong::State::MainUpdate; }, 600));
    // A few more frames give a late result dialog the chance to appear before its absence is
    // checked.
    driver.Frames(5);
    EXPECT_EQ(platform::FindObjectOfType<ItemEnhanceDialogUIBridge>(), nullptr);
    EXPECT_FALSE(equip->Screen()->GetStrongItemData());
    EXPECT_FALSE(equip->StrongItem());
    EXPECT_FALSE(equip->Screen()->ChangeMaterialButton()->IsInteractable());
    Refresh();
    ASSERT_NE(Held(spare, 77), nullptr);
    // Level 1, up from the seeded 0, shows the service did carry out the step although the screen
    // had no result to show.
    EXPECT_EQ(Held(spare, 77)->Level, 1);
    ASSERT_TRUE(driver.Tap(equip->Screen()->UI(), "SafeArea/EEquipUI/CloseButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));

    // The first sale times out: one network error, nothing sold.
    loopback::Fault slow;
    // Two seconds beyond the game's own limit, turned into milliseconds: a limit of 10 would give
    // 12000. The game therefore gives up before the service drops the connection.
    slow.DelayMilliseconds = (WebApi::TimeOut + 2) * 1000;
    slow.DropConnection = true;
    slow.Times = 1;
    service.SetFault("SaleItem", slow);
    // Selects the first two spares on the screen and confirms in the popup, leaving their id pairs
    // in chosen so they can be looked up after the panels are gone. It stops at the confirmation,
    // because the two sales end differently.
    auto sell = [&](std::vector<std::pair<int, int>>& chosen) {
        auto* sale = FromHub<SeqSaleItem>("SaleButton", SceneDef::SaleItem, SeqSaleItem::State::MainUpdate);
        ASSERT_NE(sale, nullptr);
        ItemSaleUIBridge& screen = *sale->Screen();
        chosen.clear();
        for (const auto& slot : screen.ShownSlots())
            if (slot.Panel && slot.Panel->ItemData->JsonData()->Id == spare && chosen.size() < 2) {
                ASSERT_TRUE(TapPicture(slot.Panel.get()));
                chosen.emplace_back(spare, slot.Panel->ItemData->MultiId());
            }
        ASSERT_TRUE(driver.Tap(screen.UI(), "SafeArea/ItemSaleUI/TotalPanel/TrueButton"));
        ASSERT_TRUE(driver.RunUntil([&] { return screen.Popup() != nullptr; }, 60));
        driver.Frames(2);
        ASSERT_TRUE(driver.Tap(screen.Popup()->UI(), "SafeArea/ItemSalePopUI/TotalPanel/TrueButton"));
    };
    std::vector<std::pair<int, int>> chosen;
    sell(chosen);
    if (HasFatalFailure()) return;
    BackThroughTheLogo();
    if (HasFatalFailure()) return;
    Refresh();
    for (const auto& [id, multi] : chosen) EXPECT_NE(Held(id, multi), nullptr) << "not sold";
    const int stoneR = held.StoneR, stoneG = held.StoneG;
    // Worked out before the second sale, since sold items can no longer be looked up; this relies
    // on sell picking the same two again. Each item is divided on its own and rounded down: two
    // items of 100 with a factor of 8 give 12 + 12 = 24, not 200 / 8 = 25.
    int creditR = 0, creditG = 0;
    for (const auto& [id, multi] : chosen) {
        creditR += Held(id, multi)->R / service.State().SaleColorFactor;
        creditG += Held(id, multi)->G / service.State().SaleColorFactor;
    }
    sell(chosen);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok, 1500));
    Refresh();
    for (const auto& [id, multi] : chosen) EXPECT_EQ(Held(id, multi), nullptr) << "sold";
    EXPECT_EQ(held.StoneR, stoneR + creditR) << "credited once";
    EXPECT_EQ(held.StoneG, stoneG + creditG);
    auto* sale = IdleIn<SeqSaleItem>(SeqSaleItem::State::MainUpdate);
    ASSERT_NE(sale, nullptr);
    ASSERT_TRUE(driver.Tap(sale->Screen()->UI(), "SafeArea/ItemSaleUI/CloseButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));

    // A lock in the item list, kept by the service and honoured after a restart.
    auto* list = FromHub<SeqItemList>("ItemListButton", SceneDef::ItemList, SeqItemList::State::MainUpdate);
    ASSERT_NE(list, nullptr);
    ItemPanel* toLock = nullptr;
    for (const auto& slot : list->Screen()->ShownSlots())
        if (slot.Panel && slot.Panel->ItemData->JsonData()->Id == spare && !toLock) toLock = slot.Panel.get();
    ASSERT_NE(toLock, nullptr);
    // The number is kept because the panel does not outlive the restart; id and number together
    // find the item again.
    const int lockedMulti = toLock->ItemData->MultiId();
    ASSERT_TRUE(TapPicture(toLock));
    // Tapping LockOFFButton is what sets the lock, as the LockFlg check below shows.
    ASSERT_TRUE(driver.Tap(list->Screen()->UI(), "SafeArea/ItemListUI/Detail/EquipDetail/Lock/LockOFFButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return Received("UpdateItemLock") == 1; }, 300));
    // The request has only arrived at this point, so some frames are run for the exchange to
    // finish.
    driver.Frames(30);
    Refresh();
    ASSERT_NE(Held(spare, lockedMulti), nullptr);
    EXPECT_TRUE(Held(spare, lockedMulti)->LockFlg);
    // Of the six, the two enhancements used up a sword and a spare and the sale took two spares,
    // leaving the enhanced sword and the locked spare.
    EXPECT_EQ(held.Items.size(), 6u - 2u - 2u) << "nothing else lost";

    Relaunch();
    driver.ClearScenes();
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    TitleToHome();
    if (HasFatalFailure()) return;
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    ASSERT_TRUE(TapBar("CustomButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Customize));
    sale = FromHub<SeqSaleItem>("SaleButton", SceneDef::SaleItem, SeqSaleItem::State::MainUpdate);
    ASSERT_NE(sale, nullptr);
    ItemPanel* lockedPanel = nullptr;
    for (const auto& slot : sale->Screen()->ShownSlots())
        if (slot.Panel && slot.Panel->ItemData->MultiId() == lockedMulti &&
            slot.Panel->ItemData->JsonData()->Id == spare)
            lockedPanel = slot.Panel.get();
    // The locked item must still be listed for sale; otherwise the empty selection below would
    // prove nothing.
    ASSERT_NE(lockedPanel, nullptr);
    ASSERT_TRUE(TapPicture(lockedPanel));
    EXPECT_TRUE(sale->Screen()->SelectItems().empty());
}

}  // namespace
}  // namespace journey

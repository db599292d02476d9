// The shop as a returning player meets it against the loopback web service
// over real HTTP: from home through the shop menu to the stone packs, bought
// through a scripted store, cancelled, refused, or timed out and credited at
// the next start; and to the stone exchange, paid free stones first.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "JourneyFixture.h"
#include "game/core/Define.h"
#include "game/core/ScreenLockBridge.h"
#include "game/core/DialogUIBridge.h"
#include "game/data/Encrypt.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/shop/ExchangeSliderUI.h"
#include "game/online/shop/ExchangeStoneUI.h"
#include "game/online/shop/ItemExchangePUIBridge.h"
#include "game/online/shop/ItemExchangePopupUIBridge.h"
#include "game/online/shop/ItemExchangeUIBridge.h"
#include "game/online/shop/Purchaser.h"
#include "game/online/shop/SeqBuyStone.h"
#include "game/online/shop/SeqExchangeStone.h"
#include "game/online/shop/SeqShop.h"
#include "game/online/shop/ShopPUIBridge.h"
#include "game/online/shop/ShopUIBridge.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/WebApi.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/SeqHome.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/device/Store.h"
#include "support/FakeStore.h"
#include "tools/webservice/LoopbackService.h"

namespace journey {
namespace {

using Outcome = testsupport::FakeStore::Outcome;
// Runs the game's shop screens against an in-process web service and a scripted store, both owned
// by the fixture. SetUp creates an account on the service and stores the matching login on the
// device; a test then sets balances or faults, launches to home, opens a shop screen and taps its
// rows. Results are checked from several sides: the texts on screen, the requests and account on
// the service, and the purchases the store holds as started, confirmed or open. Faults and store
// scripts have to be in place before the tap that meets them.
constexpr const char* Password = "abc-def-ghi-jkl";
// An item id the master data knows; the slider test shows it under the name Potion.
constexpr int Potion = 1002;

class ShopJourney : public JourneyFixture {
protected:
    // The service must be started before its addresses are read, and the addresses and the store
    // must be set before a test launches the game. A failed ASSERT here skips the test body, while
    // TearDown still runs.
    void SetUp() override {
        JourneyFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        const int64_t shipped = ShippedMasterVersion();
        ASSERT_GT(shipped, 0);
        service.Edit([shipped](loopback::ServiceState& state) {
            // The service names the master data version and the app version that the game itself
            // has, so both sides agree at login.
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            // A fixed seed makes the account's password data the same in every run.
            std::mt19937 random(7);
            loopback::Account account;
            account.LoginId = 1;
            account.SetPassword(Password, random);
            account.UniqueId = 1001;
            account.Name = "Vuze";
            account.NextCode = 50;
            state.Accounts.push_back(account);
            // Id 1 is taken by the account above, so the next one handed out must be 2.
            state.NextLoginId = 2;
            // Item, pieces and stones of one exchange: one potion for three rainbow stones.
            state.ExchangeItems = {{Potion, 1, 3}};
        });
        // A returning player of that account.
        platform::Preferences::SetInt(LocalSaveSystem::_loginIdTag, 1);
        // Login id, name and password on the device have to match the account created on the
        // service, or the login would not reach it.
        platform::Preferences::SetString(LocalSaveSystem::_nameTag, "Vuze");
        platform::Preferences::SetInt(LocalSaveSystem::_firstTag, 0);
        platform::Preferences::SetInt(LocalSaveSystem::_firstClearTag, 0);
        ASSERT_TRUE(platform::CredentialStore::Write(LocalSaveSystem::_loginPasswordTag, Password));
        // The store lists its products in an order of its own.
        store = std::make_shared<testsupport::FakeStore>();
        // Listed as 100, 10, 50, while the screen shows 10, 50, 100. A screen that matched prices
        // by position would show 980, 120, 490 instead of 120, 490, 980.
        store->Catalogue = {{Purchaser::kProductIDStone100, true, "", 980},
                            {Purchaser::kProductIDStone10, true, "", 120},
                            {Purchaser::kProductIDStone50, true, "", 490}};
        platform::Store::Install(store);
        driver.SetPaced(true);
    }
    // The installed store and the server addresses are global, so they are reset here to keep them
    // from reaching into the next test. The base fixture is torn down last, the reverse of SetUp.
    void TearDown() override {
        platform::Store::Install(nullptr);
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        JourneyFixture::TearDown();
    }
    // Gives 0 when the resource is missing, is not a JSON object or has no VersionDate; SetUp
    // asserts a value above 0 and so stops on each of these.
    static int64_t ShippedMasterVersion() {
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        if (!text) return 0;
        // With exceptions switched off, a parse error yields a discarded value, which is_object()
        // turns down.
        auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        return document.is_object() ? document.value("VersionDate", int64_t{0}) : 0;
    }
    // Counts requests as they arrived, so those answered with a refusal or dropped by a fault
    // count as well.
    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service.Received()) count += request.Operation == operation;
        return count;
    }
    // The last request of the operation as the service deciphered it.
    nlohmann::json LastRequest(const std::string& operation) const {
        // Stays null when no request matches, and value() on a null JSON throws, so a request that
        // never came fails the test instead of passing by default.
        nlohmann::json last;
        for (const auto& request : service.Received())
            if (request.Operation == operation && request.RequestJson) last = nlohmann::json::parse(*request.RequestJson);
        return last;
    }
    // Each call fetches the service's state anew into _state and returns a reference into it. Use
    // that reference before the next call, which replaces what it points to; at(0) throws if there
    // is no account.
    const loopback::Account& Account() {
        _state = service.State();
        return _state.Accounts.at(0);
    }
    // Free and paid rainbow stones are separate balances on the account. The tests call this
    // before Launch, so the game starts with them.
    void SetBalance(int free, int paid) {
        service.Edit([free, paid](loopback::ServiceState& state) {
            state.Accounts[0].StoneVezudovFree = free;
            state.Accounts[0].StoneVezudov = paid;
        });
    }

    void Launch() {
        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        TitleToHome();
    }
    // Returns nothing because ASSERT needs a void function. After a failure here the callers still
    // go on, but then find no idle shop scene and return nullptr.
    void OpenShop() {
        ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr) << platform::SceneManager::ActiveSceneName();
        auto* bar = platform::FindObjectOfType<HomeUIBridge>();
        ASSERT_NE(bar, nullptr);
        // The button lies under either FalseBtn or TrueBtn. The second path is tried only when the
        // first tap fails, so the shop is not tapped twice.
        ASSERT_TRUE(driver.Tap(bar->UI(), "SafeArea/BHomeUI/FalseBtn/ShopButton") ||
                    driver.Tap(bar->UI(), "SafeArea/BHomeUI/TrueBtn/ShopButton"));
        ASSERT_TRUE(driver.RunTo(SceneDef::Shop)) << platform::SceneManager::ActiveSceneName();
    }
    // Uses EXPECT because it returns a value; nullptr tells the test that the list was not
    // reached, and each caller asserts on it. The scene is returned only once it idles in
    // MainUpdate, where rows take taps.
    SeqBuyStone* OpenPacks() {
        OpenShop();
        SeqShop* shop = IdleIn<SeqShop>(SeqShop::State::MainUpdate);
        if (shop == nullptr) return nullptr;
        EXPECT_TRUE(driver.Tap(shop->Screen()->UI(), "SafeArea/ShopMenuUI/ShopButton"));
        EXPECT_TRUE(driver.RunTo(SceneDef::BuyStone)) << platform::SceneManager::ActiveSceneName();
        return IdleIn<SeqBuyStone>(SeqBuyStone::State::MainUpdate);
    }
    SeqExchangeStone* OpenExchange() {
        OpenShop();
        SeqShop* shop = IdleIn<SeqShop>(SeqShop::State::MainUpdate);
        if (shop == nullptr) return nullptr;
        EXPECT_TRUE(driver.Tap(shop->Screen()->UI(), "SafeArea/ShopMenuUI/ExchangeButton"));
        EXPECT_TRUE(driver.RunTo(SceneDef::ExchangeStone)) << platform::SceneManager::ActiveSceneName();
        SeqExchangeStone* scene = IdleIn<SeqExchangeStone>(SeqExchangeStone::State::MainUpdate);
        if (scene == nullptr) return nullptr;
        // The scene and its screen keep separate states, and both must reach MainUpdate before a
        // row is tapped.
        EXPECT_TRUE(driver.RunUntil(
            [&] { return scene->Screen()->CurrentState() == ItemExchangeUIBridge::State::MainUpdate; }, 60));
        return scene;
    }
    // True only says that the tap was made, not that the row reacted: the tests also get true for
    // rows that are not interactable. A missing background gives false.
    bool TapRow(const platform::Image* background) {
        return background != nullptr && driver.Tap(*background->rectTransform());
    }
    // The dialog's message once one is open; empty when none came.
    std::string WaitDialogMessage(int limit = 1200) {
        // The limit counts frames. The dialog is left open, so the test still has to answer it,
        // and an empty result fails the comparison with the expected message.
        if (!driver.RunUntil([] { return testsupport::JourneyDriver::OpenDialog() != nullptr; }, limit)) return "";
        auto* text = platform::UILayout::Find<platform::Text>(testsupport::JourneyDriver::OpenDialog()->UI(),
                                                              "SafeArea/DialogUI/Comment/Text");
        return text ? text->text() : "";
    }
    // Where the game stands, for failure messages.
    std::string Where() {
        std::string where = platform::SceneManager::ActiveSceneName();
        if (auto* packs = platform::FindObjectOfType<SeqBuyStone>())
            where += " packs state " + std::to_string(static_cast<int>(packs->CurrentState()));
        for (const std::string& title : driver.Dialogs()) where += " dialog " + title;
        if (auto* dialog = testsupport::JourneyDriver::OpenDialog())
            where += " open " + (dialog->Title() ? dialog->Title()->text() : std::string());
        return where;
    }
    // Empty when the bar or its label is missing, so a comparison with a number fails instead of
    // crashing.
    static std::string BarStones(const HomeUIBridge* bar) { return bar && bar->Stone7 ? bar->Stone7->text() : ""; }

    loopback::LoopbackService service;
    // Shared with platform::Store, which is handed the same object. The test scripts it and reads
    // its lists, and it outlives a Relaunch, so a purchase left open is still there at the next
    // start.
    std::shared_ptr<testsupport::FakeStore> store;
    // Holds the copy that Account() returns references into.
    loopback::ServiceState _state;
};

// Several purchases run in one session, so the counts add up from step to step. The paid balance
// goes from 0 to 10 with the first credit, stays there through the cancel and the refusal, and
// reaches 20 with the purchase made elsewhere.
TEST_F(ShopJourney, APackBoughtOnceACancelAndARefusedReceiptThatStaysOpenAtTheStore) {
    Launch();
    SeqBuyStone* packs = OpenPacks();
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(driver.Scenes(), (std::vector<std::string>{"00_Init", "10_Logo", "15_Login", "10_Start", "11_Home",
                                                         "50_Shop", "51_BuyStone"}));
    const auto& rows = packs->Screen()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Each row shows its own product's price, whatever the store's order.
    const std::vector<std::string> prices{rows[0]->PriceText->text(), rows[1]->PriceText->text(),
                                          rows[2]->PriceText->text()};
    EXPECT_EQ(prices, (std::vector<std::string>{"120", "490", "980"}));
    // The literal is split after the multiplication sign's two UTF-8 bytes, because a hex escape
    // would otherwise take the digits 50 as part of itself.
    EXPECT_EQ(rows[1]->NameText->text(), "Rainbow Dream Crystal\xC3\x97" "50");
    EXPECT_TRUE(rows[1]->USD->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(rows[1]->JPY->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(packs->Screen()->Comment->text(), MessageTextSystem::UI_Shop_Stone_Text());

    // Bought: the service credits the receipt once; a tap on another pack
    // while it runs starts nothing.
    store->Scripts.push_back({Outcome::Deliver, "receipt-50"});
    // A reply held back long enough for the lock to be seen between frames.
    loopback::Fault held;
    held.DelayMilliseconds = 300;
    // Limits the delay to one request. The refusal further down leaves Times alone and therefore
    // lasts until ClearFaults.
    held.Times = 1;
    service.SetFault("BuyStone", held);
    ASSERT_TRUE(TapRow(rows[1]->Background.get()));
    // Tapped while the first purchase is still running; the list of started products below must
    // hold the 50 pack alone.
    ASSERT_TRUE(TapRow(rows[0]->Background.get()));
    EXPECT_TRUE(driver.RunUntil([] { return platform::FindObjectOfType<ScreenLockBridge>() != nullptr; }, 30))
        << "the screen is locked while the purchase runs";
    EXPECT_EQ(WaitDialogMessage(), MessageTextSystem::UI_BuyComplete());
    EXPECT_EQ(platform::FindObjectOfType<ScreenLockBridge>(), nullptr) << "and free again for its dialog";
    EXPECT_EQ(store->Started, std::vector<std::string>{Purchaser::kProductIDStone50});
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    ASSERT_NE(IdleIn<SeqBuyStone>(SeqBuyStone::State::MainUpdate), nullptr) << Where();
    EXPECT_EQ(Account().StoneVezudov, 10);
    EXPECT_EQ(BarStones(packs->HomeUI()), "10");
    // The store is told a purchase is finished only after the service has credited it.
    EXPECT_EQ(store->Confirmed, std::vector<std::string>{Purchaser::kProductIDStone50});
    EXPECT_EQ(Received("BuyStone"), 1);

    // Cancelled in the store's dialog: nothing is sent or credited.
    store->Scripts.push_back({Outcome::Cancel, ""});
    ASSERT_TRUE(TapRow(rows[0]->Background.get()));
    EXPECT_EQ(WaitDialogMessage(), MessageTextSystem::UI_BuyCancel());
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    ASSERT_NE(IdleIn<SeqBuyStone>(SeqBuyStone::State::MainUpdate), nullptr) << Where();
    EXPECT_EQ(Received("BuyStone"), 1);
    EXPECT_EQ(Account().StoneVezudov, 10);

    // The service refuses the receipt every time: the cancellation message,
    // and the purchase stays open at the store, unconfirmed.
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    service.SetFault("BuyStone", refuse);
    store->Scripts.push_back({Outcome::Deliver, "receipt-100"});
    ASSERT_TRUE(TapRow(rows[2]->Background.get()));
    EXPECT_EQ(WaitDialogMessage(), MessageTextSystem::UI_BuyCancel());
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    service.ClearFaults();
    ASSERT_NE(IdleIn<SeqBuyStone>(SeqBuyStone::State::MainUpdate), nullptr) << Where();
    // One request from the first purchase, then one attempt for this receipt and
    // Define::RetryCount repeats, each refused.
    EXPECT_EQ(Received("BuyStone"), 1 + 1 + Define::RetryCount);
    // Left unconfirmed, the purchase is not lost: the store keeps it and can deliver it again.
    ASSERT_EQ(store->Open.size(), 1u);
    EXPECT_EQ(store->Open[0].id, Purchaser::kProductIDStone100);
    EXPECT_EQ(store->Confirmed.size(), 1u);
    EXPECT_EQ(Account().StoneVezudov, 10);
    EXPECT_EQ(BarStones(packs->HomeUI()), "10");

    // A purchase the store delivers while the list is open (made elsewhere)
    // is verified there and then; meanwhile no pack takes a tap.
    loopback::Fault slow;
    // Holds the verification long enough for the rows to be seen disabled two frames later.
    slow.DelayMilliseconds = 400;
    slow.Times = 1;
    service.SetFault("BuyStone", slow);
    // Handed over without a tap in the game, so it adds nothing to the started purchases.
    store->Deliver({Purchaser::kProductIDStone10, true, "receipt-elsewhere", 0.0});
    driver.Frames(2);
    for (ShopPUIBridge* row : rows) EXPECT_FALSE(row->Interactable());
    ASSERT_TRUE(TapRow(rows[0]->Background.get()));
    // No dialog announces this credit, so the bar's balance is what shows that it is done.
    ASSERT_TRUE(driver.RunUntil([&] { return BarStones(packs->HomeUI()) == "20"; }, 600));
    driver.Frames(2);
    EXPECT_EQ(packs->CurrentState(), SeqBuyStone::State::MainUpdate);
    // The 50 pack, the cancelled 10 pack and the refused 100 pack. Neither the delivery from
    // elsewhere nor the tap made during its verification adds a fourth.
    EXPECT_EQ(store->Started.size(), 3u);
    EXPECT_EQ(testsupport::JourneyDriver::OpenDialog(), nullptr);
    EXPECT_EQ(Account().StoneVezudov, 20);
    // The first 50 pack and the one bought elsewhere.
    EXPECT_EQ(store->Confirmed.size(), 2u);
    EXPECT_EQ(store->Open.size(), 1u) << "the refused one stays open for the next start";
    for (ShopPUIBridge* row : rows) EXPECT_TRUE(row->Interactable());
}

TEST_F(ShopJourney, AVerificationThatTimesOutIsCreditedOnceAtTheNextStart) {
    Launch();
    SeqBuyStone* packs = OpenPacks();
    ASSERT_NE(packs, nullptr);
    // The first verification is held past the game's limit and dropped
    // undone; the retries are refused.
    loopback::Fault slow;
    // Two seconds beyond the game's own limit, in milliseconds, so the game gives up before the
    // service answers.
    slow.DelayMilliseconds = (WebApi::TimeOut + 2) * 1000;
    slow.DropConnection = true;
    slow.Times = 1;
    service.SetFault("BuyStone", slow);
    store->Scripts.push_back({Outcome::Deliver, "receipt-late"});
    ASSERT_TRUE(TapRow(packs->Screen()->Rows()[0]->Background.get()));
    // The first request must have met the slow fault before that fault is replaced below;
    // otherwise the first attempt would be refused at once and no timeout would happen.
    ASSERT_TRUE(driver.RunUntil([&] { return Received("BuyStone") == 1; }, 300));
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    // Exactly the retries use this fault up, so the receipt sent at the next start goes through
    // without clearing anything.
    refuse.Times = Define::RetryCount;
    service.SetFault("BuyStone", refuse);
    // Sixty frames for each second of the timeout, plus twenty seconds for the retries; the
    // default limit could run out first.
    EXPECT_EQ(WaitDialogMessage(60 * (WebApi::TimeOut + 20)), MessageTextSystem::UI_BuyCancel());
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    // Nothing was credited by the dropped request or the refused ones, and the open purchase is
    // all that remains of the receipt.
    EXPECT_EQ(Account().StoneVezudov, 0);
    ASSERT_EQ(store->Open.size(), 1u);

    // The next start: the store delivers it again and the login sends its
    // receipt, which is credited and confirmed.
    Relaunch();
    driver.ClearScenes();
    Launch();
    EXPECT_EQ(Account().StoneVezudov, 10);
    EXPECT_EQ(store->Confirmed, std::vector<std::string>{Purchaser::kProductIDStone10});
    EXPECT_TRUE(store->Open.empty());
    auto* bar = platform::FindObjectOfType<HomeUIBridge>();
    EXPECT_EQ(BarStones(bar), "10");
    // The number so far is kept as a baseline, because the timeout and the retries already count
    // in it.
    const int sent = Received("BuyStone");

    // And only once: the start after that has nothing left to send.
    Relaunch();
    Launch();
    EXPECT_EQ(Received("BuyStone"), sent);
    EXPECT_EQ(Account().StoneVezudov, 10);
}

TEST_F(ShopJourney, WithoutAStoreThePacksHaveNoPriceTakeNoTapsAndTheScreenSaysWhy) {
    // Takes away the store that SetUp installed; it has to happen before the launch so that the
    // game starts without one.
    platform::Store::Install(nullptr);
    Launch();
    SeqBuyStone* packs = OpenPacks();
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(packs->Screen()->Comment->text(), MessageTextSystem::UI_Shop_StoreUnavailable());
    EXPECT_FALSE(MessageTextSystem::UI_Shop_StoreUnavailable().empty());
    for (ShopPUIBridge* row : packs->Screen()->Rows()) {
        EXPECT_EQ(row->PriceText->text(), ShopPUIBridge::NoPrice);
        EXPECT_FALSE(row->Interactable());
        ASSERT_TRUE(TapRow(row->Background.get()));
    }
    // Gives a wrongly started purchase time to show itself as a state change, a dialog or a
    // request.
    driver.Frames(10);
    EXPECT_EQ(packs->CurrentState(), SeqBuyStone::State::MainUpdate);
    EXPECT_EQ(testsupport::JourneyDriver::OpenDialog(), nullptr);
    EXPECT_EQ(Received("BuyStone"), 0);
}

TEST_F(ShopJourney, ExchangesPayFreeStonesFirstAndARefusedOneCreditsAndSpendsNothing) {
    // Two free and ten paid stones, twelve together: the limit that the popup is pushed past
    // below.
    SetBalance(2, 10);
    Launch();
    SeqExchangeStone* scene = OpenExchange();
    ASSERT_NE(scene, nullptr);
    ItemExchangeUIBridge* screen = scene->Screen();
    const auto& rows = screen->Rows();
    ASSERT_EQ(rows.size(), 4u) << "red, green, blue and the service's potion";
    EXPECT_EQ(rows[0]->NameText->text(), "Red Dream Crystal\xC3\x97" "3");
    EXPECT_EQ(rows[3]->ItemData().ItemId, Potion);
    EXPECT_EQ(rows[3]->CountText->text(), "3");

    // Red stones: the popup's total turns red and its decide goes dead past
    // the twelve rainbow stones held; five exchanges are paid two free and
    // three paid.
    ItemExchangePopupUIBridge* popup = screen->Popup();
    ASSERT_TRUE(TapRow(rows[0]->Background.get()));
    ASSERT_TRUE(driver.RunUntil([&] { return popup->gameObject()->ActiveInHierarchy(); }, 30));
    driver.Frames(2);
    // The count opens at 1, so ten more make 11, and two single steps then reach 13, one more than
    // the stones held.
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TradePanel/+10Button"));
    EXPECT_EQ(popup->TradeCount->text(), "11");
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TradePanel/+1Button"));
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TradePanel/+1Button"));
    EXPECT_EQ(popup->UseStone7->text(), "<color=red>13</color>");
    EXPECT_FALSE(popup->DecideBtn->interactable());
    // The tap reaches the button although it is not interactable; the popup still being open
    // afterwards shows that it had no effect.
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TotalPanel/TrueButton"));
    driver.Frames(3);
    EXPECT_TRUE(popup->gameObject()->ActiveInHierarchy()) << "a dead decide does not decide";
    // The button named -110Button takes ten off: 13 becomes 3, and two single steps make 5.
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TradePanel/-110Button"));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TradePanel/+1Button"));
    EXPECT_EQ(popup->UseStone7->text(), "5");
    EXPECT_TRUE(popup->DecideBtn->interactable());
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TotalPanel/TrueButton"));
    EXPECT_EQ(WaitDialogMessage(), MessageTextSystem::UI_ExchangeComplete());
    nlohmann::json sent = LastRequest("ExchangeStone");
    // Five exchanges of three red stones each. The default of -1 makes a missing field fail, also
    // where 0 is the expected value.
    EXPECT_EQ(sent.value("GetStoneR", -1), 15);
    EXPECT_EQ(sent.value("UseStoneVezudovFree", -1), 2);
    // Five stones are due: the two free ones go first and paid ones cover the other three, which
    // leaves 0 free and 7 paid.
    EXPECT_EQ(sent.value("UseStoneVezudov", -1), 3);
    EXPECT_EQ(Account().StoneR, 15);
    EXPECT_EQ(Account().StoneVezudovFree, 0);
    EXPECT_EQ(Account().StoneVezudov, 7);
    EXPECT_EQ(BarStones(scene->HomeUI()), "7");
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    // The same popup serves the next row, so the screen must be back in MainUpdate before that row
    // is tapped.
    ASSERT_TRUE(driver.RunUntil([&] { return screen->CurrentState() == ItemExchangeUIBridge::State::MainUpdate; }, 30));

    // A potion: one exchange of three paid stones, the item on the service.
    ASSERT_TRUE(TapRow(rows[3]->Background.get()));
    ASSERT_TRUE(driver.RunUntil([&] { return popup->gameObject()->ActiveInHierarchy(); }, 120));
    driver.Frames(2);
    EXPECT_EQ(popup->ItemCount->text(), "0");
    // Decided without touching the count, which opens at 1: one potion for three stones. No free
    // stones are left, so all three are paid ones and 7 becomes 4.
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TotalPanel/TrueButton"));
    EXPECT_EQ(WaitDialogMessage(), MessageTextSystem::UI_ExchangeComplete());
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Ok));
    sent = LastRequest("ExchangeStone");
    EXPECT_EQ(sent["GetItem"].value("ItemId", 0), Potion);
    EXPECT_EQ(sent.value("GetItemCount", 0), 1);
    EXPECT_EQ(sent.value("UseStoneVezudovFree", -1), 0);
    EXPECT_EQ(sent.value("UseStoneVezudov", -1), 3);
    const auto& items = Account().Items;
    // Read before Account() is called again, since items refers into the state which that call
    // replaces.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& item) { return item.ItemId == Potion; }), 1);
    EXPECT_EQ(Account().StoneVezudov, 4);

    // Refused: one network-error dialog, no second request, no completion,
    // and nothing credited or spent.
    ASSERT_TRUE(driver.RunUntil([&] { return screen->CurrentState() == ItemExchangeUIBridge::State::MainUpdate; }, 30));
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    service.SetFault("ExchangeStone", refuse);
    // Both counts are taken before the refused exchange. Unlike a receipt, an exchange is not
    // repeated, so exactly one request may be added, and no fetch of the player data may follow
    // it.
    const int exchanges = Received("ExchangeStone");
    const int fetches = Received("GetPlayerData");
    ASSERT_TRUE(TapRow(rows[1]->Background.get()));
    ASSERT_TRUE(driver.RunUntil([&] { return popup->gameObject()->ActiveInHierarchy(); }, 30));
    driver.Frames(2);
    ASSERT_TRUE(driver.Tap(popup->UI(), "SafeArea/ItemExPopUI/TotalPanel/TrueButton"));
    EXPECT_EQ(WaitDialogMessage(), MessageTextSystem::ReturnLogin());
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), testsupport::JourneyDriver::Answer::Ok));
    ASSERT_TRUE(driver.RunTo(SceneDef::Logo)) << platform::SceneManager::ActiveSceneName();
    EXPECT_EQ(Received("ExchangeStone"), exchanges + 1);
    EXPECT_EQ(Received("GetPlayerData"), fetches);
    EXPECT_EQ(Account().StoneG, 0);
    EXPECT_EQ(Account().StoneVezudov, 4);
    // Only the newest title is taken, because the list also holds the dialogs of the two completed
    // exchanges.
    const std::vector<std::string> dialogs(driver.Dialogs().end() - 1, driver.Dialogs().end());
    EXPECT_EQ(dialogs, std::vector<std::string>{MessageTextSystem::NetworkError()});
}

TEST_F(ShopJourney, TheSliderScreenOffersWhatTheStonesPayForAndSendsTheRecordsPrice) {
    SetBalance(6, 10);
    Launch();
    ExchangeStoneUI* ui = nullptr;
    // The object arrives through the callback, so the test waits until the pointer is set before
    // using it.
    ExchangeStoneUI::Instantiate([&](ExchangeStoneUI* made) { ui = made; });
    ASSERT_TRUE(driver.RunUntil([&] { return ui != nullptr; }, 30));
    // The records are given directly and differ from the service's own list: three potions for two
    // stones, and an item 9999 that gets no button.
    ui->StartCoroutine(ui->Initialize({{Potion, 3, 2}, {9999, 1, 1}}));
    ASSERT_TRUE(driver.RunUntil([&] { return ui->CurrentState() == ExchangeStoneUI::State::MainUpdate; }, 300));
    EXPECT_EQ(ui->StoneLabel()->text(), "虹の夢結晶:16");
    const auto& buttons = ui->Buttons();
    ASSERT_EQ(buttons.size(), 4u) << "the coloured stones, the potion; the unknown item left out";
    EXPECT_EQ(buttons[0]->Label()->text(), "赤い夢結晶");
    EXPECT_EQ(buttons[3]->Label()->text(), "Potion");
    for (size_t i = 0; i < buttons.size(); ++i) {
        const platform::Vector3 at = buttons[i]->transform()->LocalPosition();
        EXPECT_EQ(at.x, 200.0f);
        // Buttons are stacked 110 apart from -60 downwards: the first at -60, the fourth at -390.
        // These whole numbers are exact as floats, so comparing with EXPECT_EQ works.
        EXPECT_EQ(at.y, -110.0f * static_cast<float>(i) - 60.0f);
    }

    // A release on the background cancels: no request.
    ExchangeSliderUI* panel = ui->SliderPanel();
    // Baseline for the cancel, the potion and the refusal that follow; each later check counts
    // from here.
    const int exchanges = Received("ExchangeStone");
    buttons[0]->Button()->onClick.Invoke();
    ASSERT_TRUE(driver.RunUntil([&] { return panel->gameObject()->ActiveInHierarchy(); }, 30));
    EXPECT_EQ(panel->ItemHasCount()->text(), "持っている数:0");
    // One exchange gives three red stones, so three is the least that can be chosen.
    EXPECT_EQ(panel->Slider()->GetMinValue(), 3);
    panel->Back()->onClick.Invoke();
    ASSERT_TRUE(driver.RunUntil([&] { return ui->CurrentState() == ExchangeStoneUI::State::MainUpdate; }, 30));
    EXPECT_FALSE(panel->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(Received("ExchangeStone"), exchanges);

    // Potions at two stones for three: sixteen stones pay for eight
    // exchanges, 24 pieces; 12 pieces cost eight stones, six of them free.
    buttons[3]->Button()->onClick.Invoke();
    ASSERT_TRUE(driver.RunUntil([&] { return panel->gameObject()->ActiveInHierarchy(); }, 120));
    // Far above what can be paid, so the slider stops at its maximum: 16 stones / 2 = 8 exchanges,
    // 8 * 3 = 24 pieces.
    panel->Slider()->SetValue(100);
    EXPECT_EQ(panel->Slider()->GetValue(), 24);
    // Pieces come in threes, so 13 drops to 12, which is four exchanges.
    panel->Slider()->SetValue(13);
    EXPECT_EQ(panel->Slider()->GetValue(), 12) << "snapped to whole exchanges";
    panel->Decide()->onClick.Invoke();
    // The request is awaited first, because the state alone could still read MainUpdate just after
    // the tap, before anything was sent.
    ASSERT_TRUE(driver.RunUntil([&] { return Received("ExchangeStone") == exchanges + 1; }, 120));
    ASSERT_TRUE(driver.RunUntil([&] { return ui->CurrentState() == ExchangeStoneUI::State::MainUpdate; }, 300));
    const nlohmann::json sent = LastRequest("ExchangeStone");
    EXPECT_EQ(sent.value("GetItemCount", 0), 12);
    EXPECT_EQ(sent.value("UseStoneVezudovFree", -1), 6);
    // Four exchanges at two stones cost 8: all six free ones and two paid, which leaves 8 of the
    // 10 paid stones.
    EXPECT_EQ(sent.value("UseStoneVezudov", -1), 2);
    EXPECT_EQ(Account().StoneVezudovFree, 0);
    EXPECT_EQ(Account().StoneVezudov, 8);
    EXPECT_EQ(ui->StoneLabel()->text(), "虹の夢結晶:8");

    // Refused: the network error, and nothing after it.
    loopback::Fault refuse;
    refuse.ForceResCode = 1;
    service.SetFault("ExchangeStone", refuse);
    const int fetches = Received("GetPlayerData");
    buttons[1]->Button()->onClick.Invoke();
    ASSERT_TRUE(driver.RunUntil([&] { return panel->gameObject()->ActiveInHierarchy(); }, 30));
    // The smallest amount, a single exchange for one stone, which the remaining eight stones can
    // pay for, so that only the service's refusal stops it.
    panel->Slider()->SetValue(3);
    panel->Decide()->onClick.Invoke();
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::NetworkError(), testsupport::JourneyDriver::Answer::Ok));
    ASSERT_TRUE(driver.RunTo(SceneDef::Logo)) << platform::SceneManager::ActiveSceneName();
    // Counted from the baseline before the cancelled tap: the potion exchange and the refused one,
    // with no repeat.
    EXPECT_EQ(Received("ExchangeStone"), exchanges + 2);
    EXPECT_EQ(Received("GetPlayerData"), fetches);
    EXPECT_EQ(Account().StoneG, 0);
    EXPECT_EQ(Account().StoneVezudov, 8);
}

}  // namespace
}  // namespace journey

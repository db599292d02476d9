// The shop's scenes and screens headless, launched through the start-up
// scene: the shop menu's one click, the pack list in local-server mode, the
// exchange popup's count and total, and the exchange and price rules.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../core/BootTestSupport.h"
#include "game/core/DialogUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/online/shop/ExchangeRequest.h"
#include "game/online/shop/ItemExchangePopupUIBridge.h"
#include "game/online/shop/Purchaser.h"
#include "game/online/shop/SeqBuyStone.h"
#include "game/online/shop/SeqShop.h"
#include "game/online/shop/ShopPUIBridge.h"
#include "game/online/shop/ShopUIBridge.h"
#include "platform/device/Screen.h"
#include "platform/device/Store.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UILayout.h"
#include "support/FakeStore.h"

namespace {

// Boots the game through its start-up scene into local-server mode, opens shop scenes by way of
// the sequencer, and presses their buttons by pointer or by direct invoke. Launch does the booting
// and returns the scene's sequence object; RunUntil then steps frames until a state is reached,
// since screens, fades and dialogs take several frames. A listener records requested scene names,
// which is how the menu test counts accepted clicks. Input, screen and store are global, so they
// are reset around each test. The last two tests need no scene and check the exchange split and
// the price texts directly.
class ShopScreens : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        // The static initialiser runs once in the process, so the listener is added a single time
        // however many tests run. Adding it in each SetUp would record every name several times.
        static const bool listening = [] {
            SequenceManager::AddSceneRequestListener([](std::string_view name) { Requested().emplace_back(name); });
            return true;
        }();
        (void)listening;
        store = std::make_shared<testsupport::FakeStore>();
        platform::Store::Install(store);
    }
    void TearDown() override {
        platform::Store::Install(nullptr);
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        LaunchFixture::TearDown();
    }
    // Static because the listener outlives the fixture that added it and captures nothing. The
    // names therefore carry over between tests until Launch clears them.
    static std::vector<std::string>& Requested() {
        static std::vector<std::string> names;
        return names;
    }
    // Sets the whole pointer state before the frame runs. The defaults put a released pointer at a
    // negative position, off the screen, so an idle step touches nothing.
    static void Step(bool held = false, platform::Vector2 at = {-1, -1}) {
        platform::InputState s;
        s.pointerHeld = held;
        s.pointerPosition = at;
        platform::Input::SetState(s);
        platform::Headless::Step();
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // A click takes two frames at one spot, pressed and then released. The centre is found first,
    // so movement in between does not shift the release.
    static void Tap(const platform::RectTransform& rect) {
        const platform::Vector2 at = platform::EventSystem::ScreenCenterOf(rect);
        Step(true, at);
        Step(false, at);
    }
    template <class Ready>
    static bool RunUntil(Ready ready, int limit = 400) {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is tested once more after the last step.
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            Step();
        }
        return ready();
    }
    // Exists is asked first because this also runs during the boot, when there may be no sequencer
    // yet.
    static bool Idle() { return SequenceManager::Exists() && !SequenceManager::Instance()->IsFade(); }
    static bool InScene(std::string_view name) { return platform::SceneManager::ActiveSceneName() == name; }
    static DialogUIBridge* OpenDialog() {
        // A dialog that has been closed can still be among the roots while its destruction is
        // pending. It is skipped, so that a closed dialog is not taken for an open one.
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* dialog = root->GetComponent<DialogUIBridge>(); dialog && !root->IsDestroyPending()) return dialog;
        return nullptr;
    }
    // To the logo in local-server mode, then the scene as the sequencer opens it.
    template <class Seq>
    Seq* Launch(std::string_view scene) {
        EXPECT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        for (int i = 0; i < 600 && !(InScene(SceneDef::Logo) && Idle()); ++i) {
            Step();
            // Checked after every frame, so the mode is switched as soon as the network object
            // appears, while the boot is still on its way to the logo.
            if (NetworkSystem::Exists() && !NetworkSystem::Instance()->IsLocalServer())
                NetworkSystem::Instance()->SetLocalServer();
        }
        // An empty name stops at the logo, for a test that needs the booted game but no shop
        // scene.
        if (scene.empty()) return nullptr;
        EXPECT_TRUE(SequenceManager::Instance()->NextScene(scene, true, SequenceManager::Priority::Force));
        // Clears out the names from the boot and from the request just made, so a test sees only
        // what its own clicks ask for.
        Requested().clear();
        Seq* seq = nullptr;
        for (int i = 0; i < 400 && seq == nullptr; ++i) {
            Step();
            // Searched for only once the scene is active, since the sequencer may still be leaving
            // the old one.
            if (InScene(scene)) seq = platform::FindObjectOfType<Seq>();
        }
        EXPECT_NE(seq, nullptr) << scene;
        return seq;
    }

    std::shared_ptr<testsupport::FakeStore> store;
};

TEST_F(ShopScreens, TheShopMenuTakesOneClickAndNoneBeforeItsMainState) {
    SeqShop* shop = Launch<SeqShop>(SceneDef::Shop);
    ASSERT_NE(shop, nullptr);
    // The screen and its buttons appear some frames after the scene. Waiting for just these, and
    // not for the main state, keeps the test inside the set-up phase.
    ASSERT_TRUE(RunUntil([&] { return shop->Screen() && shop->Screen()->ShopBtn && shop->Screen()->ExchangeBtn; }));
    // Still setting up (the fade-in runs): both buttons do nothing.
    ASSERT_EQ(shop->CurrentState(), SeqShop::State::Init);
    // Invoked directly rather than tapped, so that it is the scene's own state check that must
    // ignore the click, not the input system.
    shop->Screen()->ShopBtn->onClick.Invoke();
    shop->Screen()->ExchangeBtn->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return shop->CurrentState() == SeqShop::State::MainUpdate && Idle(); }));
    Steps(2);
    EXPECT_TRUE(Requested().empty());
    EXPECT_EQ(platform::UILayout::Find<platform::Text>(shop->Screen()->UI(), "SafeArea/ShopMenuUI/TitleText")->text(),
              MessageTextSystem::UI_Shop());

    // The first click counts; a second one, on either button, does not.
    Tap(*shop->Screen()->ExchangeBtn->gameObject()->GetComponent<platform::RectTransform>());
    shop->Screen()->ShopBtn->onClick.Invoke();
    shop->Screen()->ExchangeBtn->onClick.Invoke();
    // The tap has already moved the state on, so the two clicks that follow find the menu closed
    // to them and the exchange request stays the only one.
    EXPECT_EQ(shop->CurrentState(), SeqShop::State::ExchangeStone);
    EXPECT_EQ(Requested(), std::vector<std::string>{std::string(SceneDef::ExchangeStone)});
}

TEST_F(ShopScreens, InLocalServerModeAPackSaysItIsNotSupportedAndTheRowsTakeTapsAgain) {
    // The store lists two of the three packs: the first has no price and
    // cannot be bought.
    store->Catalogue = {{Purchaser::kProductIDStone100, true, "", 4.5}, {Purchaser::kProductIDStone50, true, "", 3.0}};
    SeqBuyStone* packs = Launch<SeqBuyStone>(SceneDef::BuyStone);
    ASSERT_NE(packs, nullptr);
    ASSERT_TRUE(RunUntil([&] { return packs->CurrentState() == SeqBuyStone::State::MainUpdate && Idle(); }));
    const auto& rows = packs->Screen()->Rows();
    // There is a row for each of the three packs even though the catalogue lists two. The rows run
    // 10, 50, 100 whatever the catalogue's order, which here starts with the 100 pack.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->PriceText->text(), ShopPUIBridge::NoPrice);
    // A whole price is written without decimals, so 3.0 reads "3", while 4.5 is filled out to two
    // places.
    EXPECT_EQ(rows[1]->PriceText->text(), "3");
    EXPECT_EQ(rows[2]->PriceText->text(), "4.50");
    EXPECT_FALSE(rows[0]->Interactable());
    Tap(*rows[0]->Background->rectTransform());
    // Gives a dialog time to appear if the dead row did take the tap.
    Steps(10);
    EXPECT_EQ(OpenDialog(), nullptr);
    // What the store and the service give is shown as it stands.
    for (const platform::Text* text : {rows[1]->NameText.get(), rows[1]->CommentText.get(), rows[1]->PriceText.get()})
        EXPECT_FALSE(text->supportRichText);
    // Each pack in turn; the dialog's button lies over one of the rows, and
    // its press must not buy that row once the scene takes taps again.
    for (int round = 0; round < 2; ++round)
        for (ShopPUIBridge* row : {rows[1], rows[2]}) {
            // On the second round this also shows that the row came back to life after its dialog
            // was closed.
            ASSERT_TRUE(row->Interactable());
            Tap(*row->Background->rectTransform());
            ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }, 60));
            Steps(2);
            DialogUIBridge* dialog = OpenDialog();
            EXPECT_EQ(dialog->Title()->text(), MessageTextSystem::IsLocalServer());
            Tap(*dialog->OkBtn()->gameObject()->GetComponent<platform::RectTransform>());
            ASSERT_TRUE(RunUntil([&] { return OpenDialog() == nullptr; }, 30));
            ASSERT_TRUE(RunUntil([&] { return packs->CurrentState() == SeqBuyStone::State::MainUpdate; }, 30));
            // Long enough for a press that leaked through to the row underneath to open another
            // dialog, which the next check would find.
            Steps(20);
            EXPECT_EQ(OpenDialog(), nullptr) << "the press on the dialog bought nothing";
            EXPECT_EQ(packs->CurrentState(), SeqBuyStone::State::MainUpdate);
        }
    // In local-server mode the purchase is turned away before the store is asked, so no purchase
    // was ever started there.
    EXPECT_TRUE(store->Started.empty());
}

TEST_F(ShopScreens, ThePopupCountsFromOneAndGoesDeadPastTheStonesHeld) {
    Launch<SeqShop>("");
    ItemExchangePopupUIBridge* popup = nullptr;
    ItemExchangePopupUIBridge::Instantiate([&](ItemExchangePopupUIBridge* made) { popup = made; });
    ASSERT_TRUE(RunUntil([&] { return popup != nullptr; }, 30));
    EXPECT_FALSE(popup->gameObject()->ActiveSelf()) << "hidden until an exchange opens it";
    struct Case {
        int price, stones;
        // Changes applied one after another to a count that begins at 1.
        std::vector<int> steps;
        std::string count, total;
        bool decide;
    };
    // Five steps up at price 1 make 6, more than the 5 stones held, so the total turns red and the
    // decide button goes dead. Steps 1, 1, 1, -10 stop at 1 instead of going below it. At price 3,
    // a count of 11 taken down ten times costs 3, while a count of 5 costs 15 against 12 held.
    // With no stones even a single one is too dear.
    const Case cases[] = {
        {1, 5, {1, 1, 1, 1}, "5", "5", true},
        {1, 5, {1, 1, 1, 1, 1}, "6", "<color=red>6</color>", false},
        {1, 5, {1, 1, 1, -10}, "1", "1", true},
        {3, 12, {10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "1", "3", true},
        {3, 12, {1, 1, 1, 1}, "5", "<color=red>15</color>", false},
        {2, 0, {}, "1", "<color=red>2</color>", false},
    };
    for (const Case& c : cases) {
        popup->SetActive(true);
        // One popup serves all the cases, so this must also reset the count: the second case ends
        // at 6 and the third has to start from 1.
        popup->Initialize("Potion", "4", 1, c.price, c.stones);
        for (int step : c.steps) popup->Step(step);
        EXPECT_EQ(popup->TradeCount->text(), c.count) << c.total;
        EXPECT_EQ(popup->UseStone7->text(), c.total);
        EXPECT_EQ(popup->DecideBtn->interactable(), c.decide) << c.total;
        EXPECT_EQ(popup->UseStoneR->text(), "0");
        EXPECT_EQ(popup->ItemName->text(), "Potion");
        EXPECT_EQ(popup->ItemCount->text(), "4");
    }

    // Cancel wins over decide in the same frame; decide reports the count.
    auto answer = [&](bool decide, bool cancel) {
        std::optional<std::pair<bool, int>> result;
        Coroutine runner;
        runner.Start(popup->ExchangeCount([&](bool exchange, int count) { result = {exchange, count}; }));
        if (decide) popup->DecideBtn->onClick.Invoke();
        if (cancel) popup->CloseBtn->onClick.Invoke();
        for (int i = 0; i < 5 && !result; ++i) runner.Update();
        return result;
    };
    // A name is shown as it stands, markup and all.
    popup->Initialize("<color=red>Potion</color>", "0", 1, 1, 10);
    EXPECT_EQ(popup->ItemName->DisplayText(), "<color=red>Potion</color>");
    // Raises the count from 1 to 3. The cancelled answer reports 0 but leaves the popup's count
    // alone, so the decide after it still reports 3.
    popup->Step(2);
    EXPECT_EQ(answer(true, true), (std::pair<bool, int>{false, 0}));
    EXPECT_EQ(answer(true, false), (std::pair<bool, int>{true, 3}));
    EXPECT_EQ(answer(false, true), (std::pair<bool, int>{false, 0}));
}

TEST_F(ShopScreens, ExchangesPayFreeStonesFirstAndAskForWhatTheRecordNames) {
    struct Case {
        int itemId, pieces, total, free;
        int r, g, b, item, itemCount, useFree, usePaid;
    };
    // A total of 5 with 2 free stones is paid as 2 free and 3 paid; with 8 free it is 5 and 0. A
    // negative free balance counts as none, so a total of 3 with -4 free is all paid. The ids -1,
    // -2 and -3 put the pieces into red, green and blue, and a positive id asks for that item
    // instead.
    const Case cases[] = {
        {-1, 15, 5, 2, 15, 0, 0, 0, 0, 2, 3},
        {-2, 15, 5, 8, 0, 15, 0, 0, 0, 5, 0},
        {-3, 6, 2, 2, 0, 0, 6, 0, 0, 2, 0},
        {1002, 2, 6, 0, 0, 0, 0, 1002, 2, 0, 6},
        {1002, 1, 3, -4, 0, 0, 0, 1002, 1, 0, 3},
    };
    for (const Case& c : cases) {
        const RequestExchangeStone r = ExchangeRequest::Make(c.itemId, c.pieces, c.total, c.free);
        const std::vector<int> got{r.GetStoneR, r.GetStoneG, r.GetStoneB, r.GetItem.ItemId, r.GetItemCount,
                                   r.UseStoneVezudovFree, r.UseStoneVezudov};
        EXPECT_EQ(got, (std::vector<int>{c.r, c.g, c.b, c.item, c.itemCount, c.useFree, c.usePaid})) << c.itemId;
        // Only a request for an item carries colours, and they are at full value, 255 each.
        if (c.item != 0) {
            EXPECT_EQ(std::vector<int>({r.GetItem.R, r.GetItem.G, r.GetItem.B}), std::vector<int>(3, 255));
        }
    }
}

TEST_F(ShopScreens, PricesAreTheStoresByProductIdWrittenPlainlyWithTheMarkOfTheDevice) {
    store->Catalogue = {{Purchaser::kProductIDStone50, true, "", 4.99},
                        {Purchaser::kProductIDStone10, true, "", 120}};
    // The purchaser is put on an object by itself, without the network system: reading the
    // catalogue's prices needs only the store and one frame.
    auto* object = platform::GameObject::Create("Store");
    auto* purchaser = object->AddComponent<Purchaser>();
    Step();
    ASSERT_TRUE(purchaser->IsInitialized());
    EXPECT_EQ(Purchaser::PriceOf(Purchaser::kProductIDStone10), 120.0);
    EXPECT_EQ(Purchaser::PriceOf(Purchaser::kProductIDStone50), 4.99);
    // A pack absent from the catalogue gives no value rather than 0, so it cannot pass for a free
    // one.
    EXPECT_EQ(Purchaser::PriceOf(Purchaser::kProductIDStone100), std::nullopt);
    EXPECT_EQ(ShopPUIBridge::FormatPrice(120), "120");
    EXPECT_EQ(ShopPUIBridge::FormatPrice(4.99), "4.99");
    EXPECT_EQ(ShopPUIBridge::FormatPrice(0.5), "0.50");
    using L = platform::SystemLanguage;
    const std::vector<std::pair<L, const char*>> marks{
        {L::Japanese, "JPY"}, {L::Korean, "KRW"}, {L::Chinese, "CNY"}, {L::English, "USD"}, {L::Other, nullptr}};
    for (const auto& [language, mark] : marks) {
        const char* got = ShopPUIBridge::CurrencyMark(language);
        // A language without a mark gives a null pointer. Both sides are turned into "none" first,
        // because building a std::string from null is undefined.
        EXPECT_EQ(got ? std::string(got) : "none", mark ? std::string(mark) : "none");
    }
}

}  // namespace

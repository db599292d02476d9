// The shop drawn offscreen in Japanese as the desktop program draws it,
// against the loopback web service, on a desktop without a store: the shop
// menu, the pack list that says the store is unavailable, and the exchange
// screen with its count popup open past what the player can pay. Each is kept
// as a picture (in QM_SCREENSHOT_DIR when set, else in a temporary folder)
// and checked for its main shapes.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "game/core/Define.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/Encrypt.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/shop/ItemExchangePUIBridge.h"
#include "game/online/shop/ItemExchangePopupUIBridge.h"
#include "game/online/shop/ItemExchangeUIBridge.h"
#include "game/online/shop/SeqBuyStone.h"
#include "game/online/shop/SeqExchangeStone.h"
#include "game/online/shop/SeqShop.h"
#include "game/online/shop/ShopPUIBridge.h"
#include "game/online/shop/ShopUIBridge.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "tools/webservice/LoopbackService.h"

namespace {

// Given to the service's account and to the credential store alike; the two must stay equal for
// the stored login to match the account.
constexpr const char* Password = "abc-def-ghi-jkl";

// Adds a loopback web service to the desktop fixture, with one account that the service and the
// local stores both describe.
class ShopScreensShot : public DesktopScreensFixture {
protected:
    void SetUp() override {
        // The base goes first: it resets the launch and deletes the same login keys that are
        // written further down.
        DesktopScreensFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        // The addresses are taken from the service, so it has to be started before they are read.
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        ASSERT_TRUE(text);
        // The service is given the version date of the shipped master data, so both sides name the
        // same version; a missing field counts as 0.
        const int64_t shipped = nlohmann::json::parse(text->Text()).value("VersionDate", int64_t{0});
        service.Edit([shipped](loopback::ServiceState& state) {
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            // A fixed seed gives the same random sequence on every run.
            std::mt19937 random(7);
            loopback::Account account;
            account.LoginId = 1;
            account.SetPassword(Password, random);
            account.UniqueId = 1001;
            account.Name = "ヴーゼ";
            account.NextCode = 50;
            account.StoneR = 4;
            // The 3 and 9 here add up to 12, the amount the exchange popup is later pushed past by
            // one.
            account.StoneVezudovFree = 3;
            account.StoneVezudov = 9;
            state.Accounts.push_back(account);
            state.ExchangeItems = {{1002, 1, 3}, {101, 1, 20}};
        });
        // Fresh in-memory stores go in before the login is written. Installing them afterwards
        // would replace the stores that hold it.
        platform::Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>());
        platform::CredentialStore::Install(std::make_shared<platform::MemoryCredentialStorage>());
        // Id 1 is the LoginId of the account added to the service above, and the name is the same
        // too.
        platform::Preferences::SetInt(LocalSaveSystem::_loginIdTag, 1);
        platform::Preferences::SetString(LocalSaveSystem::_nameTag, "ヴーゼ");
        platform::Preferences::SetInt(LocalSaveSystem::_firstTag, 0);
        platform::Preferences::SetInt(LocalSaveSystem::_firstClearTag, 0);
        ASSERT_TRUE(platform::CredentialStore::Write(LocalSaveSystem::_loginPasswordTag, Password));
    }
    // Undoes the setup for later tests in the same process: the static addresses are emptied, and
    // new empty stores replace those holding this account.
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        DesktopScreensFixture::TearDown();
        platform::Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>());
        platform::CredentialStore::Install(std::make_shared<platform::MemoryCredentialStorage>());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    }
    // Checks the condition before each step and once more after the last, so a condition met by
    // the final frame still counts. A failed step ends the wait at once with false.
    template <class Ready>
    bool RunUntil(Ready ready, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            if (!backend.Step(1.0f / 60.0f)) return false;
        }
        return ready();
    }
    // Exists is asked first, so Instance is not called while there is no manager.
    static bool Idle() { return SequenceManager::Exists() && !SequenceManager::Instance()->IsFade(); }
    // Changes to a scene and waits up to 1200 frames, 20 seconds of game time, for its sequence
    // object. The object is looked up again on every frame because it appears only once the scene
    // has loaded. The wait also covers the fade and any pending load, so that a shot taken
    // afterwards shows the finished screen. Returns null when the wanted state is not reached.
    template <class Seq>
    Seq* Open(std::string_view scene, typename Seq::State state) {
        EXPECT_TRUE(SequenceManager::Instance()->NextScene(scene, true, SequenceManager::Priority::Normal));
        Seq* seq = nullptr;
        RunUntil([&] {
            seq = platform::FindObjectOfType<Seq>();
            return seq && seq->CurrentState() == state && Idle() && !platform::World::SceneLoadPending();
        }, 1200);
        return seq && seq->CurrentState() == state ? seq : nullptr;
    }

    loopback::LoopbackService service;
};

// One boot serves all the screens, each opened from the one before, so the order of the blocks
// matters.
TEST_F(ShopScreensShot, ShopMenuPacksWithoutAStoreAndTheExchangePopup) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    // Boot may take up to 3000 frames, 50 seconds of game time; on failure the message names the
    // scene it stopped in.
    ASSERT_TRUE(RunUntil([] { return platform::SceneManager::ActiveSceneName() == SceneDef::Start && Idle(); }, 3000))
        << platform::SceneManager::ActiveSceneName();

    SeqShop* shop = Open<SeqShop>(SceneDef::Shop, SeqShop::State::MainUpdate);
    ASSERT_NE(shop, nullptr);
    Frames(5);
    const platform::SdlPixels& menu = Shot("shop_menu_jp.png");
    ASSERT_EQ(menu.width, 720);
    // The blue stone-pack button in the upper middle.
    EXPECT_GT(Count(menu, 120, 440, 600, 560, 0, 255), 0);

    SeqBuyStone* packs = Open<SeqBuyStone>(SceneDef::BuyStone, SeqBuyStone::State::MainUpdate);
    ASSERT_NE(packs, nullptr);
    // The three packs are still listed without a store; the comment text is what tells the player
    // they cannot be bought.
    ASSERT_EQ(packs->Screen()->Rows().size(), 3u);
    EXPECT_EQ(packs->Screen()->Comment->text(), MessageTextSystem::UI_Shop_StoreUnavailable());
    Frames(10);
    const platform::SdlPixels& list = Shot("shop_packs_unavailable_jp.png");
    // Three dimmed rows fill the middle.
    EXPECT_GT(Count(list, 40, 360, 680, 860, 5, 80), 20000);

    SeqExchangeStone* exchange = Open<SeqExchangeStone>(SceneDef::ExchangeStone, SeqExchangeStone::State::MainUpdate);
    ASSERT_NE(exchange, nullptr);
    ItemExchangeUIBridge* screen = exchange->Screen();
    // The screen has a state of its own besides that of the sequence Open waited for, and both
    // must be in MainUpdate before a row is clicked.
    ASSERT_TRUE(RunUntil([&] { return screen->CurrentState() == ItemExchangeUIBridge::State::MainUpdate; }, 120));
    ASSERT_EQ(screen->Rows().size(), 5u);
    Frames(10);
    Shot("shop_exchange_jp.png");
    screen->OnClick(screen->Rows()[0]->ItemData());
    ItemExchangePopupUIBridge* popup = screen->Popup();
    // The click is followed by a wait of up to 60 frames, since the popup need not be active at
    // once.
    ASSERT_TRUE(RunUntil([&] { return popup->gameObject()->ActiveInHierarchy(); }, 60));
    // The steps add 10 + 1 + 1 = 12, and the popup is expected to show 13, one more than the 3 + 9
    // = 12 set on the account.
    popup->Step(10);
    popup->Step(1);
    popup->Step(1);
    Frames(5);
    const platform::SdlPixels& shotPopup = Shot("shop_exchange_popup_jp.png");
    // The colour tag is part of the text, so this checks the red warning as well as the number;
    // the decide button must be disabled along with it.
    EXPECT_EQ(popup->UseStone7->text(), "<color=red>13</color>");
    EXPECT_FALSE(popup->DecideBtn->interactable());
    // The popup's dark frame in the middle.
    EXPECT_GT(Count(shotPopup, 100, 300, 620, 980, 0, 60), 20000);
}

}  // namespace

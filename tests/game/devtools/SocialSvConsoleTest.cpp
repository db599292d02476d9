// The web service console, opened by name and driven through its buttons
// against the loopback web service: its own account, unique id and next code,
// and the player's preferences, credentials and save left as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/devtools/common/ConfirmButton.h"
#include "game/devtools/common/ConsoleAccount.h"
#include "game/devtools/server/SocialSvTestMain.h"
#include "game/online/shop/Purchaser.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "support/FakeStore.h"
#include "support/TemporaryDirectory.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiKind;
using State = SocialSvTestMain::State;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SocialSvConsole : public WebDevSceneFixture {
protected:
    void SetUp() override {
        // The player's stores as files, so what the console leaves there can be compared.
        platform::Preferences::Install(std::make_shared<platform::PreferenceFile>(files.File("preferences.json")));
        platform::CredentialStore::Install(std::make_shared<platform::CredentialFile>(files.File("credentials.json")));
        WebDevSceneFixture::SetUp();
        platform::Preferences::Save();
        pacedFrames = true;
    }
    SocialSvTestMain* Console() const { return platform::FindObjectOfType<SocialSvTestMain>(); }
    // Presses an operation's button and waits for the console to rest again.
    bool Run(const std::string& button) {
        if (!Press(button)) return false;
        return Until([&] { return Console() && Console()->CurrentState() == State::MainUpdate; });
    }
    const loopback::Account* ServiceAccount(const loopback::ServiceState& state, int uniqueId) const {
        for (const auto& a : state.Accounts)
            if (a.UniqueId == uniqueId) return &a;
        return nullptr;
    }
    // The player's own entries, as the stores hold them.
    static std::vector<std::string> PlayerEntries() {
        return {std::to_string(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -99)),
                platform::Preferences::GetString(LocalSaveSystem::_nameTag, "<none>"),
                std::to_string(platform::Preferences::GetInt(LocalSaveSystem::_firstTag, -99)),
                platform::CredentialStore::Read(LocalSaveSystem::_loginPasswordTag).value_or("<none>")};
    }

    TemporaryDirectory files;
};

TEST_F(SocialSvConsole, RunsTheOperationsWithItsOwnAccountAndLeavesThePlayersStoresAlone) {
    const auto playerBefore = PlayerEntries();
    ASSERT_TRUE(OpenDirectly("SocialSvTest"));
    ASSERT_TRUE(UntilDrawn("Login"));
    // The start-up scene wrote the save; the console never does.
    const std::string saveBefore = Slurp(Norvik::FileUtil::PersistentDataPath() + "/LocalData.json");
    ASSERT_FALSE(saveBefore.empty());

    // Start-up: a new account for the console with a kana test name that is not stored.
    auto state = service.State();
    ASSERT_EQ(state.Accounts.size(), 2u);
    EXPECT_EQ(state.Accounts[1].Name, SocialSvTestMain::KanaTestName);
    const int consoleLogin = state.Accounts[1].LoginId;
    const int consoleUnique = state.Accounts[1].UniqueId;
    EXPECT_EQ(platform::Preferences::GetInt(ConsoleAccount::LoginIdTag, -1), consoleLogin);
    EXPECT_EQ(Console()->UniqueId(), -1);
    EXPECT_EQ(Console()->NextCode(), -1);

    ASSERT_TRUE(Run("Login"));
    EXPECT_EQ(Console()->UniqueId(), consoleUnique);
    EXPECT_EQ(Console()->NextCode(), ServiceAccount(service.State(), consoleUnique)->NextCode);

    // Every operation below is refused by the service unless it carries the
    // console's id and the code of its last reply.
    for (const char* button : {"GetStone", "GetItem", "UseItem", "TestService", "GetPlayerData", "UpdateRank",
                               "UploadDungeonScore", "GetItemList", "CheckVersion"}) {
        SCOPED_TRACE(button);
        const int before = Console()->NextCode();
        ASSERT_TRUE(Run(button));
        EXPECT_NE(Console()->NextCode(), before);
        EXPECT_EQ(Console()->NextCode(), ServiceAccount(service.State(), consoleUnique)->NextCode);
    }
    // A wrong code on purpose: refused, and the console's code is kept.
    const int kept = Console()->NextCode();
    ASSERT_TRUE(Run("TestServiceFail"));
    EXPECT_EQ(Console()->NextCode(), kept);

    state = service.State();
    const loopback::Account* console = ServiceAccount(state, consoleUnique);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ((std::vector<int>{console->StoneR, console->StoneG, console->StoneB, console->StoneVezudovFree,
                                console->StoneVezudov}),
              (std::vector<int>{1, 2, 3, 10, 4}));
    EXPECT_EQ(console->TotalRank, 10);
    EXPECT_EQ(console->TerevanRank, 1);
    ASSERT_EQ(state.Scores.size(), 1u);
    EXPECT_EQ(state.Scores[0].UniqueId, consoleUnique);
    EXPECT_EQ(state.Scores[0].DungeonId, 11);
    const loopback::Account* device = ServiceAccount(state, DeviceUniqueId);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->StoneR, 0) << "the player's account is not touched";

    EXPECT_EQ(PlayerEntries(), playerBefore);
    EXPECT_EQ(Slurp(Norvik::FileUtil::PersistentDataPath() + "/LocalData.json"), saveBefore);
}

TEST_F(SocialSvConsole, ClearSettingDataAsksFirstAndClearsOnlyTheConsolesAccount) {
    const auto playerBefore = PlayerEntries();
    ASSERT_TRUE(OpenDirectly("SocialSvTest"));
    ASSERT_TRUE(UntilDrawn("ClearSettingData"));
    const int consoleLogin = platform::Preferences::GetInt(ConsoleAccount::LoginIdTag, -1);
    ASSERT_GE(consoleLogin, 0);

    ASSERT_TRUE(Press("ClearSettingData"));
    driver.Frame();
    EXPECT_EQ(platform::Preferences::GetInt(ConsoleAccount::LoginIdTag, -1), consoleLogin) << "only asked";
    ASSERT_TRUE(Press(ConfirmButton::NoLabel("ClearSettingData")));
    driver.Frame();
    EXPECT_EQ(platform::Preferences::GetInt(ConsoleAccount::LoginIdTag, -1), consoleLogin);

    ASSERT_TRUE(Press("ClearSettingData"));
    driver.Frame();
    ASSERT_TRUE(Press(ConfirmButton::YesLabel("ClearSettingData")));
    driver.Frame();
    EXPECT_FALSE(platform::Preferences::HasKey(ConsoleAccount::LoginIdTag));
    EXPECT_EQ(Console()->Account().LoginId, -1);
    EXPECT_EQ(Console()->Account().Name, "Dizi");
    EXPECT_EQ(PlayerEntries(), playerBefore);

    // The next login uses the cleared values: login id -1 is refused, and a
    // refusal's reply still sets the console's id and code from it.
    ASSERT_TRUE(Run("Login"));
    EXPECT_EQ(Console()->UniqueId(), 0);
}

TEST_F(SocialSvConsole, ThePurchaseButtonsBuyTheirPacksWithTheConsolesAccountAndHideThePanelMeanwhile) {
    auto store = std::make_shared<testsupport::FakeStore>();
    platform::Store::Install(store);
    ASSERT_TRUE(OpenDirectly("SocialSvTest"));
    ASSERT_TRUE(UntilDrawn("BuyStone1"));
    ASSERT_TRUE(Run("Login"));
    const int consoleUnique = Console()->UniqueId();
    ASSERT_NE(ServiceAccount(service.State(), consoleUnique), nullptr)
        << consoleUnique << " login " << Console()->Account().LoginId << " logins received " << Received("Login")
        << " state " << static_cast<int>(Console()->CurrentState());

    // The labels and the packs differ: "BuyStone1" buys the 10-stone pack.
    const std::pair<const char*, const char*> cases[] = {{"BuyStone1", Purchaser::kProductIDStone10},
                                                         {"BuyStone10", Purchaser::kProductIDStone50},
                                                         {"BuyStone100", Purchaser::kProductIDStone100}};
    int bought = 0;
    for (const auto& [button, product] : cases) {
        SCOPED_TRACE(button);
        store->Scripts.push_back({testsupport::FakeStore::Outcome::Deliver, std::string("receipt-") + button});
        ASSERT_TRUE(Press(button));
        ASSERT_TRUE(Until([&] { return Console()->CurrentState() == State::MainUpdate; }));
        ASSERT_FALSE(store->Started.empty());
        EXPECT_EQ(store->Started.back(), product);
        ++bought;
        const auto state = service.State();
        const loopback::Account* console = ServiceAccount(state, consoleUnique);
        ASSERT_NE(console, nullptr);
        EXPECT_EQ(console->StoneVezudov, bought * state.BuyStoneCredit);
        EXPECT_EQ(Console()->NextCode(), console->NextCode);
    }
    const auto state = service.State();
    ASSERT_NE(ServiceAccount(state, DeviceUniqueId), nullptr);
    EXPECT_EQ(ServiceAccount(state, DeviceUniqueId)->StoneVezudov, 0);

    // A store that does not answer: no panel while the purchase waits.
    store->Scripts.push_back({testsupport::FakeStore::Outcome::Silent, ""});
    ASSERT_TRUE(Press("BuyStone1"));
    driver.Frames(3);
    EXPECT_TRUE(platform::Gui::Drawn().empty());
    auto* purchaser = platform::FindObjectOfType<Purchaser>();
    ASSERT_NE(purchaser, nullptr);
    purchaser->OnPurchaseFailed({Purchaser::kProductIDStone10, true, "", 0.0}, "cancelled");
    ASSERT_TRUE(Until([&] { return Console()->CurrentState() == State::MainUpdate; }, 600));
    driver.Frame();
    EXPECT_NE(Control("BuyStone1"), nullptr);

    // A purchaser in its failed state: its label stands in for the buttons.
    purchaser->State = Purchaser::BuyState::Fail;
    driver.Frame();
    EXPECT_NE(Control("Purchase fail", GuiKind::Label), nullptr);
    EXPECT_EQ(Control("BuyStone1"), nullptr);
    EXPECT_NE(Control("GetStone"), nullptr);
    platform::Store::Install(nullptr);
}

TEST_F(SocialSvConsole, WithoutAServiceTheStartUpEndsAtOnceAndStoresNothing) {
    service.Stop();
    ASSERT_TRUE(OpenDirectly("SocialSvTest"));
    ASSERT_TRUE(UntilDrawn("Login", GuiKind::Button, 3000));
    EXPECT_FALSE(platform::Preferences::HasKey(ConsoleAccount::LoginIdTag));
    EXPECT_FALSE(platform::CredentialStore::Has(ConsoleAccount::LoginPasswordTag));
}

}  // namespace
}  // namespace devtools_test

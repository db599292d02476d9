// The login and name-setting scenes played headless on the real scenes of
// the game: every path of the login as a table, in local-server mode and
// against the loopback web service over real HTTP, and the whole first start
// from "00_Init" to the start scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/core/BootTestSupport.h"
#include "game/core/Define.h"
#include "game/core/SceneDef.h"
#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/Preferences.h"
#include "platform/device/UrlOpener.h"
#include "platform/object/SceneManager.h"
#include "tools/webservice/LoopbackService.h"

namespace {

constexpr const char* Password = "abc-def-ghi-jkl";
constexpr const char* StorePage = "https://store.example/app/quillmere";

std::string MasterDocument(int64_t version) {
    // The cached file is the byte form of the cipher, as the loader reads it.
    const std::string text = R"({"Version":5,"VersionDate":)" + std::to_string(version) + "}";
    const platform::Bytes bytes = *Encrypt::Enc(platform::AsBytes(text));
    return {bytes.begin(), bytes.end()};
}

enum class Mode { Local, Web };

class LoginScenes : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        std::filesystem::remove(Norvik::FileUtil::GetDocumentsPath() + "/" + MasterData::CacheFileName);
        service = std::make_unique<loopback::LoopbackService>();
        FreshStores();
        platform::UrlOpener::Install(nullptr);
        // The title is another scene's work: a stand-in marks its arrival.
        if (!platform::SceneManager::SceneExists(SceneDef::Start))
            AddScene(std::string(SceneDef::Start),
                     R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]},{"name":"StartMarker"}]})");
        NetworkSystem::OpenOk = [this](std::string title, std::string message, NetworkSystem::OnClick onClick) {
            return Dialog(std::move(title), std::move(message), std::move(onClick));
        };
    }
    void TearDown() override {
        NetworkSystem::OpenOk = nullptr;
        service.reset();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        ServerAddress::storePageAddr.clear();
        FreshStores();
        LaunchFixture::TearDown();
    }
    static void FreshStores() {
        platform::Preferences::Install(std::make_shared<platform::MemoryPreferenceStorage>());
        platform::CredentialStore::Install(std::make_shared<platform::MemoryCredentialStorage>());
    }

    // Web mode: the service runs and holds one account (login id 1) at the
    // version of the shipped master data (1).
    void StartService() {
        ASSERT_TRUE(service->Start());
        ServerAddress::svAddr = service->BaseAddress();
        ServerAddress::masterDataAddr = service->MasterAddress();
        ServerAddress::storePageAddr = StorePage;
        service->Edit([](loopback::ServiceState& state) {
            std::mt19937 random(7);
            loopback::Account account;
            account.LoginId = 1;
            account.SetPassword(Password, random);
            account.UniqueId = 1001;
            account.OpenId = "P-1001";
            account.Name = "Vuze";
            account.NextCode = 50;
            state.Accounts.push_back(account);
            state.BundleVer = 1;
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 2;
        });
    }

    // The account this device holds when the game starts.
    static void SavedAccount(int loginId, const std::string& password) {
        platform::Preferences::SetInt(LocalSaveSystem::_loginIdTag, loginId);
        platform::CredentialStore::Write(LocalSaveSystem::_loginPasswordTag, password);
    }

    // The player reads each dialog and closes it; the first close may change
    // the world first (the service comes back, the account is mended).
    platform::Routine Dialog(std::string title, std::string message, NetworkSystem::OnClick onClick) {
        dialogs.push_back({std::move(title), std::move(message)});
        co_yield nullptr;
        if (beforeClose) {
            auto mend = std::move(beforeClose);
            beforeClose = nullptr;
            mend();
        }
        if (onClick) onClick();
    }

    // Frames until the scene is active (and has run a few frames), each
    // scene change noted once; web frames run at real pace so a reply is
    // never late by frame time alone.
    void PlayUntil(std::string_view scene, bool paced, int maxFrames = 3000) {
        int settled = 0;
        for (int frame = 0; frame < maxFrames && settled < 5; ++frame) {
            Frame();
            const std::string& active = platform::SceneManager::ActiveSceneName();
            if (scenes.empty() || scenes.back() != active) scenes.push_back(active);
            settled = active == scene ? settled + 1 : 0;
            if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    // A scene opened first goes through the initial scene and comes back.
    void WithoutRedirect() {
        scenes.erase(std::remove(scenes.begin(), scenes.end(), std::string(SceneDef::Init)), scenes.end());
        scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    }

    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service->Received()) count += request.Operation == operation;
        return count;
    }

    struct Shown {
        std::string title;
        std::string message;
    };
    std::unique_ptr<loopback::LoopbackService> service;
    std::vector<Shown> dialogs;
    std::vector<std::string> scenes;
    std::function<void()> beforeClose;
};

struct LoginCase {
    const char* what;
    Mode mode;
    // The login id and password saved on the device (-1: a new player).
    int loginId;
    const char* password;
    std::function<void(loopback::LoopbackService&)> arrange;
    // Run when the player closes the first dialog.
    std::function<void(loopback::LoopbackService&)> mend;
    std::vector<std::string> scenes;
    // The message of each dialog, by game-text accessor.
    std::vector<std::string (*)()> dialogs;
    // Server checks made, in web mode: one per login attempt.
    int attempts;
    int64_t masterVersion;
    int savedLoginId;
};

loopback::Fault BanFault() {
    loopback::Fault fault;
    fault.Ban = true;
    return fault;
}

loopback::Fault DownFault() {
    loopback::Fault fault;
    fault.Status = 503;
    return fault;
}

TEST_F(LoginScenes, EveryPathOfTheLogin) {
    const std::string Login(SceneDef::Login), Name(SceneDef::NameSetting), Start(SceneDef::Start);
    using Texts = MessageTextSystem;
    const LoginCase cases[] = {
        {"local: new player", Mode::Local, -1, LocalSaveSystem::_defaultPass, nullptr, nullptr,
         {Login, Name, Login, Start}, {}, 0, 1, 0},
        {"local: returning player", Mode::Local, 0, LocalSaveSystem::_defaultPass, nullptr, nullptr,
         {Login, Start}, {}, 0, 1, 0},
        {"web: new player", Mode::Web, -1, LocalSaveSystem::_defaultPass, nullptr, nullptr,
         {Login, Name, Login, Start}, {}, 2, 1, 2},
        {"web: returning player", Mode::Web, 1, Password, nullptr, nullptr, {Login, Start}, {}, 1, 1, 1},
        {"web: version update", Mode::Web, 1, Password,
         [](loopback::LoopbackService& s) {
             s.Edit([](auto& state) { state.BundleVer = 2; });
             s.SetMasterFile(2, MasterDocument(2));
         },
         nullptr, {Login, Start}, {}, 1, 2, 1},
        {"web: failed resource (404), retried", Mode::Web, 1, Password,
         [](loopback::LoopbackService& s) { s.Edit([](auto& state) { state.BundleVer = 2; }); },
         [](loopback::LoopbackService& s) { s.SetMasterFile(2, MasterDocument(2)); }, {Login, Start},
         {&Texts::MasterDataVersionError}, 2, 2, 1},
        {"web: downloaded file of another version, retried", Mode::Web, 1, Password,
         [](loopback::LoopbackService& s) {
             s.Edit([](auto& state) { state.BundleVer = 2; });
             s.SetMasterFile(2, MasterDocument(3));
         },
         [](loopback::LoopbackService& s) { s.SetMasterFile(2, MasterDocument(2)); }, {Login, Start},
         {&Texts::MasterDataVersionError}, 2, 2, 1},
        {"web: banned", Mode::Web, 1, Password, [](loopback::LoopbackService& s) { s.SetFault("Login", BanFault()); },
         [](loopback::LoopbackService& s) { s.ClearFaults(); }, {Login, Start}, {&Texts::BanAccount}, 2, 1, 1},
        {"web: client too old", Mode::Web, 1, Password,
         [](loopback::LoopbackService& s) { s.Edit([](auto& state) { state.UpdateVer = Define::AppVer + 1; }); },
         [](loopback::LoopbackService& s) { s.Edit([](auto& state) { state.UpdateVer = Define::AppVer; }); },
         {Login, Start}, {&Texts::PleaseVerUpClient}, 2, 1, 1},
        {"web: service down", Mode::Web, 1, Password,
         [](loopback::LoopbackService& s) { s.SetFault("AppInit", DownFault()); },
         [](loopback::LoopbackService& s) { s.ClearFaults(); }, {Login, Start}, {&Texts::ServerMentenance}, 2, 1, 1},
        // The saved account is refused: retried, never started over as a new player.
        {"web: saved account refused", Mode::Web, 1, "zzz-zzz-zzz-zzz", nullptr,
         [](loopback::LoopbackService& s) {
             s.Edit([](auto& state) {
                 std::mt19937 random(9);
                 state.Accounts[0].SetPassword("zzz-zzz-zzz-zzz", random);
             });
         },
         {Login, Start}, {&Texts::ReturnLogin}, 2, 1, 1},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        dialogs.clear();
        scenes.clear();
        const bool web = c.mode == Mode::Web;
        if (web) StartService();
        if (c.arrange) c.arrange(*service);
        if (c.mend) beforeClose = [this, mend = c.mend] { mend(*service); };
        SavedAccount(c.loginId, c.password);

        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Login));
        PlayUntil(SceneDef::Start, web);
        WithoutRedirect();
        EXPECT_EQ(scenes, c.scenes);

        ASSERT_EQ(dialogs.size(), c.dialogs.size());
        for (std::size_t i = 0; i < dialogs.size(); ++i) {
            EXPECT_EQ(dialogs[i].title, MessageTextSystem::NetworkError());
            EXPECT_EQ(dialogs[i].message, c.dialogs[i]());
        }
        NetworkSystem* network = NetworkSystem::Instance();
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(network->IsLocalServer(), !web);
        EXPECT_EQ(network->LoginId(), c.savedLoginId);
        EXPECT_EQ(MasterData::Instance()->VersionDate(), c.masterVersion);
        if (web) {
            EXPECT_EQ(Received("AppInit"), c.attempts);
            // The steps after a successful login, once each.
            EXPECT_EQ(Received("GetItemList"), 1);
            EXPECT_EQ(Received("GetPlayerData"), 1);
            EXPECT_EQ(Received("IsAvailablePresentBox"), 1);
            EXPECT_EQ(network->UniqueId(), 1000 + c.savedLoginId);
        }
        const auto& opened = platform::UrlOpener::Recording()->Opened();
        EXPECT_EQ(opened.size(), c.dialogs.size() == 1 && c.dialogs[0] == &Texts::PleaseVerUpClient ? 1u : 0u);
        if (c.savedLoginId >= 0 && c.loginId < 0) {
            EXPECT_EQ(network->Name(), "Dizi");
            EXPECT_TRUE(LocalSaveSystem::Instance()->First);
        }
    }
}

// From a clean user folder: the initial scene, the logo, the login, the name
// setting, the login again and the start scene, with the account created.
TEST_F(LoginScenes, TheFirstStartCreatesTheAccountAndReachesTheStartScene) {
    for (const Mode mode : {Mode::Local, Mode::Web}) {
        const bool web = mode == Mode::Web;
        SCOPED_TRACE(web ? "web" : "local");
        TearDown();
        SetUp();
        scenes.clear();
        if (web) StartService();

        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        PlayUntil(SceneDef::Start, web);
        const std::vector<std::string> expected = {"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login",
                                                   "10_Start"};
        EXPECT_EQ(scenes, expected);
        EXPECT_TRUE(dialogs.empty());
        const int created = web ? 2 : 0;
        EXPECT_EQ(LocalSaveSystem::Instance()->LoginId, created);
        EXPECT_EQ(platform::Preferences::GetInt(LocalSaveSystem::_loginIdTag, -1), created) << "saved";
        if (web) {
            const loopback::ServiceState state = service->State();
            ASSERT_EQ(state.Accounts.size(), 2u);
            EXPECT_EQ(state.Accounts[1].LoginId, 2);
            EXPECT_EQ(state.Accounts[1].Name, "Dizi");
            EXPECT_EQ(Received("IsAvailableLoginId"), 1);
        }
    }
}

// A refused creation shows one dialog, never two, and goes back to the logo.
TEST_F(LoginScenes, AFailedAccountCreationShowsOneDialog) {
    const struct {
        const char* what;
        loopback::Fault fault;
    } cases[] = {
        {"refused", [] {
             loopback::Fault f;
             f.ForceResCode = 1;
             return f;
         }()},
        {"no reply", [] {
             loopback::Fault f;
             f.DropConnection = true;
             return f;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        dialogs.clear();
        scenes.clear();
        StartService();
        service->SetFault("IsAvailableLoginId", c.fault);
        ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Login));
        PlayUntil(SceneDef::Logo, true);
        WithoutRedirect();
        const std::vector<std::string> expected = {"15_Login", "13_NameSetting", "10_Logo"};
        EXPECT_EQ(scenes, expected);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].message, MessageTextSystem::ReturnLogin());
        EXPECT_EQ(LocalSaveSystem::Instance()->LoginId, -1) << "nothing saved";
    }
}

}  // namespace

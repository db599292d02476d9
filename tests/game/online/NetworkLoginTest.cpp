// Login, account creation and the next-code rule against the loopback web
// service over real HTTP.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <random>
#include <string>
#include <vector>

#include "game/core/Coroutine.h"
#include "game/core/Define.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/items/model/ItemTestWorld.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/object/GameObject.h"
#include "support/TemporaryDirectory.h"
#include "game/online/WebNetworkFixture.h"

namespace {

using namespace onlinetest;

// Each row starts from a running service with matching versions, saves one pair of credentials,
// applies its disturbance and logs in once. The checks after the login are shared by all rows, so
// a refusal is also tested for leaving no trace in the account data or the save.
TEST_F(WebNetwork, TheLoginResultTable) {
    using State = NetworkSystem::LoginState;
    struct Case {
        const char* what;
        int loginId;
        const char* password;
        // Empty when the row needs no change to the service; the loop tests it before the call,
        // since calling an empty std::function throws.
        std::function<void(loopback::LoopbackService&)> arrange;
        State expected;
    };
    const Case cases[] = {
        {"server down", 1, Password, [](loopback::LoopbackService& s) { s.Stop(); }, State::FailServer},
        {"check answers 503", 1, Password,
         [](loopback::LoopbackService& s) {
             loopback::Fault fault;
             fault.Status = 503;
             s.SetFault("AppInit", fault);
         },
         State::FailServer},
        {"login dropped", 1, Password,
         [](loopback::LoopbackService& s) {
             loopback::Fault fault;
             fault.DropConnection = true;
             s.SetFault("Login", fault);
         },
         State::FailServer},
        {"wrong password", 1, "zzz-zzz-zzz-zzz", nullptr, State::FailLogin},
        {"no account yet", -1, LocalSaveSystem::_defaultPass, nullptr, State::FailLogin},
        {"banned", 1, Password,
         [](loopback::LoopbackService& s) {
             loopback::Fault fault;
             fault.Ban = true;
             s.SetFault("Login", fault);
         },
         State::Ban},
        {"client too old", 1, Password,
         [](loopback::LoopbackService& s) { s.Edit([](auto& state) { state.UpdateVer = Define::AppVer + 1; }); },
         State::PleaseVerUpClient},
        {"new master data", 1, Password,
         [](loopback::LoopbackService& s) { s.Edit([](auto& state) { state.BundleVer = 2; }); },
         State::SuccessLoginResourceUpdate},
        {"success", 1, Password, nullptr, State::SuccessLogin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows must not affect each other: the first one stops the service and others leave faults
        // behind. The address is read again after each start, as a restarted service need not come
        // back at the same one.
        service.Stop();
        service.ClearFaults();
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        // Undoes the version changes of earlier rows. A BundleVer left at 2, for instance, would
        // turn the final plain success into SuccessLoginResourceUpdate.
        service.Edit([](auto& state) {
            state.BundleVer = 1;
            state.UpdateVer = Define::AppVer;
        });
        // Clears the id of an earlier successful row; otherwise a later refusal could show 1001
        // where 0 is expected.
        network->AccountData() = AccountData{};
        SaveAccount(c.loginId, c.password);
        if (c.arrange) c.arrange(service);
        const State state = LoginOnce();
        EXPECT_EQ(state, c.expected);
        // New master data still counts as a login, so that row must fill in the account data just
        // like the plain success.
        const bool loggedIn = state == State::SuccessLogin || state == State::SuccessLoginResourceUpdate;
        EXPECT_EQ(network->AccountData().UniqueId, loggedIn ? 1001 : 0) << "a failed login changes nothing";
        if (loggedIn) {
            EXPECT_EQ(network->OpenId(), "P-1001");
            EXPECT_EQ(network->Name(), "Vuze");
            EXPECT_EQ(network->ContinueStone(), 5);
            // Client and service must agree on the next code after a login, or the following
            // request would carry the wrong one.
            EXPECT_EQ(network->AccountData().NextCode, service.State().Accounts[0].NextCode);
        }
        EXPECT_TRUE(dialogs.empty()) << "login opens no dialog of its own";
        EXPECT_EQ(save->LoginId, c.loginId) << "a refusal never touches the saved account";
    }
}

TEST_F(WebNetwork, NewCredentialsAreKeptOnlyOnceTheServiceHasTheAccount) {
    // An id of -1 with the default password is the state before any account exists.
    SaveAccount(-1, LocalSaveSystem::_defaultPass);
    save->Name = "Mira";

    // Refused: nothing kept, the failure reported, then the network-error dialog.
    loopback::Fault refuse;
    // The service answers here, but with a refusal code, unlike a dropped connection where no
    // answer comes.
    refuse.ForceResCode = 1;
    service.SetFault("IsAvailableLoginId", refuse);
    std::vector<bool> reported;
    platform::Routine refused = network->CreateAccount([&](bool ok) { reported.push_back(ok); });
    EXPECT_TRUE(Drive(std::move(refused)));
    EXPECT_EQ(reported, (std::vector<bool>{false}));
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(save->LoginId, -1);
    EXPECT_EQ(save->LoginPassword, LocalSaveSystem::_defaultPass);

    service.ClearFaults();
    // The callback appends to this list, so clearing it lets the next check prove that success was
    // reported exactly once.
    reported.clear();
    platform::Routine created = network->CreateAccount([&](bool ok) { reported.push_back(ok); });
    EXPECT_TRUE(Drive(std::move(created)));
    EXPECT_EQ(reported, (std::vector<bool>{true}));
    // The new id comes from the service, and the changed password shows that the default one is
    // not kept as a real credential.
    EXPECT_EQ(save->LoginId, 2);
    EXPECT_NE(save->LoginPassword, LocalSaveSystem::_defaultPass);
    EXPECT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin) << "the saved pair logs in";
}

TEST_F(WebNetwork, LocalModeNeedsNoService) {
    // From here the requests are answered locally, which stopping the web service right after puts
    // to the test.
    network->SetLocalServer();
    service.Stop();
    SaveAccount(-1, LocalSaveSystem::_defaultPass);
    // Local mode does not skip the account step: without a created account the login is refused
    // just as it is online.
    EXPECT_EQ(LoginOnce(), NetworkSystem::LoginState::FailLogin);
    bool created = false;
    platform::Routine create = network->CreateAccount([&](bool ok) { created = ok; });
    EXPECT_TRUE(Drive(std::move(create)));
    EXPECT_TRUE(created);
    // The local account gets id 0, so 0 is a valid login id and only -1 stands for no account in
    // these tests.
    EXPECT_EQ(save->LoginId, 0);
    EXPECT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
    EXPECT_EQ(network->OpenId(), "LocalServer");
    EXPECT_EQ(network->UniqueId(), 0);
    EXPECT_EQ(network->AccountData().NextCode, 0);
    EXPECT_EQ(network->ContinueStone(), 0);
    EXPECT_EQ(network->MaxItem(), 500);
}

TEST_F(WebNetwork, OperationsOfOneAccountNeverOverlap) {
    SaveAccount(1, Password);
    ASSERT_EQ(LoginOnce(), NetworkSystem::LoginState::SuccessLogin);
    // A success adds 1 and a failure 100, so a final value of 1 proves that the callback ran once
    // and succeeded; a repeated call or an error gives another number.
    int firstDone = 0;
    int secondDone = 0;
    // Two runners stepped every frame, as two scenes' would.
    Coroutine firstRunner;
    Coroutine secondRunner;
    // Both requests are started before either can have a reply, so the order has to come from the
    // network object and not from this test.
    firstRunner.Start(network->GetItemList([&](bool ok, auto) { firstDone += ok ? 1 : 100; }));
    secondRunner.Start(network->GetItemList([&](bool ok, auto) {
        EXPECT_EQ(firstDone, 1) << "the second waited for the first reply";
        secondDone += ok ? 1 : 100;
    }));
    // The limit only ends a hung run: with 16 ms of sleep per frame it allows at least 32 seconds,
    // and the loop stops once the second reply is in.
    for (int frame = 0; frame < 2000 && !secondDone; ++frame) {
        platform::Time::Advance(1.0f / 60.0f);
        firstRunner.Update();
        secondRunner.Update();
        // Frames no faster than real ones: the reply never meets the frame-time limit early.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1) << "the second carried the code the first reply issued";
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace

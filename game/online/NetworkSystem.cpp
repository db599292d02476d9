/*
 * Logs the player in, creates accounts and fetches or updates account data, through the web
 * service or through a local server that answers at once. The mode is settled in Start, and each
 * request branches on it first. Online requests wait while another is busy and then hold a Gate
 * until they end. The data requests are stamped from the account data and hand the reply's next
 * code back to it, which is why they must not overlap. Update has to keep running, since it drives
 * the item lock routine and both servers.
 */
#include "game/online/NetworkSystem.h"

#include <string>
#include <utility>

#include "game/core/Define.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/ServerDefine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Log.h"
#include "platform/object/SceneManager.h"

PLATFORM_REGISTER_COMPONENT(NetworkSystem, "NetworkSystem") {}

void NetworkSystem::Start() {
    // With no web service configured the game plays on the local server.
    if (!ServerAddress::HasService()) SetLocalServer();
    _localSv.Load();
    _socialSv.Load();
}

void NetworkSystem::Update() {
    _coroutineItemLock.Update();
    _socialSv.Execute();
    _localSv.Execute();
}

// Hands out a maker rather than a routine, so FailNetwork starts only if an error calls for it. It
// captures this, so the system must outlive the request.
WebApi::OnErrorCoroutine NetworkSystem::FailNetworkRoutine() {
    return [this] { return FailNetwork(); };
}

// When OpenOk is set it takes the place of the real dialog and receives the same title, message
// and click handler.
platform::Routine NetworkSystem::ShowOk(std::string title, std::string message, OnClick onClick) {
    if (OpenOk) {
        co_yield OpenOk(std::move(title), std::move(message), std::move(onClick));
        co_return;
    }
    DialogManager::DialogOk setting;
    setting.Title = std::move(title);
    setting.Message = std::move(message);
    setting.OnClick = std::move(onClick);
    co_yield DialogManager::OpenOk(std::move(setting));
}

// Takes down the progress displays before the dialog opens. The scene changes from the click
// handler, not when this routine is started.
platform::Routine NetworkSystem::FailNetwork() {
    InfomationUIBridge::ViewConnecting(false);
    InfomationUIBridge::ViewDownloading(false);
    InfomationUIBridge::ViewNowloading(false);
    // Straight to the logo scene: no fade, no priority check.
    co_yield ShowOk(MessageTextSystem::NetworkError(), MessageTextSystem::ReturnLogin(),
                    [] { platform::SceneManager::LoadScene(SceneDef::Logo); });
}

// The caller's callback is passed on as the click handler, so it depends on the dialog being
// answered.
platform::Routine NetworkSystem::NotSupportLocalServer(OnClick onComplete) {
    co_yield ShowOk(MessageTextSystem::IsLocalServer(), MessageTextSystem::NotSupportLocalServer(),
                    std::move(onComplete));
}

platform::Routine NetworkSystem::Login(OnLogin onComplete) {
    if (_isLocalServer) {
        _accountData.SetLocalLoginData();
        // A negative id after loading the local login data counts as a failed login, while 0 and
        // above succeed.
        if (onComplete) onComplete(_accountData.LoginId() < 0 ? LoginState::FailLogin : LoginState::SuccessLogin);
        co_return;
    }
    while (_busy) co_yield nullptr;
    // This is the answer unless a reply changes it, so a dead server and a login without a reply
    // both report FailServer.
    LoginState state = LoginState::FailServer;
    bool loggedIn = false;
    // The requests sit in a routine of their own so that their Gate is released when it ends,
    // before SendPendingRunEnd makes further requests.
    co_yield LoginRequests(state, loggedIn);
    // Back in: what an earlier run end could not report goes now.
    if (loggedIn && HasPendingRunEnd()) co_yield SendPendingRunEnd();
    if (onComplete) onComplete(state);
}

platform::Routine NetworkSystem::LoginRequests(LoginState& state, bool& loggedIn) {
    Gate gate(*this);
    bool alive = false;
    co_yield _socialSv.IsServerAlive(nullptr, [&](bool ok) { alive = ok; });
    if (!alive) co_return;

    co_yield _socialSv.Login(_accountData.LoginId(), _accountData.LoginPassword(), std::to_string(Define::AppVer),
                             nullptr, [&](bool login, std::shared_ptr<ResponseLogin> reply) {
                                 // The ban flag is read only from a reply that arrived.
                                 if (!reply) return;
                                 if (!login) {
                                     state = reply->Ban ? LoginState::Ban : LoginState::FailLogin;
                                     return;
                                 }
                                 // Checked before anything is stored, so an outdated client keeps
                                 // its old login data. AppVer 3 against UpdateVer 4 stops here,
                                 // and equal versions go on.
                                 if (Define::AppVer < reply->UpdateVer) {
                                     state = LoginState::PleaseVerUpClient;
                                     return;
                                 }
                                 BundleVer = reply->BundleVer;
                                 _accountData.SetLoginData(*reply);
                                 loggedIn = true;
                             });
    if (loggedIn) {
        MasterData* master = MasterData::Instance();
        // Missing master data counts as out of date. Both outcomes are logged in, which is why
        // loggedIn is tracked apart from the state.
        const bool current = master && master->VersionDate() == BundleVer;
        state = current ? LoginState::SuccessLogin : LoginState::SuccessLoginResourceUpdate;
    }
}

platform::Routine NetworkSystem::CreateAccount(OnCreateAccount onComplete) {
    if (_isLocalServer) {
        _accountData.LocalCreateAccount();
        if (onComplete) onComplete(true);
        co_return;
    }
    // Made before waiting for the gate, so a failure here sends nothing and leaves the account as
    // it was.
    std::optional<std::string> password = LocalSaveSystem::NewPassword();
    if (!password) {
        platform::Log::Error("NetworkSystem: no password could be made; the account was not created");
        if (onComplete) onComplete(false);
        co_return;
    }
    while (_busy) co_yield nullptr;
    Gate gate(*this);
    co_yield _socialSv.IsAvailableLoginId(
        _accountData.LoginId(), *password, _accountData.Name(), FailNetworkRoutine(),
        [&](bool available, int loginId, const std::string&) {
            // The saved credentials change only once the service has the account.
            if (available && !_accountData.CreateAccount(loginId, *password))
                platform::Log::Error("NetworkSystem: the new account could not be saved on this device");
            if (onComplete) onComplete(available);
        });
}

platform::Routine NetworkSystem::GetItemList(OnGetItemList onComplete) {
    if (_isLocalServer) {
        std::shared_ptr<ResponseItemData> response = _localSv.GetItemList();
        if (onComplete) onComplete(true, std::move(response));
        co_return;
    }
    while (_busy) co_yield nullptr;
    Gate gate(*this);
    RequestGetItemList request;
    _accountData.SetUniqueId(request);
    co_yield _socialSv.GetItemList(request, FailNetworkRoutine(),
                                   [&](bool success, std::shared_ptr<ResponseItemData> reply) {
                                       // Must come before the reply is moved into the callback,
                                       // which leaves the pointer empty.
                                       _accountData.SetNextCode(reply.get());
                                       if (onComplete) onComplete(success, std::move(reply));
                                   });
}

platform::Routine NetworkSystem::GetPlayerData(OnGetPlayerData onComplete) {
    if (_isLocalServer) {
        // Copies the local server's data, so callers read the same PlayerData member in either
        // mode.
        PlayerData = *_localSv.GetPlayerData();
        if (onComplete) onComplete(true);
        co_return;
    }
    while (_busy) co_yield nullptr;
    Gate gate(*this);
    RequestGetPlayerData request;
    _accountData.SetUniqueId(request);
    request.Platform = ServerDefine::GetPlatform();
    co_yield _socialSv.GetPlayerData(request, FailNetworkRoutine(),
                                     [&](bool success, std::shared_ptr<ResponseGetPlayerData> reply) {
                                         // The code is taken from a success only.
                                         if (success && reply) {
                                             _accountData.SetNextCode(reply.get());
                                             // Filled before the callback runs, so the caller can
                                             // read it there. A failure leaves the earlier data in
                                             // place.
                                             PlayerData = *reply;
                                         }
                                         if (onComplete) onComplete(success);
                                     });
}

// Sends the name already held in the account data, so that must be set first. On the local server
// there is nothing to send, and no result is reported to the caller in either mode.
platform::Routine NetworkSystem::SetPlayerName() {
    if (_isLocalServer) co_return;
    while (_busy) co_yield nullptr;
    Gate gate(*this);
    RequestSetPlayerName request;
    _accountData.SetUniqueId(request);
    request.Name = _accountData.Name();
    co_yield _socialSv.SetPlayerName(request, FailNetworkRoutine(),
                                     [&](bool success, std::shared_ptr<ResponseBase> reply) {
                                         if (success) _accountData.SetNextCode(reply.get());
                                     });
}

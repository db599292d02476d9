/*
 * Takes the player from a bare connection to the start scene through a chain of states. Login asks
 * the service and stores the answer in _loginState, UpdateResource may overwrite that answer after
 * a download, and MainUpdate reads it to choose between the start scene, account creation and a
 * retry. Dialogs are awaited before any state change. The retry dialogs lead back to Init, while a
 * refused client goes through ErrorHandle straight back to Login.
 */
#include "game/screens/SeqLogin.h"

#include <string>
#include <utility>

#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/wire/DownloadApi.h"
#include "game/online/wire/ServerAddress.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/device/UrlOpener.h"
#include "platform/object/SceneManager.h"

PLATFORM_REGISTER_COMPONENT(SeqLogin, "SeqLogin") {}

using LoginState = NetworkSystem::LoginState;

void SeqLogin::Awake() {
    _stateMachine.RegisterCoroutineThis(*this);
}

platform::Routine SeqLogin::Init() {
    // Opened first, the scene runs a frame before the start-up services exist.
    while (!NetworkSystem::Instance()) co_yield nullptr;
    if (SoundManager* sound = SoundManager::Instance()) sound->UnlockSe();
    if (NetworkSystem* network = NetworkSystem::Instance()) network->ClearBringItem();
    _stateMachine.Next(State::Login);
    co_return;
}

platform::Routine SeqLogin::Login() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (!network) co_return;
    // The callback stores the answer before the routine resumes, so the switch below reads this
    // attempt's result. If the callback were not called, the value from before would stand, which
    // on a first attempt is FailServer.
    co_yield network->Login([this](LoginState state) { _loginState = state; });

    // The switch waits until the dialog is closed: a state change stops the
    // routine that is showing it.
    switch (_loginState) {
        case LoginState::PleaseVerUpClient:
            co_yield NetworkSystem::ShowOk(MessageTextSystem::NetworkError(), MessageTextSystem::PleaseVerUpClient(),
                                           [] {
                                               // Without a store address, OK just closes the
                                               // dialog.
                                               if (!ServerAddress::storePageAddr.empty())
                                                   platform::UrlOpener::Open(ServerAddress::storePageAddr);
                                           });
            _stateMachine.Next(State::ErrorHandle);
            break;
        case LoginState::Ban:
            co_yield NetworkSystem::ShowOk(MessageTextSystem::NetworkError(), MessageTextSystem::BanAccount(), [] {});
            _stateMachine.Next(State::ErrorHandle);
            break;
        case LoginState::SuccessLoginResourceUpdate:
            _stateMachine.Next(State::UpdateResource);
            break;
        // Success and the remaining failures both go on to MainUpdate, which tells them apart by
        // _loginState.
        default:
            _stateMachine.Next(State::MainUpdate);
            break;
    }
}

// Asks the service again at once, so a banned or outdated client meets its dialog again for as
// long as the answer stays the same.
platform::Routine SeqLogin::ErrorHandle() {
    _stateMachine.Next(State::Login);
    co_return;
}

platform::Routine SeqLogin::UpdateResource() {
    InfomationUIBridge::ViewDownloading(true);
    co_yield nullptr;

    NetworkSystem* network = NetworkSystem::Instance();
    // The version the service announced at login. It picks the file to download and is compared
    // with the loaded data afterwards; without a network service it is 0.
    const int64_t announced = network ? network->BundleVer : 0;
    bool downloaded = false;
    DownloadApi download;
    co_yield download.Download(DownloadApi::MasterFileAddress(announced), MasterData::CacheFileName,
                               [&](bool success) { downloaded = success; });

    // Failure is assumed first, and only a confirmed match lifts it. If 12 was announced but the
    // data that loads says 11, because the shipped copy stepped in, the state stays FailResource
    // and the player gets the retry dialog.
    _loginState = LoginState::FailResource;
    if (MasterData* master = MasterData::Instance(); downloaded && master) {
        // A file that does not read falls back to the shipped copy, which
        // may arrive frames later: compare only what has really loaded.
        master->Reload();
        while (!master->IsInitialized() && !master->IsFailed()) co_yield nullptr;
        if (master->IsInitialized() && master->VersionDate() == announced) _loginState = LoginState::SuccessLogin;
    }
    InfomationUIBridge::ViewDownloading(false);
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqLogin::MainUpdate() {
    NetworkSystem* network = NetworkSystem::Instance();
    switch (_loginState) {
        case LoginState::FailResource:
            _stateMachine.Next(State::FailResource);
            co_return;
        case LoginState::FailLogin:
            // An id of 0 or more is a saved account, so 0 gets the retry dialog, while a negative
            // id such as -1 goes on to account creation.
            if (network && network->LoginId() >= 0) {
                // The service refused an account this device holds: try
                // again rather than start over as a new player.
                co_yield RetryDialog(MessageTextSystem::ReturnLogin());
                co_return;
            }
            if (network) network->SetName(DefaultName);
            if (LocalSaveSystem* save = LocalSaveSystem::Instance()) {
                // The default name and the first-time flag are set, and the flag saved, before the
                // scene changes to account creation.
                save->First = true;
                save->BasicSave();
            }
            if (SequenceManager* sequencer = SequenceManager::Instance())
                sequencer->NextSceneNoFade(SceneDef::NameSetting, false);
            co_return;
        case LoginState::SuccessLogin:
            if (network) co_yield SuccessLogin(*network);
            co_return;
        default:
            // Reached by any other answer, including the FailServer that _loginState starts with.
            _stateMachine.Next(State::FailNetwork);
            co_return;
    }
}

// Runs the steps strictly one after another, each yield waiting for the one before: a pending
// purchase is settled before the items and the player data are fetched, so the data is read after
// that attempt.
platform::Routine SeqLogin::SuccessLogin(NetworkSystem& network) {
    if (!network.IsPurchaseBuyAccept()) co_yield network.RetryBuyStone();
    co_yield network.ItemStock().LoadBringDatabase();
    co_yield network.GetPlayerDataWithErrorHandle();
    co_yield network.CheckAvailablePresentBox();
    // A network-error dialog above has already sent the game to the logo.
    if (platform::SceneManager::IsLoadPending()) co_return;
    if (SequenceManager* sequencer = SequenceManager::Instance()) sequencer->NextSceneNoFade(SceneDef::Start, true);
}

platform::Routine SeqLogin::FailNetwork() {
    co_yield RetryDialog(MessageTextSystem::ServerMentenance());
}

platform::Routine SeqLogin::FailResource() {
    co_yield RetryDialog(MessageTextSystem::MasterDataVersionError());
}

// Owns its text, so no caller has to keep the string alive while the dialog is open. Going back to
// Init rather than Login also repeats the carry-in clearing before the next attempt.
platform::Routine SeqLogin::RetryDialog(std::string message) {
    co_yield NetworkSystem::ShowOk(MessageTextSystem::NetworkError(), std::move(message), [] {});
    _stateMachine.Next(State::Init);
}

/*
 * Runs the options scene: Init builds the bar and the settings panel and wires the buttons, and
 * from then on button listeners drive the state machine. A listener only requests a state, and the
 * routine of that state does the work and returns to an idle state. The name change goes from
 * MainUpdate to SaveName and back. The transfer code has its own idle state while its dialog is
 * open, so the buttons of the panel and of the dialog are never active together.
 */
#include "game/screens/SeqOptionSetting.h"

#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/ConfigUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/IDTransferUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqOptionSetting, "SeqOptionSetting") {}

namespace {
SoundManager* Sound() { return SoundManager::Instance(); }
// A missing sequencer counts as leaving too, so the callers then start nothing new.
bool Leaving() {
    SequenceManager* sequencer = SequenceManager::Instance();
    return sequencer == nullptr || sequencer->IsFade();
}
}  // namespace

void SeqOptionSetting::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

platform::Routine SeqOptionSetting::Init() {
    while (CustomResourceSystem::Instance() == nullptr || SequenceManager::Instance() == nullptr) co_yield nullptr;
    // Runs before the bar and the panel are created, so the unloading comes ahead of what this
    // scene brings in.
    CustomResourceSystem::Instance()->UnLoad();
    platform::Ref<SeqOptionSetting> self(this);
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self](HomeUIBridge* bar) {
        if (!self) return;
        self->_homeUI = bar;
        if (bar) bar->SetMini();
        // Set even when no bar came, so the wait below ends and the scene works without one; later
        // uses check _homeUI. The panel has no such flag: Init does not go on until it exists.
        self->_homeReady = true;
    });
    // Sound effects stay locked from before the panel is created until its saved values and
    // listeners are in place.
    if (SoundManager* sound = Sound()) sound->LockSe();
    ConfigUIBridge::Instantiate([self](ConfigUIBridge* panel) {
        if (self) self->_configUI = panel;
    });
    while (!_homeReady || !_configUI) co_yield nullptr;
    _configUI->LoadConfig();
    ConfigUIComponents* controls = _configUI->Components();
    // Both act only once the scene is idle: never while it sets up or leaves.
    if (controls->ChangeNameButton) controls->ChangeNameButton->onClick.AddListener([self] {
        if (self && self->_stateMachine.Current() == State::MainUpdate && !Leaving())
            self->_stateMachine.Next(State::SaveName);
    });
    if (controls->Transfer) controls->Transfer->onClick.AddListener([self] {
        // The click sounds even when the state check below turns the tap down.
        if (SoundManager* sound = Sound()) sound->PlayButtonSe();
        if (self && self->_stateMachine.Current() == State::MainUpdate && !Leaving())
            self->_stateMachine.Next(State::IDExport);
    });
    if (SoundManager* sound = Sound()) sound->UnlockSe();
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqOptionSetting::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine SeqOptionSetting::SaveName() {
    co_yield _configUI->SaveName();
    // Runs after the save has finished, so the bar's label is refreshed with the outcome already
    // settled.
    if (_homeUI) _homeUI->SetHomeLabel();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqOptionSetting::IDExport() {
    platform::Ref<SeqOptionSetting> self(this);
    // Shared with the callback rather than kept as a plain local, so a late callback still has
    // somewhere to write if this routine has been stopped. It also tells "arrived without a
    // dialog" from "not arrived yet", which _exportUI alone cannot.
    auto arrived = std::make_shared<bool>(false);
    IDExportUIBridge::Instantiate([self, arrived](IDExportUIBridge* dialog) {
        *arrived = true;
        if (!self) return;
        self->_exportUI = dialog;
        if (dialog && dialog->CodeNumber) dialog->CodeNumber->SetText("");
    });
    while (!*arrived) co_yield nullptr;
    // With no dialog to wait on, the idle export state could never be left, so the scene goes back
    // to its normal idling.
    if (!_exportUI) {
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    if (_exportUI->CloseBtn) _exportUI->CloseBtn->onClick.AddListener([self] {
        SeqOptionSetting* scene = self.get();
        // Close is ignored while a code is being requested, so the dialog is not destroyed by this
        // button in the middle of IDExportExec.
        if (scene == nullptr || scene->_stateMachine.Current() != State::IDExportIdle) return;
        if (SoundManager* sound = Sound()) sound->PlayCancelSe();
        if (IDExportUIBridge* dialog = scene->_exportUI.get()) platform::Object::Destroy(dialog->gameObject());
        // The reference is dropped along with the object, and the next tap on Transfer creates a
        // new dialog.
        scene->_exportUI = nullptr;
        scene->_stateMachine.Next(State::MainUpdate);
    });
    if (_exportUI->OutputBtn) _exportUI->OutputBtn->onClick.AddListener([self] {
        SeqOptionSetting* scene = self.get();
        // Leaving the idle state on the first tap is what stops a second tap from requesting
        // another code.
        if (scene == nullptr || scene->_stateMachine.Current() != State::IDExportIdle || Leaving()) return;
        if (SoundManager* sound = Sound()) sound->PlayOkSe();
        scene->_stateMachine.Next(State::IDExportExec);
    });
    _stateMachine.Next(State::IDExportIdle);
}

platform::Routine SeqOptionSetting::IDExportIdle() {
    for (;;) co_yield nullptr;
}

// Requests one code and writes it into the open dialog. Success or failure, it ends in
// IDExportIdle, so the player can close the dialog or ask again. A failed request leaves the shown
// text as it was.
platform::Routine SeqOptionSetting::IDExportExec() {
    auto code = std::make_shared<std::string>();
    auto success = std::make_shared<bool>(false);
    NetworkSystem::OnCreateTransferId onIssued = [code, success](bool ok,
                                                                std::shared_ptr<ResponseCreateTransferId> reply) {
        *success = ok && reply;
        if (*success) *code = reply->TransferId;
    };
    NetworkSystem* network = NetworkSystem::Instance();
    if (network != nullptr) {
        platform::Routine issue = network->CreateTransferId(RequestCreateTransferId{}, std::move(onIssued));
        co_yield std::move(issue);
    }
    if (*success) {
        if (_exportUI && _exportUI->CodeNumber) _exportUI->CodeNumber->SetText(*code);
    } else if (!Leaving() && !(network != nullptr && network->IsLocalServer())) {
        // The network-error dialog may already be taking the game to the logo:
        // then this scene opens nothing more. Without a server the notice that
        // codes need one was the whole answer; no network failed.
        DialogManager::DialogOk failed{MessageTextSystem::NetworkError(), MessageTextSystem::NotCreateTransferId(),
                                       [] {}};
        platform::Routine dialog = DialogManager::OpenOk(std::move(failed));
        co_yield std::move(dialog);
    }
    _stateMachine.Next(State::IDExportIdle);
}

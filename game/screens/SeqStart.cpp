/*
 * Runs the title as a chain of coroutine states. Init builds the screen and wires its controls,
 * MainUpdate counts idle time, and a tap or a button then moves on to the game, the credits or the
 * account transfer. The transfer opens its dialog in TransferImport, rests in TransferIdle and
 * sends the code in Transfer, which returns to TransferIdle on failure. The _leaving flag is
 * raised once a scene change is requested, and the dialog's close button respects it.
 */
#include "game/screens/SeqStart.h"

#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/Define.h"
#include "game/core/DialogManager.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/IDTransferUIBridge.h"
#include "game/screens/MainBGBridge.h"
#include "game/screens/StartUIBridge.h"
#include "game/screens/TitleLogParticleUIBridge.h"
#include "game/screens/TitleSnowUIBridge.h"
#include "platform/object/Time.h"
#include "platform/ui/EventTrigger.h"

PLATFORM_REGISTER_COMPONENT(SeqStart, "SeqStart") {}

namespace {
// With no SequenceManager present the request is dropped and the scene stays where it is.
void Request(std::string_view scene) {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(scene, true, SequenceManager::Priority::Normal);
}
SoundManager* Sound() { return SoundManager::Instance(); }
}  // namespace

void SeqStart::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

void SeqStart::Start() { HomeUIBridge::Reset(); }

platform::Routine SeqStart::Init() {
    // Started first, the scene leaves at once for the start-up scene.
    while (CustomResourceSystem::Instance() == nullptr || SequenceManager::Instance() == nullptr) co_yield nullptr;
    platform::Ref<SeqStart> self(this);
    // The flag has shared ownership, so the callback can still write to it if this routine has
    // been dropped. Snow only has to report back, even with null, while the start screen and the
    // background must really exist because the lines below use them.
    auto snow = std::make_shared<bool>(false);
    TitleSnowUIBridge::Instantiate([snow](TitleSnowUIBridge*) { *snow = true; });
    StartUIBridge::Instantiate([self](StartUIBridge* ui) {
        if (self) self->_startUI = ui;
    });
    MainBGBridge::Instantiate([self](MainBGBridge* bg) {
        if (self) self->_mainBG = bg;
    });
    while (!*snow || !_startUI || !_mainBG) co_yield nullptr;
    // The stars are requested only now because they hang under the logo of the finished start
    // screen. Init does not wait for them, so they may turn up after the title is already in use.
    TitleLogParticleUIBridge::Instantiate([self](TitleLogParticleUIBridge* stars) {
        if (!self || !stars || !self->_startUI || !self->_startUI->TitleLogo) return;
        stars->gameObject()->SetParent(self->_startUI->TitleLogo->gameObject(), false);
        stars->transform()->SetLocalPosition({0, 0, 0});
    });
    co_yield _mainBG->SetStartBG();
    MasterData* master = MasterData::Instance();
    NetworkSystem* network = NetworkSystem::Instance();
    // Missing data still gives a readable line: without master data this shows "Ver:0", and
    // without a network object the id line below is just "ID:".
    if (_startUI->VerText)
        _startUI->VerText->SetText("Ver:" + std::to_string(master ? master->VersionDate() : 0));
    if (_startUI->BuildText) _startUI->BuildText->SetText("Build:" + std::to_string(Define::AppVer));
    if (_startUI->IDText) _startUI->IDText->SetText("ID:" + (network ? network->OpenId() : std::string()));
    // The handler holds a Ref instead of a bare pointer because the click may come after the scene
    // object has gone. It acts only in MainUpdate, so a press during the fade-in or the transfer
    // is ignored.
    if (_startUI->CreditBtn) _startUI->CreditBtn->onClick.AddListener([self] {
        if (self && self->_stateMachine.Current() == State::MainUpdate) self->_stateMachine.Next(State::Credit);
    });
    if (_startUI->ImportBtn) _startUI->ImportBtn->onClick.AddListener([self] {
        if (self && self->_stateMachine.Current() == State::MainUpdate)
            self->_stateMachine.Next(State::TransferImport);
    });
    if (_startUI->Background) {
        auto* trigger = _startUI->Background->gameObject()->AddComponent<platform::EventTrigger>();
        trigger->AddEntry(platform::PointerEventType::PointerClick, [self](const platform::PointerEventData&) {
            if (self) self->OnBackgroundClick();
        });
    }
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    // The switch comes after the fade-in, so until then the state is still Init and taps on the
    // background are refused.
    _stateMachine.Next(State::MainUpdate);
}

// Only the idle title starts the game: a tap that reaches the background
// while a dialog or a scene change is under way does nothing.
void SeqStart::OnBackgroundClick() {
    // The idle time must exceed TapDelay. With frames of 0.03 s the sum is 0.09 after three passes
    // of MainUpdate and 0.12 after four, so the fourth is the first to let a tap through.
    if (_stateMachine.Current() != State::MainUpdate || _click <= TapDelay) return;
    _stateMachine.Next(State::GameStart);
}

platform::Routine SeqStart::MainUpdate() {
    for (;;) {
        _click += platform::Time::DeltaTime();
        co_yield nullptr;
    }
}

platform::Routine SeqStart::GameStart() {
    if (SoundManager* sound = Sound()) sound->PlaySoundEffect(sound->Database().GameStartSe);
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save != nullptr && save->First) {
        co_yield DialogManager::NameEntry();
        // The flag is cleared and saved only after the name entry has finished, so quitting during
        // the entry leaves the next start a first start again.
        save->First = false;
        save->BasicSave();
        _leaving = true;
        Request(SceneDef::Prologue);
        // Returning here skips StopTitle and the request for the home scene, which belong to later
        // starts.
        co_return;
    }
    if (SoundManager* sound = Sound()) sound->StopTitle();
    _leaving = true;
    Request(SceneDef::Home);
}

platform::Routine SeqStart::Credit() {
    if (SoundManager* sound = Sound()) sound->PlayButtonSe();
    _leaving = true;
    Request(SceneDef::Credit);
    co_return;
}

platform::Routine SeqStart::TransferImport() {
    if (SoundManager* sound = Sound()) sound->PlayButtonSe();
    platform::Ref<SeqStart> self(this);
    // Arrival is tracked apart from the dialog reference, because a failed load also calls back,
    // with null. Waiting on the reference alone would then never end; this way the title goes back
    // to MainUpdate.
    auto arrived = std::make_shared<bool>(false);
    IDImportUIBridge::Instantiate([self, arrived](IDImportUIBridge* dialog) {
        *arrived = true;
        if (self) self->_importUI = dialog;
    });
    while (!*arrived) co_yield nullptr;
    if (!_importUI) {
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    if (_importUI->CloseBtn) _importUI->CloseBtn->onClick.AddListener([self] {
        SeqStart* title = self.get();
        // After a successful transfer has been confirmed, closing does nothing, so the title
        // cannot become idle again while the logo scene is on its way.
        if (title == nullptr || title->_leaving) return;
        if (SoundManager* sound = Sound()) sound->PlayCancelSe();
        if (IDImportUIBridge* dialog = title->_importUI.get()) platform::Object::Destroy(dialog->gameObject());
        title->_importUI = nullptr;
        title->_stateMachine.Next(State::MainUpdate);
    });
    if (_importUI->TransferBtn) _importUI->TransferBtn->onClick.AddListener([self] {
        SeqStart* title = self.get();
        if (title == nullptr) return;
        if (SoundManager* sound = Sound()) sound->PlayOkSe();
        // Only the resting dialog sends a code. A second press while a request is running still
        // plays the sound but starts no second transfer.
        if (title->_stateMachine.Current() == State::TransferIdle) title->_stateMachine.Next(State::Transfer);
    });
    _stateMachine.Next(State::TransferIdle);
}

platform::Routine SeqStart::TransferIdle() {
    // Idles until one of the dialog's two buttons changes the state.
    for (;;) co_yield nullptr;
}

platform::Routine SeqStart::Transfer() {
    RequestTransfer request;
    if (_importUI && _importUI->CodeField) request.TransferId = _importUI->CodeField->text();
    // Starts as false, so a missing NetworkSystem ends in the same failure dialog as a refused
    // transfer.
    auto success = std::make_shared<bool>(false);
    NetworkSystem::OnTransferAccount onDone = [success](bool ok) { *success = ok; };
    if (NetworkSystem* network = NetworkSystem::Instance()) {
        platform::Routine transfer = network->TransferAccount(std::move(request), std::move(onDone));
        co_yield std::move(transfer);
    }
    if (*success) {
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) {
            // A transferred account counts as already started: the next tap on the title goes home
            // without asking for a name.
            save->First = false;
            save->BasicSave();
        }
        platform::Ref<SeqStart> self(this);
        DialogManager::DialogOk done{MessageTextSystem::Transfer(), MessageTextSystem::SuccessTransfer(), [self] {
                                         if (self) self->_leaving = true;
                                         if (SequenceManager* sequencer = SequenceManager::Instance())
                                             sequencer->NextScene(SceneDef::Logo, true,
                                                                  SequenceManager::Priority::Normal);
                                     }};
        platform::Routine dialog = DialogManager::OpenOk(std::move(done));
        co_yield std::move(dialog);
        // The game restarts through the logo: this scene opens nothing more.
        co_return;
    }
    DialogManager::DialogOk failed{MessageTextSystem::NetworkError(), MessageTextSystem::NotTransferAccount(), [] {}};
    platform::Routine dialog = DialogManager::OpenOk(std::move(failed));
    co_yield std::move(dialog);
    // The import dialog has not been destroyed, so the player can correct the code and send it
    // again.
    _stateMachine.Next(State::TransferIdle);
}

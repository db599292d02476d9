/*
 * Runs the gallery scene, where skill pieces from the server fill a gallery that can be edited or
 * reset. Init loads the screens and items, then MainUpdate idles until a button picks Customize or
 * Reset; closing the editor leads to Reload. These states share _gallerySystem, which holds the
 * data, and _galleryUI, which is refreshed from it by SetGallery after a change. Each of them ends
 * through ToMainUpdate, which turns the screen's Accepting flag back on.
 */
#include "game/screens/SeqGallery.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemUtil.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqGallery, "SeqGallery") {}

void SeqGallery::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

platform::Routine SeqGallery::Init() {
    while (CustomResourceSystem::Instance() == nullptr || SequenceManager::Instance() == nullptr) co_yield nullptr;
    CustomResourceSystem::Instance()->UnLoad();
    platform::Ref<SeqGallery> self(this);
    bool barReady = false;
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        // Returns before touching barReady, a local of this routine that must not be written once
        // the scene is gone.
        if (!self) return;
        if (bar != nullptr) bar->SetMini();
        barReady = true;
    });
    bool screenReady = false;
    GalleryUIBridge::Instantiate([self, &screenReady](GalleryUIBridge* screen) {
        if (!self) return;
        self->_galleryUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;
    if (!_galleryUI) co_return;

    _gallerySystem.Initialize();
    _galleryUI->ResetDetail();
    // The items must be in place before SetGallery shows them.
    co_yield LoadItemList();
    _galleryUI->SetGallery(&_gallerySystem);
    // Each button acts only while the scene idles and no fade runs.
    auto onIdle = [self](State next) {
        // Builds one listener per target state, so both buttons share the same checks and sound.
        return [self, next] {
            SequenceManager* sequencer = SequenceManager::Instance();
            if (!self || self->CurrentState() != State::MainUpdate || (sequencer && sequencer->IsFade())) return;
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
            self->_stateMachine.Next(next);
        };
    };
    if (_galleryUI->CustomizeBtn) _galleryUI->CustomizeBtn->onClick.AddListener(onIdle(State::Customize));
    if (_galleryUI->ResetBtn) _galleryUI->ResetBtn->onClick.AddListener(onIdle(State::Reset));
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    ToMainUpdate();
}

// Refills _gallerySystem from the server. It turns Accepting off and does not turn it back on, and
// it does not refresh the screen: callers do both, with SetGallery and ToMainUpdate.
platform::Routine SeqGallery::LoadItemList() {
    if (_galleryUI) _galleryUI->Accepting = false;
    _gallerySystem.ClearItem();
    if (NetworkSystem* network = NetworkSystem::Instance()) {
        platform::Ref<SeqGallery> self(this);
        co_yield network->GetItemList([self](bool success, std::shared_ptr<ResponseItemData> reply) {
            // A failed or empty reply adds nothing, and the list stays cleared.
            if (!self || !success || !reply) return;
            for (const auto& record : reply->Items) {
                if (!record) continue;
                std::optional<ItemUtil::ResultStruct> item = ItemUtil::ConvertItemData(*record);
                // Skips records that cannot be converted and items that are not skills; the rest
                // of the reply is still read.
                if (!item || !item->ItemData || item->Type != ItemData::ItemType::Skill) continue;
                self->_gallerySystem.AddItem(item->ItemData);
            }
        });
    }
}

platform::Routine SeqGallery::MainUpdate() {
    for (;;) co_yield nullptr;
}

void SeqGallery::ToMainUpdate() {
    if (_galleryUI) _galleryUI->Accepting = true;
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqGallery::Customize() {
    platform::Ref<SeqGallery> self(this);
    bool ready = false;
    GalleryPopupUIBridge::Instantiate([self, &ready](GalleryPopupUIBridge* editor) {
        if (self) self->_editor = editor;
        ready = true;
    });
    while (!ready) co_yield nullptr;
    if (_editor) {
        // The close action is set before SetGallery, which can already close the editor.
        _editor->SetEvent([self] {
            if (self) self->_stateMachine.Next(State::Reload);
        });
        _editor->SetGallery(&_gallerySystem);
    }
    // The editor may have closed at once (no piece chosen): its close action won.
    if (CurrentState() == State::Customize) ToMainUpdate();
}

platform::Routine SeqGallery::Reset() {
    if (_galleryUI) _galleryUI->Accepting = false;
    bool yes = false;
    DialogManager::DialogYesNo dialog;
    dialog.Title = MessageTextSystem::UI_Confirm();
    dialog.Message = MessageTextSystem::ResetMsg();
    // Writes to a local of this routine, which stays alive while the routine waits for the dialog
    // below.
    dialog.OnYes = [&yes] { yes = true; };
    dialog.OnNo = [] {};
    co_yield DialogManager::OpenYesNo(std::move(dialog));
    if (yes) {
        _gallerySystem.AllReset();
        // Reads the list from the server again after the reset, then shows it.
        co_yield LoadItemList();
        if (_galleryUI) _galleryUI->SetGallery(&_gallerySystem);
    }
    // Reached for both answers; without it a No would leave Accepting off.
    ToMainUpdate();
}

// Shows the edited gallery from the data in memory, without asking the server again.
platform::Routine SeqGallery::Reload() {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) loader->UnLoad();
    if (_galleryUI) _galleryUI->SetGallery(&_gallerySystem);
    ToMainUpdate();
    co_return;
}

/*
 * Turns dialogs that answer through callbacks into routines a caller can yield on. Each routine
 * opens its screen and then yields frame by frame until a handler clears a shared flag, so the
 * caller goes on only after an answer. What the handlers write is held in shared_ptrs, since a
 * handler can outlive the routine's own locals. When no screen can be shown, a fallback path ends
 * the wait.
 */
#include "game/core/DialogManager.h"

#include "game/core/SoundManager.h"
#include "game/items/model/ItemData.h"
#include "game/items/screens/ItemEnhanceDialogUIBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/NameInputUIBridge.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

PLATFORM_REGISTER_COMPONENT(DialogManager, "DialogManager") {}

namespace {

void PlayOk() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
}

void PlayCancel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
}

// Takes a pointer to member so that the database is read only once a SoundManager is known to
// exist: &SoundDatabase::DialogSe becomes Database().DialogSe.
void PlayClip(const SoundDatabase::Clip SoundDatabase::*clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().*clip);
}

}  // namespace

// The answer flag is shared with the handlers, which may run after the routine
// was dropped; each answer is acted on once.
platform::Routine DialogManager::OpenOk(DialogOk setting) {
    auto loop = std::make_shared<bool>(true);
    // If a callback already fires inside this call, the flag is false when the loop is reached and
    // the routine ends without costing a frame.
    DialogUIBridge::Instantiate(
        setting.Title, setting.Message,
        [loop, onClick = setting.OnClick] {
            if (!*loop) return;
            PlayOk();
            if (onClick) onClick();
            *loop = false;
        },
        // No dialog to show: taken as read, as name entry takes an empty entry.
        [loop, onClick = setting.OnClick] {
            if (!*loop) return;
            if (onClick) onClick();
            *loop = false;
        });
    while (*loop) co_yield nullptr;
}

platform::Routine DialogManager::OpenYesNo(DialogYesNo setting) {
    auto loop = std::make_shared<bool>(true);
    DialogUIBridge::Instantiate(
        setting.Title, setting.Message, setting.DefaultNo,
        [loop, onYes = setting.OnYes] {
            if (!*loop) return;
            PlayOk();
            // Runs before the flag is cleared, so the effects of the answer are in place when the
            // waiting caller resumes.
            if (onYes) onYes();
            *loop = false;
        },
        [loop, onNo = setting.OnNo] {
            if (!*loop) return;
            PlayCancel();
            if (onNo) onNo();
            *loop = false;
        },
        // No dialog to ask with: nothing was agreed to, so the answer is no.
        [loop, onNo = setting.OnNo] {
            if (!*loop) return;
            // Same outcome as the no button but without the cancel sound, as nobody pressed
            // anything.
            if (onNo) onNo();
            *loop = false;
        });
    while (*loop) co_yield nullptr;
}

platform::Routine DialogManager::NameEntry() {
    auto loop = std::make_shared<bool>(true);
    auto screen = std::make_shared<platform::Ref<NameInputUIBridge>>();
    // Tells a load still under way from one that answered with no screen; the Ref is empty in both
    // cases and could not.
    auto arrived = std::make_shared<bool>(false);
    NameInputUIBridge::Instantiate([screen, arrived](NameInputUIBridge* bridge) {
        *screen = bridge;
        *arrived = true;
    });
    while (!*arrived) co_yield nullptr;
    PlayClip(&SoundDatabase::DialogSe);
    auto name = std::make_shared<std::string>();
    if (*screen) {
        (*screen)->SetupEvents([loop, name](const std::string& entered) {
            PlayOk();
            *name = entered;
            *loop = false;
        });
    } else {
        // No screen to answer from: the empty name, as an empty entry would give.
        *loop = false;
    }
    while (*loop) co_yield nullptr;
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    // SetPlayerName takes no argument, so the name has to be set first.
    network->SetName(*name);
    co_yield network->SetPlayerName();
}

platform::Routine DialogManager::ItemEnhanceDialog(std::shared_ptr<ItemData> itemData, ColorRGB beforeColor,
                                                   ColorRGB afterColor) {
    // Paired with the resume() in both branches below, dialog or none; a new way out of this
    // routine has to keep that pair.
    if (SoundManager* sound = SoundManager::Instance()) sound->MuteSequence();
    auto dialog = std::make_shared<platform::Ref<ItemEnhanceDialogUIBridge>>();
    auto arrived = std::make_shared<bool>(false);
    ItemEnhanceDialogUIBridge::Instantiate(
        [dialog, arrived, itemData, beforeColor, afterColor](ItemEnhanceDialogUIBridge* bridge) {
            *dialog = bridge;
            *arrived = true;
            // Filled inside the callback, so the dialog has its item before this routine takes its
            // next step.
            if (bridge != nullptr) bridge->SetItemData(itemData, beforeColor, afterColor);
        });
    while (!*arrived) co_yield nullptr;
    PlayClip(&SoundDatabase::StrongItemSe);
    auto loop = std::make_shared<bool>(true);
    // Captures nothing and looks the manager up at each call, so the dialog's handler can hold a
    // copy after this routine is gone.
    auto resume = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->ResumeSequence();
    };
    if (*dialog) {
        (*dialog)->SetEvents([loop, resume] {
            PlayOk();
            *loop = false;
            resume();
        });
    } else {
        *loop = false;
        resume();
    }
    while (*loop) co_yield nullptr;
    // The handler only clears the flag; destruction waits until here, when the dialog's own
    // callback has returned. The Ref is tested again because the dialog may have gone away in the
    // meantime.
    if (*dialog) platform::Object::Destroy((*dialog)->gameObject());
}

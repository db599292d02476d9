/*
 * Starts the game: Awake loads the resident set, then Update polls every frame until the master
 * data is ready, shows the save notice if there is one and asks for the logo scene. While the data
 * is not initialized the scene simply stays.
 */
#include "game/core/SeqInit.h"

#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Log.h"
#include "platform/object/SceneManager.h"

PLATFORM_REGISTER_COMPONENT(SeqInit, "SeqInit") {}

void SeqInit::Awake() {
    // No loading indicator until the logo scene.
    InfomationUIBridge::SetViewLock(true);
    if (ResourceSystem* resources = ResourceSystem::Get()) resources->SystemLoad();
}

platform::Routine SeqInit::TellSetAside() {
    DialogManager::DialogOk notice;
    notice.Title = MessageTextSystem::SaveDataSetAsideTitle();
    notice.Message = MessageTextSystem::SaveDataSetAsideMsg();
    // Nothing to do on the click: the routine goes on by itself once OpenOk ends.
    notice.OnClick = [] {};
    co_yield DialogManager::OpenOk(std::move(notice));
    _noticeOpen = false;
}

void SeqInit::Update() {
    // A boot redirect already on its way back to where the game started wins.
    if (platform::SceneManager::IsLoadPending()) return;
    MasterData* master = MasterData::Instance();
    if (master == nullptr) return;
    // The flag keeps this to one log entry, as Update comes through here every frame.
    if (master->IsFailed() && !_reportedFailure) {
        _reportedFailure = true;
        platform::Log::Error("SeqInit: the master data cannot be loaded; the game cannot start");
    }
    if (!master->IsInitialized()) return;
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save != nullptr && save->TakeSetAsideNotice()) {
        // Set before the start, so that a routine clearing the flag at once is not overruled.
        // TakeSetAsideNotice is asked again even while the dialog is open, so it must answer true
        // only once.
        _noticeOpen = true;
        _notice.Start(TellSetAside());
    }
    if (_noticeOpen) {
        _notice.Update();
        if (_noticeOpen) return;
    }
    // Repeated every frame until the scene changes; the sequencer refuses the repeats.
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(SceneDef::Logo, true, SequenceManager::Priority::Normal);
}

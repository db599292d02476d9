/*
 * Prepares the stage list in one long routine: it loads the bar and the screen, fetches the
 * cleared dungeons and then the item list, fades in, and compares the item count with the limit.
 * Each step waits for the one before it. Room left over leads to MainUpdate; a full stock leads to
 * ItemOverflow, whose dialog button requests the Customize scene.
 */
#include "game/screens/SeqStageSelect.h"

#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/DungeonUIBridge.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqStageSelect, "SeqStageSelect") {}

platform::Routine SeqStageSelect::Init() {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) loader->UnLoad();
    bool barReady = false, screenReady = false;
    platform::Ref<SeqStageSelect> self(this);
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        // A null bar still counts as ready, so a bar that fails to load does not hold up the
        // scene.
        if (bar != nullptr) bar->SetMini();
        barReady = true;
    });
    DungeonUIBridge::Instantiate([self, &screenReady](DungeonUIBridge* screen) {
        if (!self) return;
        self->_dungeonUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;

    NetworkSystem* network = NetworkSystem::Instance();
    // Without a network object this starts true, so the routine still reaches the fade-in. The
    // list flag then stays false and ends the routine before network is dereferenced below.
    bool cleared = network == nullptr;
    if (network != nullptr)
        co_yield network->GetDungeonClear(
            [self, &cleared](bool success, std::shared_ptr<ResponseGetClearDungeonList> reply) {
                cleared = success;
                if (self && self->_dungeonUI && success && reply) self->_dungeonUI->SetClearData(std::move(reply));
            });
    // A failed list has run the network error, whose answer heads for the
    // logo: nothing more is asked of the service on the way.
    if (!cleared) co_return;

    // A failed list says nothing about the stock: no pick is let through then.
    bool listed = false;
    int owned = 0;
    if (network != nullptr)
        co_yield network->GetItemList([&](bool success, std::shared_ptr<ResponseItemData> reply) {
            listed = success && reply;
            if (listed) owned = static_cast<int>(reply->Items.size());
        });

    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySequence();
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    if (!listed) co_return;
    // The comparison is strict: with a limit of 100, owning 99 items opens the list and owning 100
    // goes to ItemOverflow.
    if (owned < network->MaxItem()) {
        if (_dungeonUI) _dungeonUI->SetPickable(true);
        _stateMachine.Next(State::MainUpdate);
    } else {
        _stateMachine.Next(State::ItemOverflow);
    }
}

platform::Routine SeqStageSelect::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine SeqStageSelect::ItemOverflow() {
    DialogManager::DialogOk setting;
    setting.Title = MessageTextSystem::UI_Confirm();
    setting.Message = MessageTextSystem::ItemOverflow();
    setting.OnClick = [] {
        HomeUIBridge::Customize();
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::Customize, true, SequenceManager::Priority::Normal);
    };
    co_yield DialogManager::OpenOk(std::move(setting));
    // Nothing follows the dialog in this state; the way out is the scene change its button
    // requested.
    for (;;) co_yield nullptr;
}

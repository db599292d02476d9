/*
 * Brings up the list of dungeons in a fixed order: menu bar and list screen, clear data, fade-in,
 * then an idle state. Init drives all of it and goes on to the next step when the one before has
 * ended. MainUpdate merely keeps the scene alive afterwards.
 */
#include "game/online/ranking/SeqRanking.h"

#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SequenceManager.h"
#include "game/online/NetworkSystem.h"
#include "game/online/ranking/RankingListUIBridge.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqRanking, "SeqRanking") {}

platform::Routine SeqRanking::Init() {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) loader->UnLoad();
    bool barReady = false, screenReady = false;
    platform::Ref<SeqRanking> self(this);
    // The flags are locals of this coroutine captured by reference, so each callback tests self
    // before it touches them. A null bar still counts as ready; otherwise the wait below would not
    // end.
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        if (bar != nullptr) bar->SetMini();
        barReady = true;
    });
    RankingListUIBridge::Instantiate([self, &screenReady](RankingListUIBridge* screen) {
        if (!self) return;
        self->_rankingListUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;

    // A failed request leaves the list empty and the network-error routine
    // takes over: a transport failure has run it already, a refusal runs it here.
    if (NetworkSystem* network = NetworkSystem::Instance()) {
        bool listed = false;
        // The routine stays suspended until the request ends, which keeps the captured flag valid
        // for the callback.
        co_yield network->GetDungeonClear(
            [self, &listed](bool success, std::shared_ptr<ResponseGetClearDungeonList> reply) {
                listed = success && reply;
                if (self && self->_rankingListUI && listed) self->_rankingListUI->SetClearData(std::move(reply));
            });
        if (!listed) {
            co_yield network->FailNetwork();
            co_return;
        }
    }

    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqRanking::MainUpdate() {
    for (;;) co_yield nullptr;
}

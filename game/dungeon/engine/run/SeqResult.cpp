/*
 * Sets up the result scene and leads back to the stage selection. Init builds the result screen,
 * then the carry-in page inside it, fills both, and grants the fade-in last. MainUpdate then idles
 * until the screen's callback requests Decide. The screens are held by references that are checked
 * before use, since either may be absent.
 */
#include "game/dungeon/engine/run/SeqResult.h"

#include "game/core/ResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/dungeon/engine/hud/ResultBridge.h"
#include "game/items/screens/ItemBringBridge.h"
#include "game/online/NetworkSystem.h"

PLATFORM_REGISTER_COMPONENT(SeqResult, "SeqResult") {}

platform::Routine SeqResult::Init() {
    bool ready = false;
    platform::Ref<SeqResult> self(this);
    ResultBridge::Instantiate([self, &ready](ResultBridge* screen) {
        // The flag ready lives in the routine's frame, so both callbacks check the component
        // before they touch it.
        if (!self) return;
        self->_resultBridge = screen;
        if (screen == nullptr) {
            // No screen means no page will be requested either, so the wait has to be ended here.
            ready = true;
            return;
        }
        // On top of the result screen, inside its canvas.
        ItemBringBridge::Instantiate(
            [self, &ready](ItemBringBridge* page) {
                if (!self) return;
                self->_itemBringBridge = page;
                ready = true;
            },
            screen->gameObject());
    });
    while (!ready) co_yield nullptr;

    NetworkSystem* network = NetworkSystem::Instance();
    if (_resultBridge) {
        std::vector<std::shared_ptr<ItemStock::Item>> items;
        if (network != nullptr) items = network->ItemStockBackup();
        co_yield _resultBridge->Init(
            [self] {
                if (self && self->_itemBringBridge) self->_itemBringBridge->gameObject()->SetActive(true);
            },
            [self] {
                // Accepted only in MainUpdate: a press during the set-up, or a second one after
                // Decide has begun, does nothing.
                if (self && self->_stateMachine.Current() == State::MainUpdate) self->_stateMachine.Next(State::Decide);
            },
            std::move(items));
    }
    if (ItemBringBridge* page = _itemBringBridge.get()) {
        co_yield page->Init();
        // Looked up again because the page may have gone while its Init was running. It starts
        // hidden; the first callback given to the result screen shows it.
        if (ItemBringBridge* still = _itemBringBridge.get()) {
            still->gameObject()->SetActive(false);
            platform::Ref<ItemBringBridge> ref(still);
            still->Initialize([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
        }
    }
    if (ResourceSystem* resources = ResourceSystem::Get()) co_yield resources->LoadHasItemIcon();
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqResult::MainUpdate() {
    // Nothing to do per frame; the way on comes from the callback set in Init.
    co_return;
}

platform::Routine SeqResult::Decide() {
    NetworkSystem* network = NetworkSystem::Instance();
    // Waited for, so the scene change is requested only after the check has ended.
    if (network != nullptr) co_yield network->CheckAvailablePresentBox();
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(SceneDef::StageSelect, true, SequenceManager::Priority::Normal);
}

/*
 * Sets up the exchange scene in one routine and then idles. Init starts loading the menu bar and,
 * from that callback, the exchange screen, while it fetches the item list. Once both are there it
 * fills the screen from the list, and only then asks for the fade-in and enters MainUpdate.
 */
#include "game/online/shop/SeqExchangeStone.h"

#include <memory>

#include "game/core/SequenceManager.h"
#include "game/online/NetworkSystem.h"
#include "game/online/shop/ItemExchangeUIBridge.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqExchangeStone, "SeqExchangeStone") {}

platform::Routine SeqExchangeStone::Init() {
    platform::Ref<SeqExchangeStone> self(this);
    auto ready = std::make_shared<bool>(false);
    // The screen is requested inside the bar's callback, so _homeUI is already set when the screen
    // arrives, and one flag, set by the inner callback, covers both.
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, ready](HomeUIBridge* bar) {
        if (!self) return;
        self->_homeUI = bar;
        if (bar != nullptr) bar->SetMini();
        ItemExchangeUIBridge::Instantiate([self, ready](ItemExchangeUIBridge* screen) {
            if (!self) return;
            self->_itemExchangeUI = screen;
            *ready = true;
        });
    });
    std::shared_ptr<ResponseGetExchangeItemList> list;
    if (NetworkSystem* network = NetworkSystem::Instance())
        co_yield network->GetExchangeItemList([&list](bool success, std::shared_ptr<ResponseGetExchangeItemList> reply) {
            if (success) list = std::move(reply);
        });
    while (!*ready) co_yield nullptr;
    // Without a list the network error has already sent the game to the logo.
    if (list && _itemExchangeUI) co_yield _itemExchangeUI->Initialize(list, _homeUI.get());
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqExchangeStone::MainUpdate() {
    for (;;) co_yield nullptr;
}

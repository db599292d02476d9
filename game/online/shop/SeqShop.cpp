/*
 * Runs the shop menu as a small state machine. Init loads the menu bar and the menu screen side by
 * side, wires the two buttons to OnButton, waits for the fade-in and enters MainUpdate, which
 * idles until a click. OnButton then moves to the state whose routine asks the sequencer for the
 * matching scene.
 */
#include "game/online/shop/SeqShop.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/online/shop/ShopMenuUIBridge.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqShop, "SeqShop") {}

platform::Routine SeqShop::Init() {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) loader->UnLoad();
    bool barReady = false;
    platform::Ref<SeqShop> self(this);
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        // A null bar still sets its flag below, as a null screen does, so the wait loop ends
        // either way and the code after it tests the pointers.
        if (bar != nullptr) bar->SetMini();
        barReady = true;
    });
    bool screenReady = false;
    ShopMenuUIBridge::Instantiate([self, &screenReady](ShopMenuUIBridge* screen) {
        if (!self) return;
        self->_shopMenuUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;
    if (_shopMenuUI) {
        if (_shopMenuUI->ShopBtn) _shopMenuUI->ShopBtn->onClick.AddListener([self] {
            if (self) self->OnButton(State::BuyStone);
        });
        if (_shopMenuUI->ExchangeBtn) _shopMenuUI->ExchangeBtn->onClick.AddListener([self] {
            if (self) self->OnButton(State::ExchangeStone);
        });
    }
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

void SeqShop::OnButton(State next) {
    // A click during Init, or once a scene change has begun, finds another state here and is
    // dropped without a sound.
    if (_stateMachine.Current() != State::MainUpdate) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    _stateMachine.Next(next);
}

platform::Routine SeqShop::MainUpdate() {
    for (;;) co_yield nullptr;
}

// Ends without naming a next state, as ExchangeStone does: nothing returns to MainUpdate, so the
// test in OnButton goes on refusing clicks.
platform::Routine SeqShop::BuyStone() {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(SceneDef::BuyStone, true, SequenceManager::Priority::Normal);
    co_return;
}

platform::Routine SeqShop::ExchangeStone() {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(SceneDef::ExchangeStone, true, SequenceManager::Priority::Normal);
    co_return;
}

/*
 * Loads the menu bar and the camera screen, waits for the screen, then copies the screen's
 * IsMainUpdate answer onto the bar's visibility on each pass of the main routine.
 */
#include "game/screens/SeqPhotograph.h"

#include "game/core/CustomResourceSystem.h"

PLATFORM_REGISTER_COMPONENT(SeqPhotograph, "SeqPhotograph") {}

void SeqPhotograph::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

platform::Routine SeqPhotograph::Init() {
    while (CustomResourceSystem::Instance() == nullptr) co_yield nullptr;
    platform::Ref<SeqPhotograph> self(this);
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self](HomeUIBridge* bar) {
        if (self) self->_menuBarUI = bar;
    });
    PhotographBridge::Instantiate([self](PhotographBridge* screen) {
        if (self) self->_photographBridge = screen;
    });
    while (!_photographBridge) co_yield nullptr;
    // Only the camera screen is waited for. The bar may still be loading here, which is why
    // MainUpdate tests both references on each pass.
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqPhotograph::MainUpdate() {
    for (;;) {
        if (_menuBarUI && _photographBridge) _menuBarUI->gameObject()->SetActive(_photographBridge->IsMainUpdate());
        co_yield nullptr;
    }
}

/*
 * Drives the present box scene as a state machine of routines. Init creates the menu bar and the
 * screen, loads the list, connects the button and fades in; MainUpdate then idles until a tap
 * moves to GetItem, which receives the presents, refreshes the list and balances, and returns to
 * MainUpdate. Init and GetItem share LoadList, which leaves its result in _presentBoxList for the
 * screen. A failed request ends the running routine after the network-error routine.
 */
#include "game/online/presents/SeqPresentBox.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/online/presents/PresentUIBridge.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqPresentBox, "SeqPresentBox") {}

platform::Routine SeqPresentBox::Init() {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) loader->UnLoad();
    // The callbacks write to these locals by reference, so the routine has to stay alive until
    // both have reported; the wait loop below sees to that. A null bar or screen also counts as
    // ready, hence the later null checks.
    bool barReady = false, screenReady = false;
    platform::Ref<SeqPresentBox> self(this);
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        if (bar != nullptr) bar->SetMini();
        self->_homeUI = bar;
        barReady = true;
    });
    PresentUIBridge::Instantiate([self, &screenReady](PresentUIBridge* screen) {
        if (!self) return;
        self->_presentUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;

    bool loaded = false;
    co_yield LoadList(loaded);
    if (!loaded) co_return;
    if (_presentUI) {
        _presentUI->SetPresentData(*_presentBoxList);
        if (_presentUI->GetBtn)
            _presentUI->GetBtn->onClick.AddListener([self] {
                // Taps count only in MainUpdate, so tapping again during a receipt does not start
                // a second one.
                if (!self || self->_stateMachine.Current() != State::MainUpdate) return;
                if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
                self->_stateMachine.Next(State::GetItem);
            });
    }
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqPresentBox::LoadList(bool& loaded) {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    // The former list is dropped first: after a failed request the pointer is null and loaded
    // becomes false, rather than the old list passing for a new one.
    _presentBoxList.reset();
    co_yield network->GetPresentBoxList([this](bool success, std::shared_ptr<ResponseGetPresentBoxList> reply) {
        if (success) _presentBoxList = std::move(reply);
    });
    loaded = _presentBoxList != nullptr;
    if (!loaded) co_yield network->FailNetwork();
}

platform::Routine SeqPresentBox::GetItem() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    bool received = false;
    co_yield network->GetPresentBox(
        [&received](bool success, std::shared_ptr<ResponseGetPresentBox>) { received = success; });
    if (!received) {
        co_yield network->FailNetwork();
        co_return;
    }
    bool loaded = false;
    // Receiving empties nothing on the screen by itself, so the list is requested anew. Past the
    // check below, _presentBoxList is not null and can be dereferenced at the end.
    co_yield LoadList(loaded);
    if (!loaded) co_return;
    co_yield network->CheckAvailablePresentBox();
    // The stones received show in the menu bar at once.
    bool fetched = false;
    co_yield network->GetPlayerData([&fetched](bool success) { fetched = success; });
    if (!fetched) {
        co_yield network->FailNetwork();
        co_return;
    }
    if (_homeUI) _homeUI->SetHomeLabel();
    co_yield NetworkSystem::ShowOk(MessageTextSystem::UI_Confirm(), MessageTextSystem::UI_GetPresent(), [] {});
    // The list as the service now holds it, with its count.
    if (_presentUI) _presentUI->SetPresentData(*_presentBoxList);
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqPresentBox::MainUpdate() {
    // Keeps the state occupied without work; the button's listener is what leaves it.
    for (;;) co_yield nullptr;
}

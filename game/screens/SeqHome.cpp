/*
 * Builds the home screen, then idles. Init waits for the resource and sequence services, creates
 * the menu bar and the background, and holds until both callbacks have filled their fields. Only
 * after that does it set the background's picture, start the music and grant the fade-in, so the
 * player never sees a half-built screen.
 */
#include "game/screens/SeqHome.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/MainBGBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqHome, "SeqHome") {}

void SeqHome::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

platform::Routine SeqHome::Init() {
    while (CustomResourceSystem::Instance() == nullptr || SequenceManager::Instance() == nullptr) co_yield nullptr;
    CustomResourceSystem::Instance()->UnLoad();
    platform::Ref<SeqHome> self(this);
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Snow, [self](HomeUIBridge* bar) {
        if (bar) bar->SetHome();
        if (self) self->_homeUI = bar;
    });
    MainBGBridge::Instantiate([self](MainBGBridge* bg) {
        if (self) self->_mainBg = bg;
    });
    while (!_homeUI || !_mainBg) co_yield nullptr;
    // No player record yet reads as rank 0: the template's own picture.
    NetworkSystem* network = NetworkSystem::Instance();
    // Yielding here holds back the music and the fade-in until the background has finished with
    // its picture.
    co_yield _mainBg->SetTerevanRank(network ? network->PlayerData.TerevanRank : 0);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySequence();
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    if (_extraOpen) {
        DialogManager::DialogOk notice{MessageTextSystem::UI_Confirm(), MessageTextSystem::UI_ExtraOpen(), [] {}};
        platform::Routine dialog = DialogManager::OpenOk(std::move(notice));
        co_yield std::move(dialog);
    }
    // Cleared only once the dialog has closed. The flag is static, so if the scene ends while the
    // notice is still open, the next home scene shows it again.
    _extraOpen = false;
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqHome::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine SeqHome::FailNetwork() {
    if (NetworkSystem* network = NetworkSystem::Instance()) co_yield network->FailNetwork();
}

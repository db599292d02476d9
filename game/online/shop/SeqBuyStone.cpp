#include "game/online/shop/SeqBuyStone.h"

#include "game/core/DialogManager.h"
#include "game/core/ScreenLockBridge.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/shop/ShopUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/object/GameObject.h"

PLATFORM_REGISTER_COMPONENT(SeqBuyStone, "SeqBuyStone") {}

platform::Routine SeqBuyStone::Init() {
    platform::Ref<SeqBuyStone> self(this);
    bool barReady = false, screenReady = false;
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        self->_homeUI = bar;
        if (bar != nullptr) bar->SetMini();
        barReady = true;
    });
    ShopUIBridge::Instantiate([self, &screenReady](ShopUIBridge* screen) {
        if (!self) return;
        self->_buyStoneUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;
    if (_buyStoneUI)
        _buyStoneUI->SetEvents([self] { if (self) self->OnBuyStone10(); },
                               [self] { if (self) self->OnBuyStone50(); },
                               [self] { if (self) self->OnBuyStone100(); });
    if (NetworkSystem* network = NetworkSystem::Instance()) co_yield network->GetPlayerDataWithErrorHandle();
    if (_homeUI) _homeUI->SetHomeLabel();
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

void SeqBuyStone::OnBuy(State state) {
    if (_stateMachine.Current() != State::MainUpdate) return;
    // The rows see the pointer under the dialogs and the lock that follow;
    // they take no taps until the purchase is over.
    if (_buyStoneUI) _buyStoneUI->SetInteractable(false);
    _stateMachine.Next(state);
}

platform::Routine SeqBuyStone::MainUpdate() {
    for (;;) {
        NetworkSystem* network = NetworkSystem::Instance();
        if (_buyStoneUI) _buyStoneUI->SetInteractable(network != nullptr && network->IsPurchaseBuyAccept());
        // A purchase the store delivers now (approved late, or made
        // elsewhere) is verified at once rather than at the next start, which
        // would leave it uncredited and the packs dead until then.
        ::Purchaser* purchaser = network != nullptr ? network->Purchaser() : nullptr;
        if (purchaser != nullptr && purchaser->PendingCount() > 0 && !network->IsBusy()) {
            co_yield network->RetryBuyStone();
            co_yield network->GetPlayerDataWithErrorHandle();
            if (_homeUI) _homeUI->SetHomeLabel();
            continue;
        }
        co_yield nullptr;
    }
}

platform::Routine SeqBuyStone::BuyStone10() { return Buy(NetworkSystem::StoneType::Stone10); }
platform::Routine SeqBuyStone::BuyStone50() { return Buy(NetworkSystem::StoneType::Stone50); }
platform::Routine SeqBuyStone::BuyStone100() { return Buy(NetworkSystem::StoneType::Stone100); }

platform::Routine SeqBuyStone::Buy(NetworkSystem::StoneType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    if (network->IsLocalServer()) {
        // The local server sells nothing: say so and take taps again.
        co_yield network->NotSupportLocalServer([] {});
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    co_yield buyStone(type);
    co_yield network->GetPlayerDataWithErrorHandle();
    if (_homeUI) _homeUI->SetHomeLabel();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqBuyStone::buyStone(NetworkSystem::StoneType type) {
    NetworkSystem* network = NetworkSystem::Instance();
    // The lock is destroyed with its holder if the scene goes first.
    auto lock = std::make_shared<platform::Ref<platform::GameObject>>();
    auto lockMade = std::make_shared<bool>(false);
    ScreenLockBridge::Instantiate([lock, lockMade](ScreenLockBridge* made) {
        if (made != nullptr) *lock = made->gameObject();
        *lockMade = true;
    });
    bool fetched = false;
    co_yield network->GetPlayerData([&fetched](bool success) { fetched = success; });
    while (!*lockMade) co_yield nullptr;
    // A failed fetch has shown the network error, which leaves the scene.
    if (!fetched) co_return;

    bool bought = false;
    co_yield network->BuyStone(type, [&bought](bool success) { bought = success; });
    if (platform::GameObject* blocker = lock->get()) platform::Object::Destroy(blocker);

    DialogManager::DialogOk dialog;
    dialog.Title = MessageTextSystem::UI_Confirm();
    dialog.Message = bought ? MessageTextSystem::UI_BuyComplete() : MessageTextSystem::UI_BuyCancel();
    dialog.OnClick = [] {};
    co_yield DialogManager::OpenOk(std::move(dialog));
}

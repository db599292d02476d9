// The network system's operations that wait behind a screen lock or the
// store: the item lock and the stone purchases.
#include <utility>

#include "game/core/ScreenLockBridge.h"
#include "game/core/SoundManager.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/GameObject.h"

namespace {
void RemoveLock(const platform::Ref<platform::GameObject>& lock) {
    if (platform::GameObject* object = lock.get()) platform::Object::Destroy(object);
}
}  // namespace

void NetworkSystem::UpdateItemLock(int itemId, int multiId, bool lockFlg) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundEffect(lockFlg ? sound->Database().LockItemSe : sound->Database().UnlockItemSe);
    platform::Ref<NetworkSystem> self(this);
    ScreenLockBridge::Instantiate([self, itemId, multiId, lockFlg](ScreenLockBridge* made) {
        platform::Ref<platform::GameObject> lock(made ? made->gameObject() : nullptr);
        NetworkSystem* network = self.get();
        if (!network) {
            RemoveLock(lock);
            return;
        }
        // Without a lock (no resources to make one) the operation still runs.
        network->_coroutineItemLock.Start(
            network->UpdateItemLockCoroutine(itemId, multiId, lockFlg, [lock](bool) { RemoveLock(lock); }));
    });
}

platform::Routine NetworkSystem::UpdateItemLockCoroutine(int itemId, int multiId, bool lockFlg,
                                                         OnUpdateItemLock onComplete) {
    if (_isLocalServer) {
        co_yield NotSupported(std::move(onComplete));
        co_return;
    }
    RequestUpdateItemLock request;
    request.ItemId = itemId;
    request.MultiId = multiId;
    request.LockFlg = lockFlg;
    bool replied = false;
    co_yield Call<RequestUpdateItemLock, ResponseBase>(std::move(request), &SocialSv::UpdateItemLock,
                                                       FailNetworkRoutine(), CodeRule::AnyReply,
                                                       [&](bool success, std::shared_ptr<ResponseBase>) {
                                                           replied = true;
                                                           if (onComplete) onComplete(success);
                                                       });
    // A failed transport skips the callback for the error dialog; the screen
    // lock still goes.
    if (!replied && onComplete) onComplete(false);
}

platform::Routine NetworkSystem::BuyStone(StoneType stone, OnBuyStone onComplete) {
    if (_isLocalServer) {
        co_yield NotSupported(std::move(onComplete));
        co_return;
    }
    ::Purchaser* purchaser = Purchaser();
    if (!purchaser) {
        if (onComplete) onComplete(false);
        co_return;
    }
    // Each verification stamps the account's latest code and takes the
    // reply's at once, inside the purchaser.
    bool success = false;
    const auto done = [&success](bool complete, std::shared_ptr<ResponseBuyStone>) { success = complete; };
    switch (stone) {
        case StoneType::Stone10: co_yield purchaser->BuyStone10(done); break;
        case StoneType::Stone50: co_yield purchaser->BuyStone50(done); break;
        case StoneType::Stone100: co_yield purchaser->BuyStone100(done); break;
        default: break;
    }
    if (onComplete) onComplete(success);
}

platform::Routine NetworkSystem::RetryBuyStone() {
    ::Purchaser* purchaser = Purchaser();
    if (!purchaser) co_return;
    // A resend that fails leaves the purchase open at the store, which
    // delivers it again after the next start: it is never closed unpaid for.
    co_yield purchaser->RetryBuyStone(nullptr);
}

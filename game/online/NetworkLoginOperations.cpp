// The operations the login scene runs after a successful login.
#include <memory>

#include "game/online/NetworkSystem.h"
#include "game/online/PresentBoxRecords.h"

platform::Routine NetworkSystem::GetPlayerDataWithErrorHandle() {
    // The outcome flag is dropped; callers go on to read the stored player data.
    co_yield GetPlayerData([](bool) {});
}

platform::Routine NetworkSystem::CheckAvailablePresentBox() {
    if (_isLocalServer) co_return;
    while (_busy) co_yield nullptr;
    // Nothing yields between the last _busy test and this line, so no other routine can slip in.
    // The gate lasts until the routine ends.
    Gate gate(*this);
    RequestIsAvailablePresentBox request;
    // Stamped after the wait, since the call waited for may have changed the next code.
    _accountData.SetUniqueId(request);
    co_yield _socialSv.IsAvailablePresentBox(
        request, FailNetworkRoutine(), [&](bool success, std::shared_ptr<ResponseIsAvailablePresentBox> reply) {
            if (!reply) return;
            if (success) _accountData.SetNextCode(reply.get());
            // A refusal carries the flag too (false when it has none).
            IsAvailablePresentBox = reply->Available;
        });
}

platform::Routine NetworkSystem::RetryBuyStone() {
    ::Purchaser* purchaser = Purchaser();
    if (!purchaser) co_return;
    co_yield purchaser->RetryBuyStone([this](bool, std::shared_ptr<ResponseBuyStone> reply) {
        // SetNextCode accepts null, so a missing reply needs no check here.
        _accountData.SetNextCode(reply.get());
    });
}

void NetworkSystem::ClearBringItem() {
    _itemStock.Clear();
}

#include "game/online/NetworkSystem.h"

#include <utility>

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(NetworkSystem, "NetworkSystem") {}

platform::Routine NetworkSystem::GetItemList(OnGetItemList onComplete) {
    if (_isLocalServer) {
        std::shared_ptr<ResponseItemData> response = _localSv.GetItemList();
        if (onComplete) onComplete(true, std::move(response));
        co_return;
    }
    co_return;
}

void NetworkSystem::Start() {
    _localSv.Load();
}

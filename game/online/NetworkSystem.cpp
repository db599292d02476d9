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

namespace {
platform::Routine Undelivered(NetworkSystem::OnComplete onComplete) {
    if (onComplete) onComplete(false);
    co_return;
}
}  // namespace

platform::Routine NetworkSystem::FinishDungeon(OnComplete onComplete) { return Undelivered(std::move(onComplete)); }

platform::Routine NetworkSystem::UploadDungeonScore(RequestUploadDungeonScore, OnComplete onComplete) {
    return Undelivered(std::move(onComplete));
}

platform::Routine NetworkSystem::UpdateRank(RequestUpdateRank, OnComplete onComplete) {
    return Undelivered(std::move(onComplete));
}

platform::Routine NetworkSystem::GetPlayerData(OnComplete onComplete) { return Undelivered(std::move(onComplete)); }

void NetworkSystem::Start() {
    _localSv.Load();
}

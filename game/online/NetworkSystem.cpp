#include "game/online/NetworkSystem.h"

#include <utility>

#include "game/data/LocalSaveSystem.h"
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

platform::Routine NetworkSystem::GetPlayerData(std::function<void(bool success)> onComplete) {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    const bool answered = _isLocalServer && save != nullptr;
    if (answered) {
        const LocalPlayerJsonData& player = save->Data().PlayerData;
        PlayerData.StoneR = player.StoneR;
        PlayerData.StoneG = player.StoneG;
        PlayerData.StoneB = player.StoneB;
        PlayerData.StoneVezudovFree = player.StoneVezudovFree;
        PlayerData.TotalRank = player.TotalRank;
    }
    if (onComplete) onComplete(answered);
    co_return;
}

std::string NetworkSystem::Name() const {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    return save != nullptr ? save->Name : std::string();
}

void NetworkSystem::SetName(const std::string& name) {
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Name = name;
}

void NetworkSystem::Start() {
    _localSv.Load();
}

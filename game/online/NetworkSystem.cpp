#include "game/online/NetworkSystem.h"

#include <utility>

#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/SceneManager.h"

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

platform::Routine NetworkSystem::GetPlayerData(OnComplete onComplete) {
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

platform::Routine NetworkSystem::SetPlayerName() {
    if (_isLocalServer) co_return;
    co_yield NetworkError();
}

platform::Routine NetworkSystem::NetworkError() {
    InfomationUIBridge::ResetViewCount();
    DialogManager::DialogOk setting;
    setting.Title = MessageTextSystem::NetworkError();
    setting.Message = MessageTextSystem::ReturnLogin();
    setting.OnClick = [] { platform::SceneManager::LoadScene(SceneDef::Logo); };
    co_yield DialogManager::OpenOk(std::move(setting));
}

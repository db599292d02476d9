#include "game/screens/OptionSettingBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/online/NetworkSystem.h"

PLATFORM_REGISTER_COMPONENT(OptionSettingBridge, "OptionSettingBridge") {}

void OptionSettingBridge::Instantiate(OnComplete onComplete) {
    CustomResourceSystem::Instantiate<OptionSettingBridge>(PrefabPath, std::move(onComplete));
}

platform::Routine OptionSettingBridge::Save(bool name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Save();
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) {
        save->BasicSave();
        save->Save();
    }
    if (!name) co_return;
    if (NetworkSystem* network = NetworkSystem::Instance()) co_yield network->SetPlayerName();
}

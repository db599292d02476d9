#include "game/data/MasterData.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
#include "game/data/MasterDataCheck.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/device/FileSystem.h"
#include "platform/object/Log.h"

PLATFORM_REGISTER_COMPONENT(MasterData, "MasterData") {}

void MasterData::OnSingletonAwake() {
    SingletonBehaviour<MasterData>::OnSingletonAwake();
    _isInitialized = false;
}

void MasterData::Start() {
    Reload();
}

void MasterData::Reload() {
    _isInitialized = false;
    Load(Norvik::FileUtil::GetDocumentsPath() + "/");
}

void MasterData::Load(const std::string& dirPath) {
    StopAllCoroutines();

    const std::string path = dirPath + CacheFileName;
    // Without the pass phrase nothing deciphers; the cache is not at fault
    // then and stays for the next start.
    if (Encrypt::HasPassword() && platform::FileSystem::Exists(path)) {
        // Downloaded data is outside input: anything that does not read as a
        // current document is thrown away without a word and the shipped copy used.
        if (LoadCache(path)) return;
        platform::FileSystem::Remove(path);
    }
    StartCoroutine(LoadShipped());
}

bool MasterData::LoadCache(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > MaxCacheBytes) return false;
    try {
        auto cached = Norvik::JsonSerializer::DeserializeDec<MasterJsonDataExport>(path);
        return cached && parse(std::move(*cached));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

platform::Routine MasterData::LoadShipped() {
    auto request = platform::Resources::LoadAsync(ShippedResourcePath);
    while (!request->isDone()) co_yield nullptr;

    bool accepted = false;
    if (auto text = request->Get<platform::TextAsset>()) {
        try {
            auto shipped = Norvik::JsonSerializer::Deserialize<MasterJsonDataExport>(text->Bytes());
            accepted = shipped && parse(std::move(*shipped));
        } catch (const std::bad_alloc&) {
            // No memory left for it: reported as unreadable below.
        }
    }
    if (!accepted) {
        _isFailed = true;
        platform::Log::Error("the shipped master data \"DeliveryResource/Param/master\" cannot be read");
    }
}

bool MasterData::parse(const MasterJsonDataExport& masterData) {
    return Accept(masterData);
}

bool MasterData::parse(MasterJsonDataExport&& masterData) {
    return Accept(std::move(masterData));
}

template <class Root>
bool MasterData::Accept(Root&& masterData) {
    if (masterData.Version != MasterDataVersion::FormatVer) return false;
    if (!MasterDataCheck::IsSound(masterData)) return false;
    _versionDate = masterData.VersionDate;

    // Each database takes lists no other one takes, so a document handed
    // over whole can be moved into all five.
    _itemDatabase.Load(std::forward<Root>(masterData));
    _skillDatabase.Load(std::forward<Root>(masterData));
    _passivDatabase.Load(std::forward<Root>(masterData));
    _enemyDatabase.Load(std::forward<Root>(masterData));
    _dungeonDatabase.Load(std::forward<Root>(masterData));

    _itemDatabase.Referense(_skillDatabase);
    _itemDatabase.Referense2(_passivDatabase);
    _enemyDatabase.Referense(_itemDatabase);

    _isFailed = false;
    _isInitialized = true;
    return true;
}

std::shared_ptr<ItemJsonData> MasterData::ConvertItemId(int itemId) {
    MasterData* instance = Instance();
    return instance ? instance->_itemDatabase.Find(itemId) : nullptr;
}

bool MasterData::IsStrong(int itemId) {
    auto record = ConvertItemId(itemId);
    return std::dynamic_pointer_cast<EquipJsonData>(record) ||
           std::dynamic_pointer_cast<SkillJsonData>(record);
}

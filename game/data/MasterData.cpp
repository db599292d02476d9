#include "game/data/MasterData.h"

#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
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
        auto cached = Norvik::JsonSerializer::DeserializeDec<MasterJsonDataExport>(path);
        if (cached && parse(*cached)) return;
        platform::FileSystem::Remove(path);
    }
    StartCoroutine(LoadShipped());
}

platform::Routine MasterData::LoadShipped() {
    auto request = platform::Resources::LoadAsync(ShippedResourcePath);
    while (!request->isDone()) co_yield nullptr;

    std::optional<MasterJsonDataExport> shipped;
    if (auto text = request->Get<platform::TextAsset>()) {
        shipped =
            Norvik::JsonSerializer::Deserialize<MasterJsonDataExport>(platform::ByteView(text->Bytes()));
    }
    if (!shipped || !parse(*shipped)) {
        _isFailed = true;
        platform::Log::Error("the shipped master data \"DeliveryResource/Param/master\" cannot be read");
    }
}

bool MasterData::parse(const MasterJsonDataExport& masterData) {
    if (masterData.Version != MasterDataVersion::FormatVer) return false;
    _versionDate = masterData.VersionDate;

    _itemDatabase.Load(masterData);
    _skillDatabase.Load(masterData);
    _passivDatabase.Load(masterData);
    _enemyDatabase.Load(masterData);
    _dungeonDatabase.Load(masterData);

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

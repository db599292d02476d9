#pragma once
// The real game, headless, as shipped: the shipped scenes, layouts and master
// data, launched from a clean user folder through "00_Init", the logo and the
// login (which creates the account) to the title in local-server mode. From
// there a run of a dungeon starts as the carry-in scene starts one, with the
// items it would carry. The local save file can be read back afterwards.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Boot.h"
#include "game/core/DialogManager.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/FileUtil.h"
#include "game/data/JsonSerializer.h"
#include "game/data/LocalSaveJsonData.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/items/model/ItemStock.h"
#include "game/online/NetworkSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/backend/headless/Headless.h"
#include "platform/device/Preferences.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/LaunchReset.h"

namespace testsupport {

class GameLaunch {
public:
    GameLaunch() = default;
    ~GameLaunch() { Clean(); }
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // A clean world and user folder, then frames until the title stands idle;
    // false when it never does.
    bool ToTitle(int maxFrames = 6000) {
        Clean();
        for (const char* key : {LocalSaveSystem::_loginIdTag, LocalSaveSystem::_loginPasswordTag,
                                LocalSaveSystem::_nameTag, LocalSaveSystem::_firstTag, LocalSaveSystem::_firstClearTag})
            platform::Preferences::DeleteKey(key);
        std::filesystem::remove(SaveFile());
        std::filesystem::remove(Norvik::FileUtil::PersistentDataPath() + "/masterEnc.json");
        platform::Device::SetLanguage(platform::SystemLanguage::English);
        if (!platform::SceneManager::LoadScene(SceneDef::Init)) return false;
        for (int i = 0; i < maxFrames; ++i) {
            if (NetworkSystem::Exists() && !NetworkSystem::Instance()->IsLocalServer())
                NetworkSystem::Instance()->SetLocalServer();
            if (platform::SceneManager::ActiveSceneName() == SceneDef::Start && SequenceManager::Exists() &&
                !SequenceManager::Instance()->IsFade())
                return true;
            Step();
        }
        return false;
    }

    // The story dungeon at this place of the shipped list (0: the first).
    static std::shared_ptr<DungeonJsonData> StoryDungeon(int index = 0) {
        MasterData* master = MasterData::Instance();
        if (master == nullptr) return nullptr;
        const auto& list = master->DungeonDatabase().Dungeons();
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
    }

    // An owned item, carried into the next run as the carry-in scene would:
    // a row of the local item table and an entry of the run's stock.
    void CarryIn(int itemId, ServerDefine::ItemSubCategoryId kind, int multiId = 0) {
        LocalSaveSystem* save = LocalSaveSystem::Instance();
        NetworkSystem* network = NetworkSystem::Instance();
        if (save == nullptr || network == nullptr) return;
        LocalItemJsonData row;
        row.UniqueId = static_cast<int>(save->Data().ItemDatabase.ItemDatas.size()) + 1;
        row.ItemId = itemId;
        row.MultiId = multiId;
        save->Data().ItemDatabase.ItemDatas.push_back(row);
        save->Save();
        network->LocalSv().Load();
        auto entry = std::make_shared<ItemStock::Item>();
        entry->Bring = true;
        entry->ItemId = itemId;
        entry->CategoryId = ServerDefine::ItemCategoryId::Item;
        entry->SubCategoryId = kind;
        entry->MultiId = multiId;
        network->ItemStock().Add(entry);
    }

    // Asks for the run scene with the dungeon, as the carry-in scene does.
    static bool StartRun(std::shared_ptr<DungeonJsonData> dungeon) {
        GameEngine::SettingData setting;
        setting.DungeonData = std::move(dungeon);
        return SequenceManager::Exists() &&
               SequenceManager::Instance()->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting);
    }

    static std::string SaveFile() { return Norvik::FileUtil::PersistentDataPath() + "/LocalData.json"; }
    // The local save as the file holds it.
    static std::optional<LocalSaveJsonData> ReadSave() {
        auto document = Norvik::JsonSerializer::DeserializeDec<LocalSaveJsonData>(SaveFile());
        if (!document) return std::nullopt;
        return *document;
    }
    static std::vector<int> SavedItemIds() {
        std::vector<int> ids;
        if (auto save = ReadSave())
            for (const auto& item : save->ItemDatabase.ItemDatas) ids.push_back(item.ItemId);
        return ids;
    }

    static void Step() {
        platform::InputState idle;
        idle.pointerPosition = {-1, -1};
        platform::Input::SetState(idle);
        platform::Headless::Step();
    }

private:
    static void Clean() {
        ResetLaunch();
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        platform::Log::SetEnabled(true);
        platform::Device::SetLanguage(std::nullopt);
    }
};

}  // namespace testsupport

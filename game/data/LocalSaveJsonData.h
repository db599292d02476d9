#pragma once
// The local save document: the player's settings, the carry-in choice, the
// gallery images and the two tables of the local server. Field order is the
// order of the JSON keys in the file; a key missing from a file keeps the
// default below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LanguageJsonData.h"
#include "game/items/model/ItemSortUtil.h"
#include "platform/codec/JsonRecord.h"

class LocalClearJsonData {
public:
    int DungeonId = 0;
    bool OpenFlg = false;
    bool FirstClear = false;
};
RECORD_FIELDS(LocalClearJsonData, DungeonId, OpenFlg, FirstClear)

// One finished run.
class LocalScoreJsonData {
public:
    int DungeonId = 0;
    int FloorNo = 0;
    bool IsClear = false;
    int UseTurn = 0;
    int R = 0;
    int G = 0;
    int B = 0;
    int WR = 0;
    int WG = 0;
    int WB = 0;
    int AR = 0;
    int AG = 0;
    int AB = 0;
    int WeaponId = 0;
    int ArmorId = 0;
};
RECORD_FIELDS(LocalScoreJsonData, DungeonId, FloorNo, IsClear, UseTurn, R, G, B, WR, WG, WB, AR, AG, AB,
              WeaponId, ArmorId)

class LocalPlayerJsonData {
public:
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int TotalRank = 0;
    std::vector<LocalClearJsonData> ClearTbl;
    std::vector<LocalScoreJsonData> ScoreTbl;
    // Added after the first release: saves without it load as rank 0.
    int TerevanRank = 0;
};
RECORD_FIELDS(LocalPlayerJsonData, StoneR, StoneG, StoneB, StoneVezudovFree, TotalRank, ClearTbl, ScoreTbl,
              TerevanRank)

class LocalItemJsonData {
public:
    int UniqueId = 0;
    int ItemId = 0;
    int MultiId = 0;
    int CategoryId = 0;
    int Level = 0;
    int Progress = 0;
    int R = 0;
    int G = 0;
    int B = 0;
    // Saves from before item locks read unlocked.
    bool LockFlg = false;
};
RECORD_FIELDS(LocalItemJsonData, UniqueId, ItemId, MultiId, CategoryId, Level, Progress, R, G, B, LockFlg)

class LocalItemJsonDatabase {
public:
    std::vector<LocalItemJsonData> ItemDatas;
};
RECORD_FIELDS(LocalItemJsonDatabase, ItemDatas)

class ItemPhotoSettingJsonData {
public:
    int ItemId = 0;
    std::optional<std::string> ItemSystemName;
    std::optional<std::string> ImageFilename;
};
RECORD_FIELDS(ItemPhotoSettingJsonData, ItemId, ItemSystemName, ImageFilename)

// Gallery images chosen for items. Names compare exactly; none of these
// writes the file, the caller saves.
class ItemPhotoSettingJsonDatabase {
public:
    std::vector<ItemPhotoSettingJsonData> ItemPhotoSettingData;

    void AddItemPhotoSetting(int itemId, std::string_view itemSystemName, std::string_view filename);
    void RemoveItemPhotoSetting(int itemId, std::string_view itemSystemName);
    // The file name of the first matching entry; none when there is none.
    std::optional<std::string> FindItemPhotoName(int itemId, std::string_view itemSystemName) const;
    // Whether `filename` is a photo name the photo screens give this item:
    // "{id}_{name}.png" or "{id}_{multi id}_{name}.png". A save names files of
    // its own; only such names are ever removed.
    static bool IsPhotoFileName(std::string_view filename, int itemId, std::string_view itemSystemName);
};
RECORD_FIELDS(ItemPhotoSettingJsonDatabase, ItemPhotoSettingData)

class BringJsonData {
public:
    int ItemId = 0;
    int MultiId = 0;
};
RECORD_FIELDS(BringJsonData, ItemId, MultiId)

class BringJsonDatabase {
public:
    std::vector<BringJsonData> BringList;
    int WeaponItemId = -1;
    int WeaponMultiId = -1;
    int ArmorItemId = -1;
    int ArmorMultiId = -1;
};
RECORD_FIELDS(BringJsonDatabase, BringList, WeaponItemId, WeaponMultiId, ArmorItemId, ArmorMultiId)

// Volume steps, 0 (silent) to 4 (full).
class SoundJsonData {
public:
    int VolumeBgm = 2;
    int VolumeSe = 2;
};
RECORD_FIELDS(SoundJsonData, VolumeBgm, VolumeSe)

class AdventureJsonData {
public:
    // Skip the scenario parts inside dungeon runs.
    bool AllSkip = false;
};
RECORD_FIELDS(AdventureJsonData, AllSkip)

class LocalSaveJsonData {
public:
    LocalPlayerJsonData PlayerData;
    LocalItemJsonDatabase ItemDatabase;
    ItemPhotoSettingJsonDatabase ItemPhotoSettingDatabase;
    BringJsonDatabase BringDatabase;
    SoundJsonData SoundData;
    AdventureJsonData AdventureData;
    LanguageJsonData::Language Language = LanguageJsonData::Language::Jp;
    ItemSortUtil::SortType SortTypeEquip = ItemSortUtil::SortType::Get;
    ItemSortUtil::SortType SortTypeSkill = ItemSortUtil::SortType::Get;
    ItemSortUtil::SortType SortTypeItem = ItemSortUtil::SortType::Get;
};
RECORD_FIELDS(LocalSaveJsonData, PlayerData, ItemDatabase, ItemPhotoSettingDatabase, BringDatabase, SoundData,
              AdventureData, Language, SortTypeEquip, SortTypeSkill, SortTypeItem)

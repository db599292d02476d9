#include "game/data/ItemDatabase.h"

#include "game/data/PassivDatabase.h"
#include "game/data/SkillDatabase.h"
#include "game/dungeon/map/FloorData.h"
#include "platform/object/Random.h"

void ItemDatabase::Load(const MasterJsonDataExport& masterData) {
    _weapons = masterData.Weapons;
    _armors = masterData.Armors;
    _coins = masterData.Coins;
    _stones = masterData.Stones;
    _skills = masterData.Skills;
    _colorBigs = masterData.ColorBigs;
    _colorSmalls = masterData.ColorSmalls;
    _uses = masterData.Uses;

    _all.clear();
    _byId.clear();
    _byName.clear();
    // Room for every record at once: the tables are not rebuilt as they grow.
    const std::size_t count = _weapons.size() + _armors.size() + _coins.size() + _stones.size() + _skills.size() +
                              _colorBigs.size() + _colorSmalls.size() + _uses.size();
    _all.reserve(count);
    _byId.reserve(count);
    _byName.reserve(count);
    auto take = [this](const auto& list) {
        for (const auto& record : list) {
            _all.push_back(record->Name);
            _byId.emplace(record->Id, record);
            _byName.emplace(record->Name, record);
        }
    };
    take(_weapons);
    take(_armors);
    take(_coins);
    take(_stones);
    take(_skills);
    take(_colorBigs);
    take(_colorSmalls);
    take(_uses);
}

std::shared_ptr<ItemJsonData> ItemDatabase::Find(int itemId) const {
    auto it = _byId.find(itemId);
    return it == _byId.end() ? nullptr : it->second;
}

std::shared_ptr<ItemJsonData> ItemDatabase::FindName(const std::string& itemName) const {
    if (itemName == "None") return nullptr;
    auto it = _byName.find(itemName);
    return it == _byName.end() ? nullptr : it->second;
}

ServerDefine::ItemSubCategoryId ItemDatabase::GetSubCategoryId(const ItemJsonData* jsonData) {
    if (dynamic_cast<const EquipJsonData*>(jsonData)) return ServerDefine::ItemSubCategoryId::Equip;
    if (dynamic_cast<const SkillJsonData*>(jsonData)) return ServerDefine::ItemSubCategoryId::Skill;
    if (dynamic_cast<const UseJsonData*>(jsonData)) return ServerDefine::ItemSubCategoryId::Use;
    return ServerDefine::ItemSubCategoryId::Stone;
}

std::shared_ptr<ItemJsonData> ItemDatabase::FindRandom(const std::vector<std::string>& names) const {
    if (names.empty()) return nullptr;
    int index = platform::Random::Range(0, static_cast<int>(names.size()));
    return FindName(names[index]);
}

std::shared_ptr<EquipJsonData> ItemDatabase::GetRandomEquipJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<EquipJsonData>(FindRandom(floorData.ArrangeJsonData()->EquipItems));
}

std::shared_ptr<CoinJsonData> ItemDatabase::GetRandomCoinJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<CoinJsonData>(FindRandom(floorData.ArrangeJsonData()->CoinItems));
}

std::shared_ptr<StoneJsonData> ItemDatabase::GetRandomStoneJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<StoneJsonData>(FindRandom(floorData.ArrangeJsonData()->StoneItems));
}

std::shared_ptr<SkillJsonData> ItemDatabase::GetRandomSkillJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<SkillJsonData>(FindRandom(floorData.ArrangeJsonData()->SkillItems));
}

std::shared_ptr<StatusJsonData> ItemDatabase::GetRandomStatusJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<StatusJsonData>(FindRandom(floorData.ArrangeJsonData()->StatusItems));
}

std::shared_ptr<UseJsonData> ItemDatabase::GetRandomUseJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<UseJsonData>(FindRandom(floorData.ArrangeJsonData()->UseItems));
}

void ItemDatabase::Referense(const SkillDatabase& skillDatabase) {
    for (const auto& skill : _skills) skill->Ref_SkillJsonData = skillDatabase.FindSkill(skill->Skill);
    for (const auto& use : _uses) use->Ref_SkillJsonData = skillDatabase.FindSkill(use->Skill);
}

void ItemDatabase::Referense2(const PassivDatabase& passivDatabase) {
    for (const auto& weapon : _weapons)
        weapon->Ref_PassivJsonData = passivDatabase.FindPassiv(weapon->PassivName);
    for (const auto& armor : _armors)
        armor->Ref_PassivJsonData = passivDatabase.FindPassiv(armor->PassivName);
}

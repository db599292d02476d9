#pragma once
// The item records of the loaded master data. Lookups search weapons, armours,
// coins, stones, skill pieces, large and small status items and use items, in
// that order and each list in document order; a missing record is none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MasterJsonDataExport.h"
#include "game/data/RecordIndex.h"
#include "game/online/wire/ServerDefine.h"

class FloorData;
class SkillDatabase;
class PassivDatabase;

class ItemDatabase {
public:
    ItemDatabase() = default;

    // Takes the eight item lists of the document (the records are shared) and
    // indexes them by id and name.
    void Load(const MasterJsonDataExport& masterData);
    // The same, moving the lists out of the document instead of sharing them.
    void Load(MasterJsonDataExport&& masterData);

    // A new list of every item's name, in search order.
    std::vector<std::string> GetAllList() const;
    const RecordList<WeaponJsonData>& GetWeapons() const { return _weapons; }
    const RecordList<ArmorJsonData>& GetArmors() const { return _armors; }
    const RecordList<SkillJsonData>& GetSkills() const { return _skills; }
    const RecordList<UseJsonData>& GetUses() const { return _uses; }

    std::shared_ptr<ItemJsonData> Find(int itemId) const;
    // None for the name "None"; exact, case-sensitive comparison.
    std::shared_ptr<ItemJsonData> FindName(std::string_view itemName) const;

    // Equip for weapons and armours, Skill, Use, and Stone for everything else and for none.
    static ServerDefine::ItemSubCategoryId GetSubCategoryId(const ItemJsonData* jsonData);

    // A record drawn from a name list of the floor's arrangement, returned only
    // when it is of the kind asked for. An empty list draws nothing.
    std::shared_ptr<EquipJsonData> GetRandomEquipJsonData(const FloorData& floorData) const;
    std::shared_ptr<CoinJsonData> GetRandomCoinJsonData(const FloorData& floorData) const;
    std::shared_ptr<StoneJsonData> GetRandomStoneJsonData(const FloorData& floorData) const;
    std::shared_ptr<SkillJsonData> GetRandomSkillJsonData(const FloorData& floorData) const;
    std::shared_ptr<StatusJsonData> GetRandomStatusJsonData(const FloorData& floorData) const;
    std::shared_ptr<UseJsonData> GetRandomUseJsonData(const FloorData& floorData) const;

    // Links skill pieces and use items to their skill effects.
    void Referense(const SkillDatabase& skillDatabase);
    // Links weapons and armours to their passives.
    void Referense2(const PassivDatabase& passivDatabase);

private:
    template <class Root>
    void Fill(Root&& masterData);
    std::shared_ptr<ItemJsonData> FindRandom(const platform::TextList& names) const;

    RecordList<WeaponJsonData> _weapons;
    RecordList<ArmorJsonData> _armors;
    RecordList<CoinJsonData> _coins;
    RecordList<StoneJsonData> _stones;
    RecordList<SkillJsonData> _skills;
    RecordList<ColorBigJsonData> _colorBigs;
    RecordList<ColorSmallJsonData> _colorSmalls;
    RecordList<UseJsonData> _uses;

    // Calls f with every list, in search order.
    template <class F>
    decltype(auto) WithLists(F&& f) const {
        return f(_weapons, _armors, _coins, _stones, _skills, _colorBigs, _colorSmalls, _uses);
    }
    std::size_t Count() const;
    // The record at a position of the search order.
    const ItemJsonData* RecordAt(std::size_t position) const;
    std::shared_ptr<ItemJsonData> SharedAt(std::size_t position) const;

    // First record in search order per id and per name.
    RecordIndex _byId;
    RecordIndex _byName;
};

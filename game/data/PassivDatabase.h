#pragma once
// The passive records of the loaded master data, found by system name.
#include <memory>
#include <string>

#include "game/data/MasterJsonDataExport.h"
#include "game/data/RecordIndex.h"

class PassivDatabase {
public:
    PassivDatabase() = default;

    void Load(const MasterJsonDataExport& masterData);
    // The same, moving the lists out of the document instead of sharing them.
    void Load(MasterJsonDataExport&& masterData);
    // The first record bearing the name, in member order; none when no record has it.
    std::shared_ptr<EquipPassivJsonData> FindPassiv(const std::string& name) const;

private:
    template <class Root>
    void Fill(Root&& masterData);
    RecordList<AttackHitStopPassivJsonData> _attackHitStops;
    RecordList<DamageDrainPassivJsonData> _damageDrains;
    RecordList<DamageHitStopPassivJsonData> _damageHitStops;
    RecordList<DefeatLifeRecoverJsonData> _defeatLifeRecovers;
    RecordList<ExpRgbUpPassivJsonData> _expRgbUps;
    RecordList<FullHpAttackUpPassivJsonData> _fullHpAttackUps;
    RecordList<FullHpDefenseUpPassivJsonData> _fullHpDefenseUps;
    RecordList<HalfHpAttackUpPassivJsonData> _halfHpAttackUps;
    RecordList<HalfHpDefenseStrongPassivJsonData> _halfHpDefenseStrongs;
    RecordList<SkillCostDownPassivJsonData> _skillCostDowns;
    RecordList<CriticalPassivJsonData> _criticals;

    // Calls f with every list, in member order.
    template <class F>
    decltype(auto) WithLists(F&& f) const {
        return f(_attackHitStops,
                 _damageDrains,
                 _damageHitStops,
                 _defeatLifeRecovers,
                 _expRgbUps,
                 _fullHpAttackUps,
                 _fullHpDefenseUps,
                 _halfHpAttackUps,
                 _halfHpDefenseStrongs,
                 _skillCostDowns,
                 _criticals);
    }
    // The record at a position of the lists taken in member order.
    const EquipPassivJsonData* RecordAt(std::size_t position) const;

    // First record per name, in member order.
    RecordIndex _byName;
};

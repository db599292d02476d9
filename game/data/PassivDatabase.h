#pragma once
// The passive records of the loaded master data, found by system name.
#include <memory>
#include <string>
#include <unordered_map>

#include "game/data/MasterJsonDataExport.h"

class PassivDatabase {
public:
    PassivDatabase() = default;

    void Load(const MasterJsonDataExport& masterData);
    // The first record bearing the name, in member order; none when no record has it.
    std::shared_ptr<EquipPassivJsonData> FindPassiv(const std::string& name) const;

private:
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

    std::unordered_map<std::string, std::shared_ptr<EquipPassivJsonData>> _byName;
};

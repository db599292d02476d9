#include "game/data/PassivDatabase.h"

void PassivDatabase::Load(const MasterJsonDataExport& masterData) {
    _attackHitStops = masterData.AttackHitStops;
    _damageDrains = masterData.DamageDrains;
    _damageHitStops = masterData.DamageHitStops;
    _defeatLifeRecovers = masterData.DefeatLifeRecovers;
    _expRgbUps = masterData.ExpRgbUps;
    _fullHpAttackUps = masterData.FullHpAttackUps;
    _fullHpDefenseUps = masterData.FullHpDefenseUps;
    _halfHpAttackUps = masterData.HalfHpAttackUps;
    _halfHpDefenseStrongs = masterData.HalfHpDefenseStrongs;
    _skillCostDowns = masterData.SkillCostDowns;
    _criticals = masterData.Criticals;

    _byName.clear();
    _byName.reserve(_attackHitStops.size() + _damageDrains.size() + _damageHitStops.size() +
                    _defeatLifeRecovers.size() + _expRgbUps.size() + _fullHpAttackUps.size() +
                    _fullHpDefenseUps.size() + _halfHpAttackUps.size() + _halfHpDefenseStrongs.size() +
                    _skillCostDowns.size() + _criticals.size());
    auto take = [this](const auto& list) {
        for (const auto& record : list) _byName.emplace(record->Name, record);
    };
    take(_attackHitStops);
    take(_damageDrains);
    take(_damageHitStops);
    take(_defeatLifeRecovers);
    take(_expRgbUps);
    take(_fullHpAttackUps);
    take(_fullHpDefenseUps);
    take(_halfHpAttackUps);
    take(_halfHpDefenseStrongs);
    take(_skillCostDowns);
    take(_criticals);
}

std::shared_ptr<EquipPassivJsonData> PassivDatabase::FindPassiv(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

#include "game/data/SkillDatabase.h"

void SkillDatabase::Load(const MasterJsonDataExport& masterData) {
    _attacks = masterData.SkillAttacks;
    _buffs = masterData.SkillBuffs;
    _debuffs = masterData.SkillDebuffs;
    _colors = masterData.SkillColors;
    _recovers = masterData.SkillRecovers;
    _analyzes = masterData.Analyzes;
    _attackDebuffs = masterData.AttackDebuffs;
    _attackDrains = masterData.AttackDrains;
    _basillas = masterData.Basillas;
    _invisibles = masterData.Invisible;
    _llas = masterData.Llas;
    _quicks = masterData.Quicks;
    _rateAttacks = masterData.RateAttacks;
    _rateRecovers = masterData.RateRecovers;
    _remyras = masterData.Remyras;
    _slows = masterData.Slows;
    _stops = masterData.Stops;
    _moves = masterData.Moves;
    _attackPushs = masterData.AttackPushs;
    _criticalOccuBuffs = masterData.CriticalOccuBuffs;
    _criticalOccuDebuffs = masterData.CriticalOccuDebuffs;
    _criticalPowerBuffs = masterData.CriticalPowerBuffs;
    _criticalPowerDebuffs = masterData.CriticalPowerDebuffs;
    _notActions = masterData.NotActions;
    _davevaDrops = masterData.DavevaDrops;
    _memoryPrisons = masterData.MemoryPrisns;

    // Index in member order so the first record of a shared name wins.
    _byName.clear();
    _byName.reserve(_attacks.size() + _buffs.size() + _debuffs.size() + _colors.size() + _recovers.size() +
                    _analyzes.size() + _attackDebuffs.size() + _attackDrains.size() + _basillas.size() +
                    _invisibles.size() + _llas.size() + _quicks.size() + _rateAttacks.size() +
                    _rateRecovers.size() + _remyras.size() + _slows.size() + _stops.size() + _moves.size() +
                    _attackPushs.size() + _criticalOccuBuffs.size() + _criticalOccuDebuffs.size() +
                    _criticalPowerBuffs.size() + _criticalPowerDebuffs.size() + _notActions.size() +
                    _davevaDrops.size() + _memoryPrisons.size());
    auto take = [this](const auto& list) {
        for (const auto& record : list) _byName.emplace(record->Name, record);
    };
    take(_attacks);
    take(_buffs);
    take(_debuffs);
    take(_colors);
    take(_recovers);
    take(_analyzes);
    take(_attackDebuffs);
    take(_attackDrains);
    take(_basillas);
    take(_invisibles);
    take(_llas);
    take(_quicks);
    take(_rateAttacks);
    take(_rateRecovers);
    take(_remyras);
    take(_slows);
    take(_stops);
    take(_moves);
    take(_attackPushs);
    take(_criticalOccuBuffs);
    take(_criticalOccuDebuffs);
    take(_criticalPowerBuffs);
    take(_criticalPowerDebuffs);
    take(_notActions);
    take(_davevaDrops);
    take(_memoryPrisons);
}

std::shared_ptr<SkillTypeJsonData> SkillDatabase::FindSkill(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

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

    // Indexed in member order so the first record of a shared name wins.
    _byName.Reset(WithLists([](const auto&... lists) { return (lists.size() + ...); }));
    auto nameAt = [this](std::size_t at) { return std::string_view(RecordAt(at)->Name); };
    std::size_t position = 0;
    WithLists([&](const auto&... lists) {
        auto take = [&](const auto& list) {
            for (const auto& record : list) _byName.Add(position++, std::string_view(record->Name), nameAt);
        };
        (take(lists), ...);
    });
}

std::shared_ptr<SkillTypeJsonData> SkillDatabase::FindSkill(const std::string& name) const {
    const auto at =
        _byName.Find(std::string_view(name), [this](std::size_t p) { return std::string_view(RecordAt(p)->Name); });
    if (!at) return nullptr;
    return WithLists([&](const auto&... lists) { return SharedRecordAt<SkillTypeJsonData>(*at, lists...); });
}

const SkillTypeJsonData* SkillDatabase::RecordAt(std::size_t position) const {
    return WithLists([&](const auto&... lists) { return ::RecordAt<SkillTypeJsonData>(position, lists...); });
}

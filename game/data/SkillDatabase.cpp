/*
 * Gathers the skill-effect lists of a master-data document behind a single lookup by name. Both
 * Load overloads go through Fill, which stores the lists and then indexes them. The index holds
 * positions rather than names, so a lookup reads names back from the records while it probes, and
 * the lists must not change between loads.
 */
#include "game/data/SkillDatabase.h"

#include <utility>

void SkillDatabase::Load(const MasterJsonDataExport& masterData) {
    Fill(masterData);
}

void SkillDatabase::Load(MasterJsonDataExport&& masterData) {
    Fill(std::move(masterData));
}

// Root is deduced as a const reference or as a plain type, so the same body either copies the
// lists or moves them. Forwarding the document repeatedly works because each line takes a
// different member.
template <class Root>
void SkillDatabase::Fill(Root&& masterData) {
    _attacks = std::forward<Root>(masterData).SkillAttacks;
    _buffs = std::forward<Root>(masterData).SkillBuffs;
    _debuffs = std::forward<Root>(masterData).SkillDebuffs;
    _colors = std::forward<Root>(masterData).SkillColors;
    _recovers = std::forward<Root>(masterData).SkillRecovers;
    _analyzes = std::forward<Root>(masterData).Analyzes;
    _attackDebuffs = std::forward<Root>(masterData).AttackDebuffs;
    _attackDrains = std::forward<Root>(masterData).AttackDrains;
    _basillas = std::forward<Root>(masterData).Basillas;
    _invisibles = std::forward<Root>(masterData).Invisible;
    _llas = std::forward<Root>(masterData).Llas;
    _quicks = std::forward<Root>(masterData).Quicks;
    _rateAttacks = std::forward<Root>(masterData).RateAttacks;
    _rateRecovers = std::forward<Root>(masterData).RateRecovers;
    _remyras = std::forward<Root>(masterData).Remyras;
    _slows = std::forward<Root>(masterData).Slows;
    _stops = std::forward<Root>(masterData).Stops;
    _moves = std::forward<Root>(masterData).Moves;
    _attackPushs = std::forward<Root>(masterData).AttackPushs;
    _criticalOccuBuffs = std::forward<Root>(masterData).CriticalOccuBuffs;
    _criticalOccuDebuffs = std::forward<Root>(masterData).CriticalOccuDebuffs;
    _criticalPowerBuffs = std::forward<Root>(masterData).CriticalPowerBuffs;
    _criticalPowerDebuffs = std::forward<Root>(masterData).CriticalPowerDebuffs;
    _notActions = std::forward<Root>(masterData).NotActions;
    _davevaDrops = std::forward<Root>(masterData).DavevaDrops;
    _memoryPrisons = std::forward<Root>(masterData).MemoryPrisns;

    // Members come in another order than in the document, which decides shared names: a name in
    // both _slows and _attackPushs finds the slow record, though AttackPushs stands earlier in the
    // document.
    WithLists([this](const auto&... lists) { _byName.IndexNames<SkillTypeJsonData>(lists...); });
}

std::shared_ptr<SkillTypeJsonData> SkillDatabase::FindSkill(const std::string& name) const {
    // The index asks for the name at a position to tell a real match from another name met while
    // probing.
    const auto at =
        _byName.Find(std::string_view(name), [this](std::size_t p) { return std::string_view(RecordAt(p)->Name); });
    if (!at) return nullptr;
    return WithLists([&](const auto&... lists) { return SharedRecordAt<SkillTypeJsonData>(*at, lists...); });
}

const SkillTypeJsonData* SkillDatabase::RecordAt(std::size_t position) const {
    // The leading colons are needed: inside the class, plain RecordAt names this member and hides
    // the free template.
    return WithLists([&](const auto&... lists) { return ::RecordAt<SkillTypeJsonData>(position, lists...); });
}

#pragma once
// The skill-effect records of the loaded master data, found by system name.
#include <memory>
#include <string>

#include "game/data/MasterJsonDataExport.h"
#include "game/data/RecordIndex.h"

class SkillDatabase {
public:
    SkillDatabase() = default;

    void Load(const MasterJsonDataExport& masterData);
    // The same, moving the lists out of the document instead of sharing them.
    void Load(MasterJsonDataExport&& masterData);
    // The first record bearing the name, searching the lists in member order
    // (not the document's order); none when no record has it.
    std::shared_ptr<SkillTypeJsonData> FindSkill(const std::string& name) const;

private:
    template <class Root>
    void Fill(Root&& masterData);
    RecordList<AttackJsonData> _attacks;
    RecordList<BuffJsonData> _buffs;
    RecordList<DebuffJsonData> _debuffs;
    RecordList<ColorJsonData> _colors;
    RecordList<RecoverJsonData> _recovers;
    RecordList<AnalyzeJsonData> _analyzes;
    RecordList<AttackDebuffJsonData> _attackDebuffs;
    RecordList<AttackDrainJsonData> _attackDrains;
    RecordList<BasillaJsonData> _basillas;
    RecordList<InvisibleJsonData> _invisibles;
    RecordList<LlaJsonData> _llas;
    RecordList<QuickJsonData> _quicks;
    RecordList<RateAttackJsonData> _rateAttacks;
    RecordList<RateRecoverJsonData> _rateRecovers;
    RecordList<RemyraJsonData> _remyras;
    RecordList<SlowJsonData> _slows;
    RecordList<StopJsonData> _stops;
    RecordList<MoveJsonData> _moves;
    RecordList<AttackPushJsonData> _attackPushs;
    RecordList<CriticalOccuBuffJsonData> _criticalOccuBuffs;
    RecordList<CriticalOccuDebuffJsonData> _criticalOccuDebuffs;
    RecordList<CriticalPowerBuffJsonData> _criticalPowerBuffs;
    RecordList<CriticalPowerDebuffJsonData> _criticalPowerDebuffs;
    RecordList<NotActionJsonData> _notActions;
    RecordList<DavevaDropJsonData> _davevaDrops;
    RecordList<MemoryPrisnJsonData> _memoryPrisons;

    // Calls f with every list, in member order.
    template <class F>
    decltype(auto) WithLists(F&& f) const {
        return f(_attacks,
                 _buffs,
                 _debuffs,
                 _colors,
                 _recovers,
                 _analyzes,
                 _attackDebuffs,
                 _attackDrains,
                 _basillas,
                 _invisibles,
                 _llas,
                 _quicks,
                 _rateAttacks,
                 _rateRecovers,
                 _remyras,
                 _slows,
                 _stops,
                 _moves,
                 _attackPushs,
                 _criticalOccuBuffs,
                 _criticalOccuDebuffs,
                 _criticalPowerBuffs,
                 _criticalPowerDebuffs,
                 _notActions,
                 _davevaDrops,
                 _memoryPrisons);
    }
    // The record at a position of the lists taken in member order.
    const SkillTypeJsonData* RecordAt(std::size_t position) const;

    // First record per name, in member order.
    RecordIndex _byName;
};

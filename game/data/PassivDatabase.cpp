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

std::shared_ptr<EquipPassivJsonData> PassivDatabase::FindPassiv(const std::string& name) const {
    const auto at =
        _byName.Find(std::string_view(name), [this](std::size_t p) { return std::string_view(RecordAt(p)->Name); });
    if (!at) return nullptr;
    return WithLists([&](const auto&... lists) { return SharedRecordAt<EquipPassivJsonData>(*at, lists...); });
}

const EquipPassivJsonData* PassivDatabase::RecordAt(std::size_t position) const {
    return WithLists([&](const auto&... lists) { return ::RecordAt<EquipPassivJsonData>(position, lists...); });
}

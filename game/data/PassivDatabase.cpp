/*
 * Takes the passive lists out of a master-data document and builds one name index over them. Load
 * fills the lists first and the index second; a lookup turns a name into a position across the
 * lists, then the position into a shared record. Before the first Load the index is empty and
 * lookups give null.
 */
#include "game/data/PassivDatabase.h"

#include <utility>

void PassivDatabase::Load(const MasterJsonDataExport& masterData) {
    Fill(masterData);
}

void PassivDatabase::Load(MasterJsonDataExport&& masterData) {
    Fill(std::move(masterData));
}

template <class Root>
void PassivDatabase::Fill(Root&& masterData) {
    _attackHitStops = std::forward<Root>(masterData).AttackHitStops;
    _damageDrains = std::forward<Root>(masterData).DamageDrains;
    _damageHitStops = std::forward<Root>(masterData).DamageHitStops;
    _defeatLifeRecovers = std::forward<Root>(masterData).DefeatLifeRecovers;
    _expRgbUps = std::forward<Root>(masterData).ExpRgbUps;
    _fullHpAttackUps = std::forward<Root>(masterData).FullHpAttackUps;
    _fullHpDefenseUps = std::forward<Root>(masterData).FullHpDefenseUps;
    _halfHpAttackUps = std::forward<Root>(masterData).HalfHpAttackUps;
    _halfHpDefenseStrongs = std::forward<Root>(masterData).HalfHpDefenseStrongs;
    _skillCostDowns = std::forward<Root>(masterData).SkillCostDowns;
    _criticals = std::forward<Root>(masterData).Criticals;

    // Must come after the assignments above, because the index stores positions in these lists.
    // Loading again rebuilds it from nothing.
    WithLists([this](const auto&... lists) { _byName.IndexNames<EquipPassivJsonData>(lists...); });
}

std::shared_ptr<EquipPassivJsonData> PassivDatabase::FindPassiv(const std::string& name) const {
    const auto at =
        _byName.Find(std::string_view(name), [this](std::size_t p) { return std::string_view(RecordAt(p)->Name); });
    if (!at) return nullptr;
    // With two records in _attackHitStops and three in _damageDrains, position 3 is
    // _damageDrains[1]. The returned pointer keeps its record alive even if the database is loaded
    // again.
    return WithLists([&](const auto&... lists) { return SharedRecordAt<EquipPassivJsonData>(*at, lists...); });
}

const EquipPassivJsonData* PassivDatabase::RecordAt(std::size_t position) const {
    return WithLists([&](const auto&... lists) { return ::RecordAt<EquipPassivJsonData>(position, lists...); });
}

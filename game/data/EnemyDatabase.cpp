/*
 * Holds the enemy records and answers lookups by name and random draws from a floor's name lists.
 * Load has to come before Referense, which turns the item names stored in the records into
 * pointers. Loading again replaces the list, so the new records need linking again.
 */
#include "game/data/EnemyDatabase.h"

#include <utility>

#include "game/data/ItemDatabase.h"
#include "game/dungeon/map/FloorData.h"
#include "platform/object/Random.h"

void EnemyDatabase::Load(const MasterJsonDataExport& masterData) {
    Fill(masterData);
}

void EnemyDatabase::Load(MasterJsonDataExport&& masterData) {
    Fill(std::move(masterData));
}

// Root deduces to a const reference or to the plain type, so one body either copies the list or
// moves it out of the document.
template <class Root>
void EnemyDatabase::Fill(Root&& masterData) {
    _enemys = std::forward<Root>(masterData).Enemys;
}

std::shared_ptr<EnemyJsonData> EnemyDatabase::Find(std::string_view name) const {
    for (const auto& enemy : _enemys) {
        if (enemy->Name == name) return enemy;
    }
    return nullptr;
}

std::vector<std::string> EnemyDatabase::GetAllList() const {
    std::vector<std::string> names;
    names.reserve(_enemys.size());
    for (const auto& enemy : _enemys) names.push_back(enemy->Name);
    return names;
}

std::shared_ptr<EnemyJsonData> EnemyDatabase::FindRandom(const platform::TextList& names) const {
    // The data forbids an empty list on a floor that places enemies; a downloaded
    // document may still carry one, and an empty draw has no valid index.
    if (names.empty()) return nullptr;
    // With three names the index must be 0, 1 or 2, so this relies on Range leaving out its upper
    // bound.
    return Find(names[platform::Random::Range(0, static_cast<int>(names.size()))]);
}

std::shared_ptr<EnemyJsonData> EnemyDatabase::GetRandomEnemy(const FloorData& floorData) const {
    return FindRandom(floorData.ArrangeJsonData()->Enemys);
}

std::shared_ptr<EnemyJsonData> EnemyDatabase::GetRandomBoss(const FloorData& floorData) const {
    return FindRandom(floorData.ArrangeJsonData()->Bosss);
}

void EnemyDatabase::Referense(const ItemDatabase& itemDatabase) {
    for (const auto& enemy : _enemys) {
        // The cast gives null when the item found is of another kind, for example when Weapon
        // names an armour.
        enemy->Ref_Weapon = std::dynamic_pointer_cast<WeaponJsonData>(itemDatabase.FindName(enemy->Weapon));
        enemy->Ref_Armor = std::dynamic_pointer_cast<ArmorJsonData>(itemDatabase.FindName(enemy->Armor));
        for (const auto& action : enemy->EnemyAI.Actions) {
            if (action->ActionName != "BasicMove")
                action->Ref_ItemData = itemDatabase.FindName(action->ActionName);
        }
    }
}

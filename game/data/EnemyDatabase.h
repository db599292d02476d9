#pragma once
// The enemy records of the loaded master data.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MasterJsonDataExport.h"

class FloorData;
class ItemDatabase;

class EnemyDatabase {
public:
    EnemyDatabase() = default;

    void Load(const MasterJsonDataExport& masterData);
    // The same, moving the lists out of the document instead of sharing them.
    void Load(MasterJsonDataExport&& masterData);
    // First enemy bearing the name; none when no enemy has it.
    std::shared_ptr<EnemyJsonData> Find(std::string_view name) const;
    // A new list of every enemy's name, in document order.
    std::vector<std::string> GetAllList() const;
    // An enemy drawn from the floor arrangement's Enemys (Bosss); none when the
    // name matches no enemy, or when the list is empty (then nothing is drawn).
    std::shared_ptr<EnemyJsonData> GetRandomEnemy(const FloorData& floorData) const;
    std::shared_ptr<EnemyJsonData> GetRandomBoss(const FloorData& floorData) const;
    // Links every enemy's weapon, armour and action items.
    void Referense(const ItemDatabase& itemDatabase);

private:
    template <class Root>
    void Fill(Root&& masterData);
    std::shared_ptr<EnemyJsonData> FindRandom(const platform::TextList& names) const;

    RecordList<EnemyJsonData> _enemys;
};

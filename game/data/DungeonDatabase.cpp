/*
 * Both lookups walk the list from front to back and hand out shared ownership of the stored
 * record, not a copy; the list must hold no null entries.
 */
#include "game/data/DungeonDatabase.h"

std::shared_ptr<DungeonJsonData> DungeonDatabase::Find(const std::string& dungeonName) const {
    for (const auto& dungeon : _dungeons) {
        if (dungeon->SystemName == dungeonName) return dungeon;
    }
    return nullptr;
}

std::shared_ptr<DungeonJsonData> DungeonDatabase::FindId(int dungeonId) const {
    for (const auto& dungeon : _dungeons) {
        if (dungeon->Id == dungeonId) return dungeon;
    }
    return nullptr;
}

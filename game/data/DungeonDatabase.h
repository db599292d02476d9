#pragma once
// The dungeon records of the loaded master data, in document order.
#include <memory>
#include <string>
#include <utility>

#include "game/data/MasterJsonDataExport.h"

class DungeonDatabase {
public:
    DungeonDatabase() = default;

    void Load(const MasterJsonDataExport& masterData) { _dungeons = masterData.Dungeons; }
    void Load(MasterJsonDataExport&& masterData) { _dungeons = std::move(masterData.Dungeons); }

    const RecordList<DungeonJsonData>& Dungeons() const { return _dungeons; }
    void SetDungeons(RecordList<DungeonJsonData> dungeons) { _dungeons = std::move(dungeons); }

    // First dungeon whose SystemName equals the name; none when none does.
    std::shared_ptr<DungeonJsonData> Find(const std::string& dungeonName) const;
    // First dungeon with the id, in document order.
    std::shared_ptr<DungeonJsonData> FindId(int dungeonId) const;

private:
    RecordList<DungeonJsonData> _dungeons;
};

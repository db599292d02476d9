#pragma once
// The queue of a run's floors, handed out one at a time in floor order.
#include <memory>
#include <vector>

#include "game/data/DungeonJsonData.h"
#include "game/dungeon/map/FloorData.h"

class FloorSystem {
public:
    FloorSystem() = default;

    const std::shared_ptr<DungeonJsonData>& DungeonData() const { return _dungeonData; }
    void SetDungeonData(std::shared_ptr<DungeonJsonData> dungeonData) { _dungeonData = std::move(dungeonData); }

    // Appends one floor per record, in record order; the queue is not cleared first.
    void LoadData(std::shared_ptr<DungeonJsonData> dungeonData);
    // The first remaining floor, removed from the queue; none when none remain.
    std::shared_ptr<FloorData> Pop();
    bool IsGoal() const { return _floorDatas.empty(); }
    // The first remaining floor shown with that number; it stays in the queue.
    std::shared_ptr<FloorData> FindFloor(int floorNo) const;
    const std::vector<std::shared_ptr<FloorData>>& GetFloorDatasDebug() const { return _floorDatas; }

private:
    std::shared_ptr<DungeonJsonData> _dungeonData;
    std::vector<std::shared_ptr<FloorData>> _floorDatas;
};

/*
 * Keeps a run's floors as a list in record order: LoadData fills it, Pop takes from the front and
 * FindFloor looks without removing.
 */
#include "game/dungeon/map/FloorSystem.h"

void FloorSystem::LoadData(std::shared_ptr<DungeonJsonData> dungeonData) {
    _dungeonData = std::move(dungeonData);
    if (!_dungeonData) return;
    for (const auto& floor : _dungeonData->Floors) {
        // Null records are skipped, so FindFloor can use each entry unchecked.
        if (floor) _floorDatas.push_back(std::make_shared<FloorData>(floor));
    }
}

std::shared_ptr<FloorData> FloorSystem::Pop() {
    if (_floorDatas.empty()) return nullptr;
    auto first = std::move(_floorDatas.front());
    _floorDatas.erase(_floorDatas.begin());
    return first;
}

std::shared_ptr<FloorData> FloorSystem::FindFloor(int floorNo) const {
    for (const auto& floor : _floorDatas) {
        if (floor->FloorNo() == floorNo) return floor;
    }
    return nullptr;
}

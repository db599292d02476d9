#include "game/dungeon/engine/GameEngine.h"

#include "game/dungeon/engine/BasicObject.h"
#include "game/dungeon/engine/ItemManager.h"
#include "game/dungeon/engine/ItemObject.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/MapPlace.h"

void GameEngine::SetMapObject(MapObject* mapObject) {
    _mapObject = mapObject;
}

MapObject* GameEngine::GetMapObject() const {
    return _mapObject.get();
}

BasicObject* GameEngine::GetGoalObject() const {
    return _goalObject.get();
}

void GameEngine::SetGoalObject(BasicObject* goalObject) {
    _goalObject = goalObject;
}

std::vector<BasicObject*> GameEngine::FindObjectByRoomId(int roomId) const {
    std::vector<BasicObject*> found;
    if (BasicObject* goal = _goalObject.get(); goal != nullptr && goal->RoomId == roomId) found.push_back(goal);
    MapObject* map = _mapObject.get();
    if (map != nullptr && map->MapPlace() != nullptr)
        for (ItemObject* item : map->MapPlace()->ItemManager().Items())
            if (item->RoomId == roomId) found.push_back(item);
    return found;
}

std::vector<BasicObject*> GameEngine::GetAllObjects() const {
    std::vector<BasicObject*> found;
    if (BasicObject* goal = _goalObject.get()) found.push_back(goal);
    MapObject* map = _mapObject.get();
    if (map != nullptr && map->MapPlace() != nullptr)
        for (ItemObject* item : map->MapPlace()->ItemManager().Items()) found.push_back(item);
    return found;
}

#pragma once
#include <vector>

#include "platform/object/Ref.h"

class BasicObject;
class MapObject;

// The engine of a dungeon run. For now it holds the floor and its goal and
// answers which of the floor's objects stand where.
class GameEngine {
public:
    void SetMapObject(MapObject* mapObject);
    MapObject* GetMapObject() const { return _mapObject.get(); }
    void SetGoalObject(BasicObject* goalObject);
    BasicObject* GetGoalObject() const { return _goalObject.get(); }

    // The goal when it lies in the room, then the floor's items in that room.
    std::vector<BasicObject*> FindObjectByRoomId(int roomId) const;
    // The goal, then every item of the floor.
    std::vector<BasicObject*> GetAllObjects() const;

private:
    platform::Ref<MapObject> _mapObject;
    platform::Ref<BasicObject> _goalObject;
};

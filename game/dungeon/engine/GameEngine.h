#pragma once
// The engine of one dungeon run. What exists so far: the parameter the run
// scene receives through the sequencer, the fields the map camera's popups
// and the scenario layer read, the player's character, which the item icons
// read to compare an item with the equipped one, and the floor with its goal,
// whose objects the floor asks for by room.
#include <memory>
#include <vector>

#include "game/data/DungeonJsonData.h"
#include "platform/object/Ref.h"

class AdventureSystem;
class BasicObject;
class MapObject;
class PlayerObject;
class TurnSystem;

class GameEngine {
public:
    // The parameter of a dungeon run passed through the scene sequencer.
    class SettingData {
    public:
        SettingData() = default;
        std::shared_ptr<DungeonJsonData> DungeonData;
        bool DevelopTest = false;
        bool DemoAccountCreate = false;
    };

    void SetMapObject(MapObject* mapObject);
    MapObject* GetMapObject() const;
    void SetGoalObject(BasicObject* goalObject);
    BasicObject* GetGoalObject() const;

    // The goal when it lies in the room, then the floor's items in that room.
    std::vector<BasicObject*> FindObjectByRoomId(int roomId) const;
    // The goal, then every item of the floor.
    std::vector<BasicObject*> GetAllObjects() const;

    // The run's scenario layer, which keeps the message log.
    ::AdventureSystem* AdventureSystem = nullptr;
    TurnSystem* turnSystem = nullptr;
    ::PlayerObject* PlayerObject = nullptr;

private:
    platform::Ref<MapObject> _mapObject;
    platform::Ref<BasicObject> _goalObject;
};

#pragma once
// The engine of one dungeon run. What exists so far: the parameter the run
// scene receives through the sequencer, the fields the map camera's popups
// and the scenario layer read, and the player's character, which the item
// icons read to compare an item with the equipped one.
#include <memory>

#include "game/data/DungeonJsonData.h"

class AdventureSystem;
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

    // The run's scenario layer, which keeps the message log.
    ::AdventureSystem* AdventureSystem = nullptr;
    TurnSystem* turnSystem = nullptr;
    ::PlayerObject* PlayerObject = nullptr;
};

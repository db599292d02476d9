#pragma once
#include "game/dungeon/map/MapGeometry.h"

// The dungeon's input controller.
class InputController {
public:
    // Shared with the map and the path finders.
    using StickDirection = ::StickDirection;
};

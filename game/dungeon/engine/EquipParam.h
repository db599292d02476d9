#pragma once
// What the dungeon engine reads of an equipped weapon or armour.
#include <memory>

#include "game/data/ColorRGB.h"

class EquipJsonData;

class EquipParam {
public:
    // The equipped colour.
    ColorRGB Status{0.0f, 0.0f, 0.0f};
    std::shared_ptr<EquipJsonData> JsonData;
};

#pragma once
// What the dungeon engine reads of an equipped weapon or armour: its colour
// and its record, whose passive ability (or none) counts in the rules.
#include <memory>

#include "game/data/ColorRGB.h"
#include "game/dungeon/engine/rules/BasicParam.h"

class EquipJsonData;
class EquipPassivJsonData;

class EquipParam : public ItemParam {
public:
    // The equipped colour; enemies' equipment keeps (0, 0, 0), only its passive counts.
    ColorRGB Status{0.0f, 0.0f, 0.0f};
    std::shared_ptr<EquipJsonData> JsonData;

    // The record's passive, or none.
    const EquipPassivJsonData* Passiv() const;
};

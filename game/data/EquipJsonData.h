#pragma once
// Weapons and armours: colour totals over the enhancement levels, a fixed
// colour when one is set, and the passive they carry.
#include <memory>
#include <string>

#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"

class EquipPassivJsonData;

class EquipJsonData : public ItemJsonData {
public:
    enum class EquipType { None = 0, Weapon = 1, Armor = 2 };

    // Not set by any constructor: the document says which kind it is.
    EquipType EquipmentType = EquipType::None;
    int StrongMin = 0;
    int StrongMax = 0;
    std::string PassivName;

    // Filled by ItemDatabase::Referense2; none when PassivName names no passive.
    std::shared_ptr<EquipPassivJsonData> Ref_PassivJsonData;

protected:
    EquipJsonData() = default;
};
RECORD_FIELDS_DERIVED(EquipJsonData, ItemJsonData, EquipmentType, StrongMin, StrongMax, PassivName)

class WeaponJsonData : public EquipJsonData {
public:
    WeaponJsonData() { Type = ItemType::Weapon; }

    // When any channel is above 0 this is the weapon's colour at every level.
    ColorRGB AttackStatus;
};
RECORD_FIELDS_DERIVED(WeaponJsonData, EquipJsonData, AttackStatus)

class ArmorJsonData : public EquipJsonData {
public:
    ArmorJsonData() { Type = ItemType::Armor; }

    ColorRGB DefenseStatus;
};
RECORD_FIELDS_DERIVED(ArmorJsonData, EquipJsonData, DefenseStatus)

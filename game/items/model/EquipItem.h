#pragma once
// A weapon or armour: its colour is its power, carried for the dungeon engine.
#include "game/data/EquipJsonData.h"
#include "game/dungeon/engine/rules/EquipParam.h"
#include "game/items/model/ItemData.h"

class EquipItem : public ItemData {
public:
    EquipItem() : ItemData(ItemType::Equip) {}

    // Weapons take their colour from AttackStatus, armours from DefenseStatus,
    // over the record's level limits, unless forceNativeColor keeps color.
    void Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                    bool forceNativeColor, int multiId, bool lockFlg) override;

    EquipJsonData::EquipType Type() const { return _type; }
    void SetType(EquipJsonData::EquipType type) { _type = type; }
    const std::shared_ptr<EquipParam>& Param() const { return _param; }
    void SetParam(std::shared_ptr<EquipParam> param) { _param = std::move(param); }

private:
    EquipJsonData::EquipType _type = EquipJsonData::EquipType::None;
    std::shared_ptr<EquipParam> _param;
};

/*
 * Fills a weapon's or armour's parameters and colours from its record. The base setup runs first,
 * then a new EquipParam is made, and one computed colour becomes the status, the view colour and
 * the sprite colour alike.
 */
#include "game/items/model/EquipItem.h"

#include "game/data/ColorCalc.h"

void EquipItem::Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                           bool forceNativeColor, int multiId, bool lockFlg) {
    ItemData::Initialize(itemJsonData, strong, color, forceNativeColor, multiId, lockFlg);
    // A new object each time, so whoever still holds the previous parameters does not see them
    // change.
    _param = std::make_shared<EquipParam>();
    _param->JsonData = std::dynamic_pointer_cast<EquipJsonData>(itemJsonData);

    const ::ColorRGB* fixed = nullptr;
    EquipJsonData::EquipType type = EquipJsonData::EquipType::None;
    if (const auto* weapon = dynamic_cast<const WeaponJsonData*>(itemJsonData.get())) {
        fixed = &weapon->AttackStatus;
        type = EquipJsonData::EquipType::Weapon;
    } else if (const auto* armor = dynamic_cast<const ArmorJsonData*>(itemJsonData.get())) {
        fixed = &armor->DefenseStatus;
        type = EquipJsonData::EquipType::Armor;
    }
    // Any other record stops here with a parameter object but no computed status, colour or type.
    if (!fixed) return;

    // Relies on weapon and armour records both being EquipJsonData; otherwise JsonData would be
    // null here.
    const EquipJsonData& equip = *_param->JsonData;
    ::ColorRGB c = forceNativeColor
                       ? color
                       : ColorCalc::ItemColor(*fixed, color, strong, static_cast<float>(equip.StrongMin),
                                              static_cast<float>(equip.StrongMax));
    _param->Status = c;
    SetViewColor(c);
    SetColor(ColorCalc::CalcGameColor(c).ConvertColor());
    _type = type;
}

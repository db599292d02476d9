/*
 * Derives values from the data records behind an item or a piece of equipment, giving a zero
 * colour or null when the record is absent.
 */
#include "game/dungeon/engine/rules/BasicParam.h"

#include "game/data/EquipJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/rules/EquipParam.h"
#include "game/items/model/BattleItem.h"

ColorRGB ItemParam::CalcSkillColor() const {
    if (!BattleItem) return {};
    ColorRGB base;
    // The debuff test comes first, so DebuffPower wins over a battle colour. A colour of (30, 0,
    // 0) with factor 2 reads (15, 0, 0).
    if (const auto* debuff = dynamic_cast<const AttackDebuffJsonData*>(BattleItem->SkillJsonData().get()))
        base = debuff->DebuffPower;
    else if (BattleItem->BattleColor())
        base = *BattleItem->BattleColor();
    const float factor = BattleItem->BattleFactor();
    return base / (factor > 0.0f ? factor : 1.0f);
}

const EquipPassivJsonData* EquipParam::Passiv() const {
    return JsonData ? JsonData->Ref_PassivJsonData.get() : nullptr;
}

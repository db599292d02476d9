#pragma once
// A skill piece: set into a skill slot and used at a colour cost.
#include "game/items/model/BattleItem.h"

class SkillItem : public BattleItem {
public:
    SkillItem() : BattleItem(ItemType::Skill) {}
};

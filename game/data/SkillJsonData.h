#pragma once
// A skill piece: performs the skill effect named by Skill at a colour cost.
#include <memory>
#include <string>

#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"

class SkillTypeJsonData;

class SkillJsonData : public ItemJsonData {
public:
    SkillJsonData() { Type = ItemType::Skill; }

    // Fixed cost; when all channels are 0 the cost comes from SkillCostValue.
    ColorRGB SkillCost;
    float SkillCostValue = 0;
    std::string Skill;

    // Filled by ItemDatabase::Referense.
    std::shared_ptr<SkillTypeJsonData> Ref_SkillJsonData;
};
RECORD_FIELDS_DERIVED(SkillJsonData, ItemJsonData, SkillCost, SkillCostValue, Skill)

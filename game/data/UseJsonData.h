#pragma once
// A use item: performs the skill effect named by Skill when used.
#include <memory>
#include <string>

#include "game/data/ItemJsonData.h"

class SkillTypeJsonData;

class UseJsonData : public ItemJsonData {
public:
    UseJsonData() { Type = ItemType::Use; }

    std::string Skill;

    // Filled by ItemDatabase::Referense.
    std::shared_ptr<SkillTypeJsonData> Ref_SkillJsonData;
};
RECORD_FIELDS_DERIVED(UseJsonData, ItemJsonData, Skill)

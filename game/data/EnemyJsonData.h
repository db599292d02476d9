#pragma once
// Enemy types: base strength, equipment, drops and the choice of actions.
// Enemy records do not derive from ItemJsonData.
#include <memory>
#include <string>
#include <vector>

#include "game/data/LanguageJsonData.h"
#include "game/data/MinMaxValue.h"
#include "platform/codec/JsonRecord.h"
#include "platform/codec/JsonSharedRecord.h"

class ItemJsonData;
class SkillTypeJsonData;
class WeaponJsonData;
class ArmorJsonData;

class DropItemJsonData {
public:
    std::string ItemName;
    // Weight in the drop lottery; 0 or below takes no part.
    int DropRate = 0;
};
RECORD_FIELDS(DropItemJsonData, ItemName, DropRate)

class EnemyActionJsonData {
public:
    // "BasicMove" is the plain move and attack; otherwise the Name of an item record.
    std::string ActionName = "BasicMove";
    int HpLimitDownRate = 0;
    int HpLimitUpRate = 0;
    // Negative: no limit; 0: never.
    int UseCountLimit = 0;
    int SelectRate = 1;
    bool ContinuousFlg = false;
    int RangeLimitDown = 0;
    int RangeLimitUp = 0;
    int FloorLevelLimitDown = 0;
    int FloorLevelLimitUp = 0;

    // Filled by EnemyDatabase::Referense; stays none for "BasicMove".
    std::shared_ptr<ItemJsonData> Ref_ItemData;
};
RECORD_FIELDS(EnemyActionJsonData, ActionName, HpLimitDownRate, HpLimitUpRate, UseCountLimit, SelectRate,
              ContinuousFlg, RangeLimitDown, RangeLimitUp, FloorLevelLimitDown, FloorLevelLimitUp)

class EnemyAIJsonData {
public:
    std::vector<std::shared_ptr<EnemyActionJsonData>> Actions;
};
RECORD_FIELDS(EnemyAIJsonData, Actions)

class EnemyJsonData {
public:
    int Id = 0;
    std::string Name;
    LanguageJsonData ViewNameClass;
    std::string Path;
    float Scale = 1;
    int Life = 0;
    float Attack = 0;
    float Defense = 0;
    int HomingRange = 0;
    MinMaxValue DefaultStrong;
    int StrongValueMin = 0;
    int StrongValueMax = 0;
    std::string Weapon;
    std::string Armor;
    DropItemJsonData DropItem1;
    DropItemJsonData DropItem2;
    DropItemJsonData DropItem3;
    // Defeating this enemy makes the floor's goal appear.
    bool CreateGoal = false;
    EnemyAIJsonData EnemyAI;

    // Declared links that no linking fills.
    std::shared_ptr<SkillTypeJsonData> Ref_Skill1;
    std::shared_ptr<SkillTypeJsonData> Ref_Skill2;
    std::shared_ptr<SkillTypeJsonData> Ref_Skill3;
    std::shared_ptr<SkillTypeJsonData> Ref_Skill4;
    std::shared_ptr<SkillTypeJsonData> Ref_Skill5;
    // Filled by EnemyDatabase::Referense.
    std::shared_ptr<WeaponJsonData> Ref_Weapon;
    std::shared_ptr<ArmorJsonData> Ref_Armor;
};
RECORD_FIELDS(EnemyJsonData, Id, Name, ViewNameClass, Path, Scale, Life, Attack, Defense, HomingRange,
              DefaultStrong, StrongValueMin, StrongValueMax, Weapon, Armor, DropItem1, DropItem2, DropItem3,
              CreateGoal, EnemyAI)

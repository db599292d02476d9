/*
 * Holds one plain record per skill effect, split into a shared base and a subclass for each kind.
 * Every subclass constructor stamps SkillTypes in its body, after the base constructor has run, so
 * code that holds just a base pointer can tell which kind it has. The drain, debuff, move and push
 * variants of the attack derive from AttackJsonData and gain its power, area and target; other
 * effects with an area declare those fields themselves. The records carry values and percent
 * conversions, and nothing here applies an effect or checks a range.
 */
#pragma once
// Skill-effect records: what a skill piece, a use item or an enemy action does.
// One class per SkillType; the turn engine carries the effects out.
#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"

class SkillTypeJsonData : public ItemJsonData {
public:
    // Each value except None is set by exactly one class below, so a new kind needs both an
    // enumerator and a class whose constructor sets it. None marks a bare base record.
    enum class SkillType {
        None = 0,
        Attack = 1,
        Buff = 2,
        Debuff = 3,
        Color = 4,
        Recover = 5,
        AttackDrain = 6,
        AttackDebuff = 7,
        Lla = 8,
        BasiLla = 9,
        Remyra = 10,
        Quick = 11,
        Stop = 12,
        Slow = 13,
        Invisible = 14,
        RateAttack = 15,
        RateRecover = 16,
        Analyze = 17,
        Move = 18,
        AttackPush = 19,
        CriticalOccuBuff = 20,
        CriticalOccuDebuff = 21,
        CriticalPowerBuff = 22,
        CriticalPowerDebuff = 23,
        NotAction = 24,
        DavevaDrop = 25,
        MemoryPrisn = 26,
    };
    // Fix: the rate field is an amount of life; Rate: a percentage of the target's current life.
    enum class DamageRateType { Fix = 0, Rate = 1 };

    // Type is the same for every effect class because the subclasses leave it alone; it says that
    // the item is an effect, and SkillTypes says which one.
    SkillTypeJsonData() { Type = ItemType::SkillType; }

    // A public field, not a virtual call, so nothing keeps it in step with the class after
    // construction; overwriting it with another kind would make the record pass for something it
    // is not.
    SkillType SkillTypes = SkillType::None;
    float StrongMin = 0;
    float StrongMax = 0;
    float SkillFactor = 1;
    bool ForceViewDamageLog = false;
    bool OneViewLog = false;
    bool PenetrationAttack = false;
};
// The list names the direct base first and then just the fields this class declares. The subclass
// lists follow the same pattern and leave inherited fields out.
RECORD_FIELDS_DERIVED(SkillTypeJsonData, ItemJsonData, SkillTypes, StrongMin, StrongMax, SkillFactor,
                      ForceViewDamageLog, OneViewLog, PenetrationAttack)

class AttackJsonData : public SkillTypeJsonData {
public:
    // Declared here but also the target type of effects that do not derive from AttackJsonData,
    // such as DebuffJsonData and StopJsonData, so a change reaches well beyond attacks.
    enum class TargetType { Enemy = 0, Self = 1, All = 2 };

    AttackJsonData() { SkillTypes = SkillType::Attack; }

    // Zero: the power comes from the enhancement level and the item colour.
    ColorRGB AttackPower;
    int Width = 0;
    int Height = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    TargetType Target = TargetType::Enemy;
};
RECORD_FIELDS_DERIVED(AttackJsonData, SkillTypeJsonData, AttackPower, Width, Height, OffsetX, OffsetY, Target)

class BuffJsonData : public SkillTypeJsonData {
public:
    // Its numbers match DebuffType, yet the two are separate scoped types, so the compiler refuses
    // to mix a buff kind with a debuff kind.
    enum class BuffType { None = 0, Attack = 1, Defense = 2 };

    BuffJsonData() { SkillTypes = SkillType::Buff; }

    BuffType BufferType = BuffType::None;
    ColorRGB BuffColor;
    int EffectTime = 0;
};
RECORD_FIELDS_DERIVED(BuffJsonData, SkillTypeJsonData, BufferType, BuffColor, EffectTime)

class DebuffJsonData : public SkillTypeJsonData {
public:
    enum class DebuffType { None = 0, Attack = 1, Defense = 2 };

    DebuffJsonData() { SkillTypes = SkillType::Debuff; }

    DebuffType DebufferType = DebuffType::None;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;
    ColorRGB DebuffColor;
    int EffectTime = 0;
    int Width = 0;
    int Height = 0;
    int OffsetX = 0;
    int OffsetY = 0;
};
RECORD_FIELDS_DERIVED(DebuffJsonData, SkillTypeJsonData, DebufferType, Target, DebuffColor, EffectTime, Width,
                      Height, OffsetX, OffsetY)

class ColorJsonData : public SkillTypeJsonData {
public:
    ColorJsonData() { SkillTypes = SkillType::Color; }

    // The user's status colour is multiplied by this, channel by channel.
    ColorRGB RecoverColor;
};
RECORD_FIELDS_DERIVED(ColorJsonData, SkillTypeJsonData, RecoverColor)

class RecoverJsonData : public SkillTypeJsonData {
public:
    enum class RecoverType { None = 0, Abs = 1, Rate = 2 };

    RecoverJsonData() { SkillTypes = SkillType::Recover; }

    RecoverType RecovType = RecoverType::None;
    ColorRGB RecoverColor;
};
RECORD_FIELDS_DERIVED(RecoverJsonData, SkillTypeJsonData, RecovType, RecoverColor)

class AttackDrainJsonData : public AttackJsonData {
public:
    // SkillTypes is Attack when this body starts; without the assignment a draining attack could
    // not be told from a plain one by its kind.
    AttackDrainJsonData() { SkillTypes = SkillType::AttackDrain; }

    int DrainRate = 0;  // percent

    // Turns whole percent into a fraction: 25 gives 0.25 and 0 gives 0. Nothing is clamped, so 150
    // gives 1.5.
    float GetDrainRate() const { return static_cast<float>(DrainRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(AttackDrainJsonData, AttackJsonData, DrainRate)

class AttackDebuffJsonData : public AttackJsonData {
public:
    AttackDebuffJsonData() { SkillTypes = SkillType::AttackDebuff; }

    // The debuff half has its kind, power and time here but no target or area of its own; the ones
    // in the record are those inherited from the attack.
    DebuffJsonData::DebuffType DebufferType = DebuffJsonData::DebuffType::None;
    ColorRGB DebuffPower;
    int DebuffEffectTime = 0;
};
RECORD_FIELDS_DERIVED(AttackDebuffJsonData, AttackJsonData, DebufferType, DebuffPower, DebuffEffectTime)

class LlaJsonData : public SkillTypeJsonData {
public:
    LlaJsonData() { SkillTypes = SkillType::Lla; }
};
// There are no fields to add, so the base-only form of the list is used; a first field of its own
// would call for the derived form.
RECORD_FIELDS_BASE_ONLY(LlaJsonData, SkillTypeJsonData)

class BasillaJsonData : public SkillTypeJsonData {
public:
    // The enumerator is spelled BasiLla and the class Basilla, so a case-sensitive search for one
    // spelling misses the other.
    BasillaJsonData() { SkillTypes = SkillType::BasiLla; }

    int OffsetX = 0;
    int OffsetY = 0;
    int Width = 0;
    int Height = 0;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;
};
RECORD_FIELDS_DERIVED(BasillaJsonData, SkillTypeJsonData, OffsetX, OffsetY, Width, Height, Target)

class RemyraJsonData : public SkillTypeJsonData {
public:
    RemyraJsonData() { SkillTypes = SkillType::Remyra; }
};
RECORD_FIELDS_BASE_ONLY(RemyraJsonData, SkillTypeJsonData)

class QuickJsonData : public SkillTypeJsonData {
public:
    QuickJsonData() { SkillTypes = SkillType::Quick; }

    int EffectTime = 0;
    int Speed = 1;
};
RECORD_FIELDS_DERIVED(QuickJsonData, SkillTypeJsonData, EffectTime, Speed)

class StopJsonData : public SkillTypeJsonData {
public:
    StopJsonData() { SkillTypes = SkillType::Stop; }

    int EffectTime = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    int Width = 0;
    int Height = 0;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;
};
RECORD_FIELDS_DERIVED(StopJsonData, SkillTypeJsonData, EffectTime, OffsetX, OffsetY, Width, Height, Target)

class SlowJsonData : public SkillTypeJsonData {
public:
    SlowJsonData() { SkillTypes = SkillType::Slow; }

    int EffectTime = 0;
    int Speed = 1;
    int OffsetX = 0;
    int OffsetY = 0;
    int Width = 0;
    int Height = 0;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;
};
RECORD_FIELDS_DERIVED(SlowJsonData, SkillTypeJsonData, EffectTime, Speed, OffsetX, OffsetY, Width, Height,
                      Target)

class InvisibleJsonData : public SkillTypeJsonData {
public:
    InvisibleJsonData() { SkillTypes = SkillType::Invisible; }

    int EffectTime = 0;
};
RECORD_FIELDS_DERIVED(InvisibleJsonData, SkillTypeJsonData, EffectTime)

class RateAttackJsonData : public SkillTypeJsonData {
public:
    RateAttackJsonData() { SkillTypes = SkillType::RateAttack; }

    // The field bears its enumeration's own name.
    SkillTypeJsonData::DamageRateType DamageRateType = SkillTypeJsonData::DamageRateType::Fix;
    // Read together with DamageRateType: 30 is 30 points of life under Fix and 30 percent of the
    // target's current life under Rate.
    int DamageRate = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    int Width = 0;
    int Height = 0;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;

    // Divides by 100 whatever DamageRateType says, so the result has meaning just for Rate. With
    // DamageRate 30 it returns 0.3, which under Fix is not the 30 points meant; check the type
    // before calling.
    float GetDamageRate() const { return static_cast<float>(DamageRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(RateAttackJsonData, SkillTypeJsonData, DamageRateType, DamageRate, OffsetX, OffsetY,
                      Width, Height, Target)

class RateRecoverJsonData : public SkillTypeJsonData {
public:
    RateRecoverJsonData() { SkillTypes = SkillType::RateRecover; }

    int RecoverRate = 0;  // percent of the user's maximum life

    float GetRecoverRate() const { return static_cast<float>(RecoverRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(RateRecoverJsonData, SkillTypeJsonData, RecoverRate)

class AnalyzeJsonData : public SkillTypeJsonData {
public:
    AnalyzeJsonData() { SkillTypes = SkillType::Analyze; }
};
RECORD_FIELDS_BASE_ONLY(AnalyzeJsonData, SkillTypeJsonData)

class MoveJsonData : public AttackJsonData {
public:
    enum class Direction { Foward = 0, Back = 1, Left = 2, Right = 3, SideRandom = 4, FullRandom = 5 };

    MoveJsonData() { SkillTypes = SkillType::Move; }

    // The default is Back, value 1, not the zero enumerator Foward, so a zero value and an
    // untouched one differ.
    Direction MoveDirection = Direction::Back;
    int MoveValue = 1;  // cells
    bool AttackCheck = false;
};
RECORD_FIELDS_DERIVED(MoveJsonData, AttackJsonData, MoveDirection, MoveValue, AttackCheck)

class AttackPushJsonData : public AttackJsonData {
public:
    AttackPushJsonData() { SkillTypes = SkillType::AttackPush; }

    // The type must be written with its class, because inside this class the bare name
    // DamageRateType means the field.
    SkillTypeJsonData::DamageRateType DamageRateType = SkillTypeJsonData::DamageRateType::Fix;
    int RateDamage = 0;
    int MoveValue = 1;  // cells

    // Follows the same rule as RateAttackJsonData::GetDamageRate: a RateDamage of 40 becomes 0.4
    // even when the type is Fix.
    float GetRateDamage() const { return static_cast<float>(RateDamage) / 100.0f; }
};
RECORD_FIELDS_DERIVED(AttackPushJsonData, AttackJsonData, DamageRateType, RateDamage, MoveValue)

class CriticalOccuBuffJsonData : public SkillTypeJsonData {
public:
    // Has the same fields as CriticalPowerBuffJsonData; with no BuffType to consult, SkillTypes is
    // what tells the two apart. The two critical debuffs are paired in the same way.
    CriticalOccuBuffJsonData() { SkillTypes = SkillType::CriticalOccuBuff; }

    ColorRGB BuffColor;
    int EffectTime = 0;
};
RECORD_FIELDS_DERIVED(CriticalOccuBuffJsonData, SkillTypeJsonData, BuffColor, EffectTime)

class CriticalOccuDebuffJsonData : public SkillTypeJsonData {
public:
    CriticalOccuDebuffJsonData() { SkillTypes = SkillType::CriticalOccuDebuff; }

    ColorRGB DebuffColor;
    int EffectTime = 0;
    int Width = 0;
    int Height = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;
};
RECORD_FIELDS_DERIVED(CriticalOccuDebuffJsonData, SkillTypeJsonData, DebuffColor, EffectTime, Width, Height,
                      OffsetX, OffsetY, Target)

class CriticalPowerBuffJsonData : public SkillTypeJsonData {
public:
    CriticalPowerBuffJsonData() { SkillTypes = SkillType::CriticalPowerBuff; }

    ColorRGB BuffColor;
    int EffectTime = 0;
};
RECORD_FIELDS_DERIVED(CriticalPowerBuffJsonData, SkillTypeJsonData, BuffColor, EffectTime)

class CriticalPowerDebuffJsonData : public SkillTypeJsonData {
public:
    CriticalPowerDebuffJsonData() { SkillTypes = SkillType::CriticalPowerDebuff; }

    ColorRGB DebuffColor;
    int EffectTime = 0;
    int Width = 0;
    int Height = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    AttackJsonData::TargetType Target = AttackJsonData::TargetType::Enemy;
};
RECORD_FIELDS_DERIVED(CriticalPowerDebuffJsonData, SkillTypeJsonData, DebuffColor, EffectTime, Width, Height,
                      OffsetX, OffsetY, Target)

class NotActionJsonData : public SkillTypeJsonData {
public:
    NotActionJsonData() { SkillTypes = SkillType::NotAction; }
};
RECORD_FIELDS_BASE_ONLY(NotActionJsonData, SkillTypeJsonData)

// Revive item: after the holder's death it revives the player and adds UpColor.
class DavevaDropJsonData : public SkillTypeJsonData {
public:
    DavevaDropJsonData() { SkillTypes = SkillType::DavevaDrop; }

    ColorRGB UpColor;
};
RECORD_FIELDS_DERIVED(DavevaDropJsonData, SkillTypeJsonData, UpColor)

// Memory item: holding one keeps the found items when the player dies.
class MemoryPrisnJsonData : public SkillTypeJsonData {
public:
    // Needs no amount, since the effect rests on holding the item; the kind alone identifies it.
    MemoryPrisnJsonData() { SkillTypes = SkillType::MemoryPrisn; }
};
RECORD_FIELDS_BASE_ONLY(MemoryPrisnJsonData, SkillTypeJsonData)

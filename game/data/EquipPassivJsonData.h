/*
 * Defines a record type for each kind of passive, storing whole-number percentages or colours. The
 * constructors set the item Type and the PassivTypes tag, so code that holds only a base pointer
 * can tell which class to cast to. Where a getter exists it turns the stored percentage into a
 * fraction, and the stored field itself stays unscaled.
 */
#pragma once
// Passive abilities that a weapon or armour carries. Rates are percentages.
#include "game/data/ColorRGB.h"
#include "game/data/ItemJsonData.h"

class EquipPassivJsonData : public ItemJsonData {
public:
    // The explicit numbers keep each kind's value fixed when entries are added or reordered, which
    // matters to any record that holds the number.
    enum class PassivType {
        None = 0,
        AttackHitStop = 1,
        DamageDrain = 2,
        DamageHitStop = 3,
        DefeatLifeRecover = 4,
        ExpRgbUp = 5,
        FullHpAttackUp = 6,
        FullHpDefenseUp = 7,
        HalfHpAttackUp = 8,
        HalfHpDefenseStrong = 9,
        SkillCostDown = 10,
        Critical = 11,
    };

    // Runs before the body of a derived constructor, so the derived classes set only PassivTypes
    // and share this Type.
    EquipPassivJsonData() { Type = ItemType::Passiv; }

    // Also listed as a record field, so a value in the document takes the place of the one set by
    // the constructor and should agree with the record's class.
    PassivType PassivTypes = PassivType::None;
};
RECORD_FIELDS_DERIVED(EquipPassivJsonData, ItemJsonData, PassivTypes)

class AttackHitStopPassivJsonData : public EquipPassivJsonData {
public:
    AttackHitStopPassivJsonData() { PassivTypes = PassivType::AttackHitStop; }

    int StopRate = 0;
};
RECORD_FIELDS_DERIVED(AttackHitStopPassivJsonData, EquipPassivJsonData, StopRate)

class DamageDrainPassivJsonData : public EquipPassivJsonData {
public:
    DamageDrainPassivJsonData() { PassivTypes = PassivType::DamageDrain; }

    int DrainRate = 0;

    // 25 gives 0.25. Nothing limits the range, so 150 gives 1.5 and a negative rate stays
    // negative.
    float GetDrainRate() const { return static_cast<float>(DrainRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(DamageDrainPassivJsonData, EquipPassivJsonData, DrainRate)

class DamageHitStopPassivJsonData : public EquipPassivJsonData {
public:
    DamageHitStopPassivJsonData() { PassivTypes = PassivType::DamageHitStop; }

    int StopRate = 0;
};
RECORD_FIELDS_DERIVED(DamageHitStopPassivJsonData, EquipPassivJsonData, StopRate)

class DefeatLifeRecoverJsonData : public EquipPassivJsonData {
public:
    DefeatLifeRecoverJsonData() { PassivTypes = PassivType::DefeatLifeRecover; }

    int RecoverRate = 0;

    // A fraction rather than a percentage: 5 gives 0.05.
    float GetRecoverRate() const { return static_cast<float>(RecoverRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(DefeatLifeRecoverJsonData, EquipPassivJsonData, RecoverRate)

class ExpRgbUpPassivJsonData : public EquipPassivJsonData {
public:
    ExpRgbUpPassivJsonData() { PassivTypes = PassivType::ExpRgbUp; }

    int RateR = 0;
    int RateG = 0;
    int RateB = 0;

    // Uses ColorRGB as three factors, not as a colour on the 0..255 scale: rates 120, 100 and 50
    // give (1.2, 1.0, 0.5), a form that suits the channel-wise operator*.
    ColorRGB GetRate() const {
        return ColorRGB(static_cast<float>(RateR) / 100.0f, static_cast<float>(RateG) / 100.0f,
                        static_cast<float>(RateB) / 100.0f);
    }
};
RECORD_FIELDS_DERIVED(ExpRgbUpPassivJsonData, EquipPassivJsonData, RateR, RateG, RateB)

class FullHpAttackUpPassivJsonData : public EquipPassivJsonData {
public:
    FullHpAttackUpPassivJsonData() { PassivTypes = PassivType::FullHpAttackUp; }

    int AttackRate = 0;

    // 150 gives 1.5. The default of 0 gives 0, not a neutral 1, so a caller that multiplies by the
    // result gets 0 from a record that leaves the rate out.
    float GetAttackRate() const { return static_cast<float>(AttackRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(FullHpAttackUpPassivJsonData, EquipPassivJsonData, AttackRate)

class FullHpDefenseUpPassivJsonData : public EquipPassivJsonData {
public:
    FullHpDefenseUpPassivJsonData() { PassivTypes = PassivType::FullHpDefenseUp; }

    int DefenseRate = 0;

    float GetDefenseRate() const { return static_cast<float>(DefenseRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(FullHpDefenseUpPassivJsonData, EquipPassivJsonData, DefenseRate)

class HalfHpAttackUpPassivJsonData : public EquipPassivJsonData {
public:
    HalfHpAttackUpPassivJsonData() { PassivTypes = PassivType::HalfHpAttackUp; }

    int Threshold = 0;  // percent of maximum life
    int AttackRate = 0;

    // 50 gives 0.5, which can be compared with current life over maximum life as long as that
    // division is done in floating point.
    float GetThreshold() const { return static_cast<float>(Threshold) / 100.0f; }
    float GetAttackRate() const { return static_cast<float>(AttackRate) / 100.0f; }
};
RECORD_FIELDS_DERIVED(HalfHpAttackUpPassivJsonData, EquipPassivJsonData, Threshold, AttackRate)

class HalfHpDefenseStrongPassivJsonData : public EquipPassivJsonData {
public:
    HalfHpDefenseStrongPassivJsonData() { PassivTypes = PassivType::HalfHpDefenseStrong; }

    // The only value this passive stores; the record has no rate saying how strong the effect is.
    int Threshold = 0;  // percent of maximum life

    float GetThreshold() const { return static_cast<float>(Threshold) / 100.0f; }
};
RECORD_FIELDS_DERIVED(HalfHpDefenseStrongPassivJsonData, EquipPassivJsonData, Threshold)

class SkillCostDownPassivJsonData : public EquipPassivJsonData {
public:
    SkillCostDownPassivJsonData() { PassivTypes = PassivType::SkillCostDown; }

    int CostDownRateR = 0;
    int CostDownRateG = 0;
    int CostDownRateB = 0;

    // Each channel has its own fraction, so the three parts of a cost can differ: 20, 0 and 50
    // give (0.2, 0, 0.5).
    ColorRGB GetCostDownRate() const {
        return ColorRGB(static_cast<float>(CostDownRateR) / 100.0f,
                        static_cast<float>(CostDownRateG) / 100.0f,
                        static_cast<float>(CostDownRateB) / 100.0f);
    }
};
RECORD_FIELDS_DERIVED(SkillCostDownPassivJsonData, EquipPassivJsonData, CostDownRateR, CostDownRateG,
                      CostDownRateB)

class CriticalPassivJsonData : public EquipPassivJsonData {
public:
    CriticalPassivJsonData() { PassivTypes = PassivType::Critical; }

    // Unlike the rates of the sibling classes, these four are full colours that no getter here
    // rescales; all start at zero.
    ColorRGB OccuBuffColor;
    ColorRGB OccuDebuffColor;
    ColorRGB PowerBuffColor;
    ColorRGB PowerDebffColor;
};
RECORD_FIELDS_DERIVED(CriticalPassivJsonData, EquipPassivJsonData, OccuBuffColor, OccuDebuffColor,
                      PowerBuffColor, PowerDebffColor)

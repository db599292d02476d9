#pragma once
// The damage of one hit, worked out per colour channel: each attack colour is
// divided by the defender's defence against it (blue resists red, red resists
// green, green resists blue) and the three quotients are added. Channels of
// status, equipment, skill strength, buffs and debuffs enter as integers
// (truncated toward zero); the arithmetic is single-precision float in the
// order written, so seeded runs match everywhere.
class CharacterParam;
class SkillParam;
struct ColorRGB;

class DamageCalc {
public:
    enum class ColorType { R = 0, G = 1, B = 2 };
    enum class DamageAdvantage { Equal = 0, Advantage = 1, Unfavor = 2 };

    struct CriticalStatus {
        bool R = false;
        bool G = false;
        bool B = false;
    };
    struct CriticalPower {
        float R = 1.0f;
        float G = 1.0f;
        float B = 1.0f;
    };

    // The largest damage of one hit.
    static constexpr int DamageMax = 99999;

    // The attack values of the last hit after passives and critical power;
    // the attack act colours its effect with them.
    static inline float FinalAttackR = 0.0f;
    static inline float FinalAttackG = 0.0f;
    static inline float FinalAttackB = 0.0f;

    // One hit, 0..DamageMax; fills `critical` with the channels drawn critical.
    int Calc(const CharacterParam& attack, const SkillParam& skillParam, const CharacterParam& defense,
             CriticalStatus& critical);

    static float CalcElementAttack(bool player, int param, int weapon, int skill, float skillFactor, int buff,
                                   int debuff);
    float CalcElementDefense(int param, int armor, int buff, int debuff, DamageAdvantage advantage) const;
    float CalcDefense(const ColorRGB& defenseColor, const ColorRGB& armor, const ColorRGB& defenseBuff,
                      const ColorRGB& defenseDebuff, ColorType attackType) const;

    // One draw of 0..99 per call.
    bool IsCritical(float buff, float debuff) const;
    // One draw per channel, R, G, B in this order.
    CriticalStatus CalcCritical(const ColorRGB& buff, const ColorRGB& debuff) const;
    float CalcCriticalBuffPowerElement(float buff) const;
    float CalcCriticalDebuffPowerElemnt(float debuff) const;
    CriticalPower CalcCriticalPower(const ColorRGB& buff, const ColorRGB& debuff) const;

    // The life a recovery gives: the channel products of status and the item colour, summed.
    static int RecoverCalc(const ColorRGB& status, const ColorRGB& recover);

    // A float amount of damage or life as an integer in 0..DamageMax; NaN reads 0.
    static int ClampToDamage(float value);
};

/*
 * Works out the damage of one attack over the three colour channels, and the amount of a recovery.
 * Calc gathers the attacker's passives and timed modifiers, rolls a critical per channel and forms
 * three attack values. It then divides each by the defender's total defence against that colour
 * and adds up the quotients. The tuning numbers come from the master data or, without it, from
 * built-in defaults. Calc also leaves the three attack values, before defence, in the FinalAttack
 * members, which the next call overwrites.
 */
#include "game/dungeon/engine/rules/DamageCalc.h"

#include <cmath>

#include "game/data/ColorRGB.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/SystemFactor.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
#include "platform/object/Random.h"

namespace {

const SystemFactor& Factors() {
    static const SystemFactor builtIn;
    const MasterData* master = MasterData::Exists() ? MasterData::Instance() : nullptr;
    return master ? master->SystemFactor() : builtIn;
}

// Null equipment and equipment without a passive both give null. A dynamic_cast of null is null
// again, so Calc can test the type without a separate check.
const EquipPassivJsonData* PassivOf(const std::shared_ptr<EquipParam>& equip) {
    return equip ? equip->Passiv() : nullptr;
}

template <class List>
ColorRGB SumSkillColor(const List& list) {
    ColorRGB sum;
    for (const auto& entry : list) sum = sum + entry->CalcSkillColor();
    return sum;
}

// Each entry joins the running sum in turn: in float, (a + b) + c is not a + (b + c).
template <class List>
void AddSkillColors(ColorRGB& sum, const List& list) {
    for (const auto& entry : list) sum = sum + entry->CalcSkillColor();
}

// Hands the formulas a whole number per channel; an index other than 0 or 1 reads blue.
int Channel(const ColorRGB& c, int index) { return index == 0 ? c.GetR() : index == 1 ? c.GetG() : c.GetB(); }

}  // namespace

int DamageCalc::ClampToDamage(float value) {
    if (!(value > 0.0f)) return 0;  // NaN and negatives
    // Compared as float before the cast, because converting a float beyond the range of int is
    // undefined. Infinity ends here too.
    if (value >= static_cast<float>(DamageMax)) return DamageMax;
    return static_cast<int>(value);
}

// Multiplies skill, status with weapon, and buff over debuff. Skill 20 with factor 2 gives 10;
// with an attack factor of 1, status 10 and no weapon or modifiers the result is 100. A weapon
// equal to WeaponAdj doubles it, and a debuff equal to AttackDebuffAdj halves it. A skill strength
// of 0 makes the channel 0.
float DamageCalc::CalcElementAttack(bool player, int param, int weapon, int skill, float skillFactor, int buff,
                                    int debuff) {
    const SystemFactor& sf = Factors();
    const float f = skillFactor > 0.0f ? skillFactor : 1.0f;
    const float af = player ? sf.PlayerAttackFactor : sf.EnemyAttackFactor;
    const float skillTerm = static_cast<float>(skill) / f;
    const float weaponTerm = static_cast<float>(weapon) / sf.WeaponAdj + 1.0f;
    const float base = (af * static_cast<float>(param)) * weaponTerm;
    const float buffTerm = (static_cast<float>(buff) / sf.AttackBuffAdj + 1.0f) /
                           (static_cast<float>(debuff) / sf.AttackDebuffAdj + 1.0f);
    return (skillTerm * base) * buffTerm;
}

// The armour multiplies the status value, so a channel whose status is 0 defends with 0 whatever
// the armour and buffs.
float DamageCalc::CalcElementDefense(int param, int armor, int buff, int debuff, DamageAdvantage advantage) const {
    const SystemFactor& sf = Factors();
    const float weight = advantage == DamageAdvantage::Advantage ? sf.Advantage
                         : advantage == DamageAdvantage::Unfavor ? sf.Unfavor
                                                                  : sf.Equal;
    const float armorTerm = (static_cast<float>(armor) / sf.ArmorAdj + 1.0f) * static_cast<float>(param);
    const float buffTerm = (static_cast<float>(buff) / sf.DefenseBuffAdj + 1.0f) /
                           (static_cast<float>(debuff) / sf.DefenseDebuffAdj + 1.0f);
    return (armorTerm * buffTerm) * weight;
}

// All three of the defender's channels count against every attack colour; the colour only changes
// their weights. For row 1 the weights are Advantage for R, Equal for G and Unfavor for B. An
// attack type outside 0 to 2 weighs each channel as Equal.
float DamageCalc::CalcDefense(const ColorRGB& defenseColor, const ColorRGB& armor, const ColorRGB& defenseBuff,
                              const ColorRGB& defenseDebuff, ColorType attackType) const {
    using A = DamageAdvantage;
    // Rows: attack colour; columns: defender R, G, B.
    static constexpr A kTable[3][3] = {
        {A::Equal, A::Unfavor, A::Advantage},
        {A::Advantage, A::Equal, A::Unfavor},
        {A::Unfavor, A::Advantage, A::Equal},
    };
    const int row = static_cast<int>(attackType);
    const bool known = row >= 0 && row <= 2;
    float d[3];
    for (int c = 0; c < 3; ++c)
        d[c] = CalcElementDefense(Channel(defenseColor, c), Channel(armor, c), Channel(defenseBuff, c),
                                  Channel(defenseDebuff, c), known ? kTable[row][c] : A::Equal);
    return ((d[0] + d[1]) + d[2]) + Factors().DefenseAdd;
}

bool DamageCalc::IsCritical(float buff, float debuff) const {
    // Rolled before the chance is known, so each test uses up one random number even when the
    // chance is 0.
    const int r = platform::Random::Range(0, 100);
    // Buff and debuff go through Truncate separately, so their fractions never combine.
    const int chance = SystemFactor::DefaultCriticalRate + ColorRGB::Truncate(buff / SystemFactor::CriticalOccuBuffAdj) -
                       ColorRGB::Truncate(debuff / SystemFactor::CriticalOccuDebuffAdj);
    return r < (chance > 0 ? chance : 0);
}

// The rolls are made in the order R, G, B; changing it would give a seeded run different
// criticals.
DamageCalc::CriticalStatus DamageCalc::CalcCritical(const ColorRGB& buff, const ColorRGB& debuff) const {
    CriticalStatus s;
    s.R = IsCritical(buff.R, debuff.R);
    s.G = IsCritical(buff.G, debuff.G);
    s.B = IsCritical(buff.B, debuff.B);
    return s;
}

float DamageCalc::CalcCriticalBuffPowerElement(float buff) const {
    const float v = SystemFactor::DefaultCriticalPower + buff / SystemFactor::CriticalPowerBuffAdj + 1.0f;
    return v > 1.0f ? v : 1.0f;
}

// The floor of 1 keeps this value usable as a divisor and stops a negative debuff from raising the
// power.
float DamageCalc::CalcCriticalDebuffPowerElemnt(float debuff) const {
    const float v = debuff / SystemFactor::CriticalPowerDebuffAdj + 1.0f;
    return v > 1.0f ? v : 1.0f;
}

DamageCalc::CriticalPower DamageCalc::CalcCriticalPower(const ColorRGB& buff, const ColorRGB& debuff) const {
    CriticalPower p;
    p.R = CalcCriticalBuffPowerElement(buff.R) / CalcCriticalDebuffPowerElemnt(debuff.R);
    p.G = CalcCriticalBuffPowerElement(buff.G) / CalcCriticalDebuffPowerElemnt(debuff.G);
    p.B = CalcCriticalBuffPowerElement(buff.B) / CalcCriticalDebuffPowerElemnt(debuff.B);
    return p;
}

int DamageCalc::Calc(const CharacterParam& attack, const SkillParam& skillParam, const CharacterParam& defense,
                     CriticalStatus& critical) {
    // Critical modifiers of the attacker: equipment passives, then its timed modifiers.
    ColorRGB occuBuff, occuDebuff, powerBuff, powerDebuff;
    // Both pieces can carry a critical passive, and their colours add up.
    for (const auto* equip : {attack.WeaponParam.get(), attack.ArmorParam.get()}) {
        if (const auto* p = dynamic_cast<const CriticalPassivJsonData*>(equip ? equip->Passiv() : nullptr)) {
            occuBuff = occuBuff + p->OccuBuffColor;
            occuDebuff = occuDebuff + p->OccuDebuffColor;
            powerBuff = powerBuff + p->PowerBuffColor;
            powerDebuff = powerDebuff + p->PowerDebffColor;
        }
    }
    AddSkillColors(occuBuff, attack.CriticalOccuBuffParams);
    AddSkillColors(occuDebuff, attack.CriticalOccuDebuffParams);
    AddSkillColors(powerBuff, attack.CriticalPowerBuffParams);
    AddSkillColors(powerDebuff, attack.CriticalPowerDebuffParams);

    // The three random rolls of a calculation happen here, so calling Calc merely to preview
    // damage would advance the random sequence.
    critical = CalcCritical(occuBuff, occuDebuff);
    CriticalPower power = CalcCriticalPower(powerBuff, powerDebuff);
    // The power was worked out for all channels, so those without a critical are set back to a
    // neutral 1.
    if (!critical.R) power.R = 1.0f;
    if (!critical.G) power.G = 1.0f;
    if (!critical.B) power.B = 1.0f;

    const ColorRGB weapon = attack.WeaponParam ? attack.WeaponParam->Status : ColorRGB{};
    // Passives multiply: rates of 0.2 and 0.5 give 1.2 * 1.5 = 1.8. The low-life bonus includes
    // its threshold, so with 0.5 and a LifeMax of 40 it applies from Life 20 downwards.
    float g = 1.0f;
    for (const EquipPassivJsonData* passiv : {PassivOf(attack.WeaponParam), PassivOf(attack.ArmorParam)}) {
        if (const auto* full = dynamic_cast<const FullHpAttackUpPassivJsonData*>(passiv)) {
            if (attack.Life == attack.LifeMax) g *= full->GetAttackRate() + 1.0f;
        } else if (const auto* half = dynamic_cast<const HalfHpAttackUpPassivJsonData*>(passiv)) {
            if (attack.Life <= ColorRGB::Truncate(half->GetThreshold() * static_cast<float>(attack.LifeMax)))
                g *= half->GetAttackRate() + 1.0f;
        }
    }
    const ColorRGB attackBuff = SumSkillColor(attack.AttackBuffParams);
    const ColorRGB attackDebuff = SumSkillColor(attack.AttackDebuffParams);

    // Only the armour's Status enters the defence, while the passives below are read from both
    // armour and weapon.
    const ColorRGB armor = defense.ArmorParam ? defense.ArmorParam->Status : ColorRGB{};
    float h = 1.0f;
    for (const EquipPassivJsonData* passiv : {PassivOf(defense.ArmorParam), PassivOf(defense.WeaponParam)}) {
        if (const auto* full = dynamic_cast<const FullHpDefenseUpPassivJsonData*>(passiv))
            if (defense.Life == defense.LifeMax) h *= full->GetDefenseRate() + 1.0f;
    }
    const ColorRGB defenseBuff = SumSkillColor(defense.DefenseBuffParams);
    const ColorRGB defenseDebuff = SumSkillColor(defense.DefenseDebuffParams);

    // The type of the record picks the attack factor, so a PlayerParam copied into a plain
    // CharacterParam would be calculated as an enemy.
    const bool player = dynamic_cast<const PlayerParam*>(&attack) != nullptr;
    const float powers[3] = {power.R, power.G, power.B};
    float finals[3];
    for (int c = 0; c < 3; ++c) {
        const float a = CalcElementAttack(player, Channel(attack.Status(), c), Channel(weapon, c),
                                          Channel(skillParam.Rate(), c), skillParam.Factor, Channel(attackBuff, c),
                                          Channel(attackDebuff, c));
        finals[c] = (g * a) * powers[c];
    }
    FinalAttackR = finals[0];
    FinalAttackG = finals[1];
    FinalAttackB = finals[2];

    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float d = h * CalcDefense(defense.Status(), armor, defenseBuff, defenseDebuff, static_cast<ColorType>(k));
        // A defence of 0 or less drops the channel instead of dividing by it. Attacks of 100, 50
        // and 0 against defences of 10, 25 and 20 add up to 10 + 2 + 0 = 12, and AttackAdd is
        // added to that afterwards.
        if (d > 0.0f) sum = finals[k] / d + sum;
    }
    // Clamped in float first: a vanishing defence must not overflow the conversion.
    return ClampToDamage(static_cast<float>(Factors().AttackAdd) + static_cast<float>(ClampToDamage(sum)));
}

// Weighs each status channel by its recover rate: (10, 20, 30) with (0.5, 0, 0.5) gives 5 + 0 + 15
// = 20. No DamageMax limit applies here.
int DamageCalc::RecoverCalc(const ColorRGB& status, const ColorRGB& recover) {
    return ColorRGB::Truncate((status.R * recover.R + status.G * recover.G) + status.B * recover.B);
}

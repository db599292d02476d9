/*
 * Checks colour-channel damage arithmetic, one calculation per case, with the critical draws
 * scripted so that the expected integers are exact. The damage tests share one path: Hit installs
 * the draws, runs Calc on an attacker and a defender, and returns the damage and, on request, the
 * critical flags. Equip and Mod build the equipment and timed modifiers those two carry. With the
 * plain skill the expected numbers follow attack times 100, divided by 100 plus the resisting
 * defence, summed over red, green and blue. Clamping and recovery are tested directly through
 * static functions.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
#include "game/dungeon/engine/rules/DamageCalc.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Draws of 99 never make a critical, draws of 0 always do (chance 10).
constexpr int kNoCrit = 99;
constexpr int kCrit = 0;

// The two inputs land in different places: the status on the EquipParam, the passive on the record
// behind JsonData. That record is a WeaponJsonData even where a test uses the result as armour.
// Without a passive the equipment acts through its status alone.
std::shared_ptr<EquipParam> Equip(ColorRGB status, std::shared_ptr<EquipPassivJsonData> passiv = nullptr) {
    auto record = std::make_shared<WeaponJsonData>();
    record->Ref_PassivJsonData = std::move(passiv);
    auto e = std::make_shared<EquipParam>();
    e->Status = status;
    e->JsonData = record;
    return e;
}

// Rates and factor of 100 leave the attack unscaled, so a status of 100 against no defence gives
// exactly 100. The expected damages in the tests rest on these values.
SkillParam NormalAttack() {
    SkillParam s;
    s.SetRate({100.0f, 100.0f, 100.0f});
    s.Factor = 100.0f;
    return s;
}

// The draws are used in the order red, green, blue, one for each channel. A caller that passes no
// `critical` pointer gets only the damage.
int Hit(const CharacterParam& attack, const CharacterParam& defense, std::vector<int> draws,
        DamageCalc::CriticalStatus* critical = nullptr, const SkillParam& skill = NormalAttack()) {
    // The scripted generator has to stay installed while Calc runs, so it is a named local that
    // lives until the function returns.
    testsupport::ScopedRandom scoped(std::make_shared<testsupport::ScriptedRandom>(std::move(draws)));
    DamageCalc calc;
    DamageCalc::CriticalStatus c;
    const int damage = calc.Calc(attack, skill, defense, c);
    if (critical) *critical = c;
    return damage;
}

// P picks the buff or debuff type, and only the colour differs between uses. The result belongs in
// one of the parameter lists of a CharacterParam.
template <class P>
std::shared_ptr<P> Mod(ColorRGB color) {
    return enginetest::MakeTimed<P>(-1, 3,
                                    enginetest::MakeBattleItem(std::make_shared<BuffJsonData>(), color, 1.0f, -1));
}

}  // namespace

TEST(DamageCalc, ChannelsAgainstTheDefendersColours) {
    struct Case {
        const char* Name;
        bool Player;
        ColorRGB Attack, Defense;
        int Damage;
    };
    // Blue 100 against red 100 gives 100 * 100 / (100 + 100) = 50. Red against red counts only a
    // hundredth of the defence: 100 * 100 / 101 is about 99.01, which becomes 99.
    const Case cases[] = {
        {"red against nothing", true, {100, 0, 0}, {0, 0, 0}, 100},
        {"blue resists red in full", true, {100, 0, 0}, {0, 0, 100}, 50},
        {"red resists red at one percent", true, {100, 0, 0}, {100, 0, 0}, 99},
        {"green does not resist red", true, {100, 0, 0}, {0, 100, 0}, 100},
        {"red resists green", true, {0, 100, 0}, {100, 0, 0}, 50},
        {"green resists blue", true, {0, 0, 100}, {0, 100, 0}, 50},
        {"the three channels add", true, {100, 100, 100}, {0, 0, 0}, 300},
        {"enemies hit harder", false, {100, 0, 0}, {0, 0, 0}, 150},
        // Channels enter as integers: 100.9 counts as 100.
        {"fractional status is truncated", true, {100.9f, 0, 0}, {0, 0, 0.99f}, 100},
    };
    for (const Case& c : cases) {
        // The pointer has the base type, so the factor of 1.5 for enemies has to come from the
        // object's runtime type: a PlayerParam deals 100 where a plain CharacterParam with the
        // same status deals 150.
        std::shared_ptr<CharacterParam> a =
            c.Player ? std::make_shared<PlayerParam>() : std::make_shared<CharacterParam>();
        a->Status() = c.Attack;
        CharacterParam d;
        d.Status() = c.Defense;
        EXPECT_EQ(Hit(*a, d, {kNoCrit, kNoCrit, kNoCrit}), c.Damage) << c.Name;
    }
}

TEST(DamageCalc, CriticalsDrawOncePerChannelAndDoubleThatChannel) {
    PlayerParam a;
    a.Status() = {100, 100, 0};
    CharacterParam d;
    DamageCalc::CriticalStatus crit;
    // Red is doubled to 200 and green stays at 100, which makes 300. Blue is drawn critical too,
    // but twice nothing is nothing.
    EXPECT_EQ(Hit(a, d, {kCrit, kNoCrit, kCrit}, &crit), 300);
    EXPECT_TRUE(crit.R);
    EXPECT_FALSE(crit.G);
    // A channel with no attack can still be drawn critical: it adds nothing.
    EXPECT_TRUE(crit.B);
    // These are static members, so they still hold the values of the last calculation after the
    // DamageCalc inside Hit is gone. They are taken before the division by the defence: 20000 /
    // 100 gives the 200 of the red channel.
    EXPECT_FLOAT_EQ(DamageCalc::FinalAttackR, 20000.0f);
    EXPECT_FLOAT_EQ(DamageCalc::FinalAttackG, 10000.0f);
}

TEST(DamageCalc, CriticalChanceAndPowerModifiers) {
    struct Case {
        const char* Name;
        ColorRGB OccuBuff, OccuDebuff, PowerBuff, PowerDebuff;
        int Draw;
        int Damage;
    };
    // A draw is critical when it is below the chance: 10 + 5 = 15 lets a 14 through, and 10 - 10 =
    // 0 stops even a draw of 0. The base power is 200 %; a buff of 100 makes it 300 %, while a
    // debuff of 100 divides it by two, back to 100 %.
    const Case cases[] = {
        {"draw 9 is under the base chance", {}, {}, {}, {}, 9, 200},
        {"draw 10 is not", {}, {}, {}, {}, 10, 100},
        {"occurrence buff raises the chance", {5, 0, 0}, {}, {}, {}, 14, 200},
        {"a debuff of 10 rules criticals out", {}, {10, 0, 0}, {}, {}, 0, 100},
        {"power buff of 100 makes it triple", {}, {}, {100, 0, 0}, {}, 0, 300},
        {"power debuff of 100 halves the power", {}, {}, {}, {100, 0, 0}, 0, 100},
    };
    for (const Case& c : cases) {
        PlayerParam a;
        a.Status() = {100, 0, 0};
        // Each list gets an entry in every case, so the cases also show that an all-zero modifier
        // changes nothing.
        a.CriticalOccuBuffParams.push_back(Mod<BuffParam>(c.OccuBuff));
        a.CriticalOccuDebuffParams.push_back(Mod<DebuffParam>(c.OccuDebuff));
        a.CriticalPowerBuffParams.push_back(Mod<BuffParam>(c.PowerBuff));
        a.CriticalPowerDebuffParams.push_back(Mod<DebuffParam>(c.PowerDebuff));
        CharacterParam d;
        EXPECT_EQ(Hit(a, d, {c.Draw, kNoCrit, kNoCrit}), c.Damage) << c.Name;
    }
}

TEST(DamageCalc, CriticalModifiersJoinTheSumEntryByEntryInOrder) {
    // The weapon's 149.2, then 39.6, then 63.2: in float that sum reaches
    // 451.99997 % power (451), where adding the two entries first gives 452.
    auto passiv = std::make_shared<CriticalPassivJsonData>();
    // This value comes from the passive of the weapon, not from a buff list, yet it belongs to the
    // same running sum and has to enter it first.
    passiv->PowerBuffColor = {149.2f, 0, 0};
    PlayerParam a;
    a.Status() = {100, 0, 0};
    a.WeaponParam = Equip({}, passiv);
    a.CriticalPowerBuffParams.push_back(Mod<BuffParam>({39.6f, 0, 0}));
    a.CriticalPowerBuffParams.push_back(Mod<BuffParam>({63.2f, 0, 0}));
    CharacterParam d;
    // The exact sum would be 200 + 149.2 + 39.6 + 63.2 = 452. The float sum ends just below that,
    // and truncation turns the difference into a whole point of damage, so regrouping the
    // additions changes results.
    EXPECT_EQ(Hit(a, d, {kCrit, kNoCrit, kNoCrit}), 451);
}

TEST(DamageCalc, EquipmentBuffsDebuffsAndPassives) {
    auto fullAttack = std::make_shared<FullHpAttackUpPassivJsonData>();
    fullAttack->AttackRate = 50;
    auto halfAttack = std::make_shared<HalfHpAttackUpPassivJsonData>();
    halfAttack->Threshold = 50;
    halfAttack->AttackRate = 100;
    auto fullDefense = std::make_shared<FullHpDefenseUpPassivJsonData>();
    fullDefense->DefenseRate = 100;
    // 53 % in float is 0.52999997: of 100 life the threshold is 52, not 53.
    auto half53 = std::make_shared<HalfHpAttackUpPassivJsonData>();
    half53->Threshold = 53;
    half53->AttackRate = 100;
    const ColorRGB none{}, blue{0, 0, 100};
    struct Case {
        const char* Name;
        std::shared_ptr<EquipParam> Weapon, Armor, DefArmor;
        ColorRGB AttackBuff, AttackDebuff, DefenseStatus, DefenseBuff;
        int Life;
        int Damage;
    };
    // Armour of 25 adds twice the blue status on top of itself here: the defence becomes 100 + 200
    // = 300, and 10000 / 300 truncates to 33. The full-life passive with a rate of 100 doubles the
    // whole 100 + 100, so 10000 / 400 leaves 25.
    const Case cases[] = {
        {"weapon 25 doubles", Equip({25, 0, 0}), nullptr, nullptr, none, none, none, none, 10, 200},
        {"attack buff 100 doubles", nullptr, nullptr, nullptr, {100, 0, 0}, none, none, none, 10, 200},
        {"attack debuff 100 halves", nullptr, nullptr, nullptr, none, {100, 0, 0}, none, none, 10, 50},
        // Only the integer part of a modifier channel counts: 0.9 adds nothing.
        {"fractional buff is truncated", nullptr, nullptr, nullptr, {0.9f, 0, 0}, none, none, none, 10, 100},
        {"full-life attack passive", Equip({}, fullAttack), nullptr, nullptr, none, none, none, none, 10, 150},
        {"full-life attack passive off when hurt", Equip({}, fullAttack), nullptr, nullptr, none, none, none, none, 9,
         100},
        {"half-life passive at the threshold", nullptr, Equip({}, halfAttack), nullptr, none, none, none, none, 5, 200},
        {"half-life passive above the threshold", nullptr, Equip({}, halfAttack), nullptr, none, none, none, none, 6,
         100},
        {"threshold 53 % of 100 life is 52", Equip({}, half53), nullptr, nullptr, none, none, none, none, 52, 200},
        {"53 life is above it", Equip({}, half53), nullptr, nullptr, none, none, none, none, 53, 100},
        {"defender blue 100", nullptr, nullptr, nullptr, none, none, blue, none, 10, 50},
        {"armour 25 doubles the defender's blue", nullptr, nullptr, Equip({0, 0, 25}), none, none, blue, none, 10, 33},
        {"defence buff doubles the blue", nullptr, nullptr, nullptr, none, none, blue, {0, 0, 100}, 10, 33},
        // The full-life defence factor multiplies the whole defence, the added 100 included.
        {"full-life defence passive", nullptr, nullptr, Equip({}, fullDefense), none, none, blue, none, 10, 25},
    };
    for (const Case& c : cases) {
        PlayerParam a;
        a.Status() = {100, 0, 0};
        // Comparing passive pointers singles out the two cases that need 100 life, where the cut
        // from 52.999997 to 52 can be seen. The others use 10, so a life of 10 is full and 5 is
        // exactly half.
        a.LifeMax = c.Weapon && c.Weapon->Passiv() == half53.get() ? 100 : 10;
        a.Life = c.Life;
        a.WeaponParam = c.Weapon;
        a.ArmorParam = c.Armor;
        a.AttackBuffParams.push_back(Mod<BuffParam>(c.AttackBuff));
        a.AttackDebuffParams.push_back(Mod<DebuffParam>(c.AttackDebuff));
        CharacterParam d;
        // The defender is at full life in every case, which its own full-life passive needs in
        // order to act.
        d.LifeMax = d.Life = 10;
        d.Status() = c.DefenseStatus;
        d.ArmorParam = c.DefArmor;
        d.DefenseBuffParams.push_back(Mod<BuffParam>(c.DefenseBuff));
        EXPECT_EQ(Hit(a, d, {kNoCrit, kNoCrit, kNoCrit}), c.Damage) << c.Name;
    }
}

TEST(DamageCalc, DamageIsClampedBeforeItBecomesAnInteger) {
    // A defence debuff of almost -100 % in every channel leaves a vanishing defence.
    PlayerParam a;
    a.Status() = {255, 255, 255};
    a.WeaponParam = Equip({255, 255, 255});
    a.AttackBuffParams.push_back(Mod<BuffParam>({100000, 100000, 100000}));
    CharacterParam d;
    d.DefenseDebuffParams.push_back(Mod<DebuffParam>({-10000, -10000, -10000}));
    // Status, weapon, buff and a critical in all three channels push the float total past the cap.
    // The limit has to be applied while the value is still a float, because converting one that
    // does not fit an int is undefined in C++.
    EXPECT_EQ(Hit(a, d, {kCrit, kCrit, kCrit}), DamageCalc::DamageMax);

    // A colour whose defence is not positive adds nothing.
    PlayerParam weak;
    weak.Status() = {100, 0, 0};
    CharacterParam wall;
    wall.Status() = {0, 0, 100};
    wall.DefenseDebuffParams.push_back(Mod<DebuffParam>({0, 0, -200}));
    EXPECT_EQ(Hit(weak, wall, {kNoCrit, kNoCrit, kNoCrit}), 0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every ordinary comparison, so a clamp made of plain less-than tests can let it
    // through. It has to end as 0 before the conversion to int.
    EXPECT_EQ(DamageCalc::ClampToDamage(nan), 0);
    EXPECT_EQ(DamageCalc::ClampToDamage(-5.0f), 0);
    EXPECT_EQ(DamageCalc::ClampToDamage(1e30f), DamageCalc::DamageMax);
    EXPECT_EQ(DamageCalc::ClampToDamage(99.9f), 99);
}

TEST(DamageCalc, RecoveryIsTheChannelProductSum) {
    // The sum is 10 * 1.5 + 20 * 0.5 + 30 * 0.1 = 15 + 10 + 3 = 28.
    EXPECT_EQ(DamageCalc::RecoverCalc({10, 20, 30}, {1.5f, 0.5f, 0.1f}), 28);
    EXPECT_EQ(DamageCalc::RecoverCalc({0, 0, 0}, {9, 9, 9}), 0);
}

/*
 * Checks how the master data records are read from JSON: what a record holds when keys are
 * missing, how inherited and own fields share one flat object, which input is refused, and what
 * the small getters compute. Nearly all tests go through Read, which parses a text into a freshly
 * constructed record, so a field the text leaves out shows what the constructor set. The later
 * tests cover percent rates, the choice of language and the lists of the root document.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/MasterJsonDataExport.h"

namespace {

// Constructs the record first and then lets the JSON overwrite it, so "{}" yields the plain
// defaults. Malformed text and wrong value types surface as nlohmann exceptions.
template <class T>
T Read(const char* text) {
    T record;
    nlohmann::json::parse(text).get_to(record);
    return record;
}

// Type, SkillTypes and PassivTypes are set by the constructors and not by the document. Other code
// tells records apart by them, so a new record class needs its own row here.
TEST(MasterRecords, ConstructorsSetKindsAndDefaults) {
    using IT = ItemJsonData::ItemType;
    using ST = SkillTypeJsonData::SkillType;
    using PT = EquipPassivJsonData::PassivType;
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"weapon", [] {
             auto w = Read<WeaponJsonData>("{}");
             EXPECT_EQ(w.Type, IT::Weapon);
             // The kind of record and the equipment type are separate fields: a weapon read from
             // "{}" is an item of type Weapon whose EquipmentType is still None.
             EXPECT_EQ(w.EquipmentType, EquipJsonData::EquipType::None);
             EXPECT_FLOAT_EQ(w.AttackStatus.GetSumRGB(), 0);
             EXPECT_EQ(w.Ref_PassivJsonData, nullptr);
         }},
        {"armor", [] { EXPECT_EQ(Read<ArmorJsonData>("{}").Type, IT::Armor); }},
        {"coin", [] { EXPECT_EQ(Read<CoinJsonData>("{}").Type, IT::Coin); }},
        {"stone", [] { EXPECT_EQ(Read<StoneJsonData>("{}").Type, IT::Stone); }},
        {"skill", [] {
             auto s = Read<SkillJsonData>("{}");
             EXPECT_EQ(s.Type, IT::Skill);
             EXPECT_FLOAT_EQ(s.SkillCostValue, 0);
         }},
        {"colour big", [] { EXPECT_EQ(Read<ColorBigJsonData>("{}").Type, IT::ColorBig); }},
        {"colour small", [] { EXPECT_EQ(Read<ColorSmallJsonData>("{}").Type, IT::ColorSmall); }},
        {"use", [] { EXPECT_EQ(Read<UseJsonData>("{}").Type, IT::Use); }},
        {"attack", [] {
             auto a = Read<AttackJsonData>("{}");
             // All effect records share the item type SkillType; SkillTypes tells them apart.
             EXPECT_EQ(a.Type, IT::SkillType);
             EXPECT_EQ(a.SkillTypes, ST::Attack);
             // Some defaults are not zero, here 1, as with MoveValue, Speed, Scale and SelectRate
             // below. A key left out of the document therefore differs from a key given as 0.
             EXPECT_FLOAT_EQ(a.SkillFactor, 1);
             EXPECT_FALSE(a.ForceViewDamageLog || a.OneViewLog || a.PenetrationAttack);
             EXPECT_EQ(a.Target, AttackJsonData::TargetType::Enemy);
         }},
        {"move", [] {
             auto m = Read<MoveJsonData>("{}");
             EXPECT_EQ(m.Type, IT::SkillType);
             EXPECT_EQ(m.SkillTypes, ST::Move);
             EXPECT_EQ(m.MoveDirection, MoveJsonData::Direction::Back);
             EXPECT_EQ(m.MoveValue, 1);
             EXPECT_FALSE(m.AttackCheck);
         }},
        {"quick", [] {
             auto q = Read<QuickJsonData>("{}");
             EXPECT_EQ(q.SkillTypes, ST::Quick);
             EXPECT_EQ(q.Speed, 1);
         }},
        {"slow", [] {
             auto s = Read<SlowJsonData>("{}");
             EXPECT_EQ(s.SkillTypes, ST::Slow);
             EXPECT_EQ(s.Speed, 1);
         }},
        {"push", [] {
             auto p = Read<AttackPushJsonData>("{}");
             EXPECT_EQ(p.SkillTypes, ST::AttackPush);
             EXPECT_EQ(p.MoveValue, 1);
         }},
        {"basilla", [] { EXPECT_EQ(Read<BasillaJsonData>("{}").SkillTypes, ST::BasiLla); }},
        {"memory", [] { EXPECT_EQ(Read<MemoryPrisnJsonData>("{}").SkillTypes, ST::MemoryPrisn); }},
        {"revive", [] { EXPECT_EQ(Read<DavevaDropJsonData>("{}").SkillTypes, ST::DavevaDrop); }},
        {"critical passive", [] {
             auto c = Read<CriticalPassivJsonData>("{}");
             EXPECT_EQ(c.Type, IT::Passiv);
             EXPECT_EQ(c.PassivTypes, PT::Critical);
             EXPECT_FLOAT_EQ(c.PowerDebffColor.GetSumRGB(), 0);
         }},
        {"life passive", [] { EXPECT_EQ(Read<DefeatLifeRecoverJsonData>("{}").PassivTypes, PT::DefeatLifeRecover); }},
        {"enemy", [] {
             auto e = Read<EnemyJsonData>("{}");
             EXPECT_FLOAT_EQ(e.Scale, 1);
             EXPECT_TRUE(e.EnemyAI.Actions.empty());
             EXPECT_EQ(e.DropItem1.DropRate, 0);
         }},
        {"action", [] {
             auto a = Read<EnemyActionJsonData>("{}");
             // An action without a name is a BasicMove, not an action with an empty name.
             EXPECT_EQ(a.ActionName, "BasicMove");
             EXPECT_EQ(a.SelectRate, 1);
             EXPECT_EQ(a.UseCountLimit, 0);
             EXPECT_EQ(a.Ref_ItemData, nullptr);
         }},
        {"dungeon", [] {
             auto d = Read<DungeonJsonData>("{}");
             EXPECT_EQ(d.Pattern, DungeonJsonData::MapPattern::Ptn1);
             EXPECT_TRUE(d.Floors.empty());
         }},
    };
    for (const Case& c : cases) {
        // The checks are lambdas, so a failure inside one reports no row by itself; the trace adds
        // its name.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// Inherited fields such as Id and Name sit beside the weapon's own in one object, without nesting.
// Keys the record doesn't know, like NoSuchKey, are skipped without an error.
TEST(MasterRecords, ObjectsCarryBaseAndOwnFieldsFlat) {
    auto w = Read<WeaponJsonData>(
        R"({"Id":7,"Name":"W","EquipmentType":1,"StrongMin":30,"PassivName":"P","AttackStatus":{"R":5,"G":6,"B":7},
            "DefaultStrong":{"Min":1,"Max":3},"NoSuchKey":[1,2],"Ref_PassivJsonData":{"Name":"X"}})");
    EXPECT_EQ(w.Id, 7);
    EXPECT_EQ(w.Name, "W");
    // Enumerations are stored as numbers: 1 is EquipType::Weapon here, and Target 2 is All below.
    // Reordering the enumerators would change what existing documents mean.
    EXPECT_EQ(w.EquipmentType, EquipJsonData::EquipType::Weapon);
    EXPECT_EQ(w.StrongMin, 30);
    // StrongMin was given without StrongMax, which keeps its default. Reading one doesn't adjust
    // the other.
    EXPECT_EQ(w.StrongMax, 0);
    EXPECT_EQ(w.PassivName, "P");
    EXPECT_EQ(w.AttackStatus.GetB(), 7);
    EXPECT_EQ(w.DefaultStrong.Max, 3);
    EXPECT_EQ(w.Ref_PassivJsonData, nullptr);  // links are never read from the document

    // Attack-derived effects carry the attack's fields before their own.
    auto drain = Read<AttackDrainJsonData>(R"({"Width":3,"Target":2,"DrainRate":40,"SkillFactor":1.5})");
    EXPECT_EQ(drain.Width, 3);
    EXPECT_EQ(drain.Target, AttackJsonData::TargetType::All);
    EXPECT_EQ(drain.DrainRate, 40);
    EXPECT_FLOAT_EQ(drain.SkillFactor, 1.5f);
    // ordered_json keeps keys in the order they were written. The plain json type sorts them by
    // name, which would hide whether base fields come before derived ones.
    nlohmann::ordered_json written = drain;
    std::vector<std::string> keys;
    for (auto& [key, value] : written.items()) keys.push_back(key);
    // Stops here if almost nothing was written, as front and back need a list that isn't empty.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys.front(), "Id");
    EXPECT_EQ(keys.back(), "DrainRate");
}

// A value of the wrong type stops the read with an exception instead of leaving a half-meaningful
// default: text for a number, and an object where a list belongs.
TEST(MasterRecords, WrongValueTypeThrowsAtTheEdge) {
    EXPECT_THROW(Read<CoinJsonData>(R"({"CoinCount":"ten"})"), nlohmann::json::exception);
    EXPECT_THROW(Read<FloorJsonData>(R"({"Arranges":{"Id":1}})"), nlohmann::json::exception);
    // 3000000000 is a valid JSON number but lies above 2147483647, the largest 32-bit int. The
    // library's own conversion would narrow it silently, so the record's reading has to check the
    // range.
    EXPECT_THROW(Read<EnemyJsonData>(R"({"Life":3000000000})"), nlohmann::json::exception);
}

// Rates are whole percents in the document and fractions in the getters. The division must be done
// in floating point, as 25 / 100 in integers would be 0.
TEST(MasterRecords, RateGettersDivideByHundred) {
    struct Case {
        const char* name;
        float got, want;
    };
    // Nothing is clamped: -10 becomes -0.1 and 150 becomes 1.5, so code using a rate must cope
    // with values outside 0 to 1.
    const Case cases[] = {
        {"damage rate 25", Read<RateAttackJsonData>(R"({"DamageRate":25})").GetDamageRate(), 0.25f},
        {"damage rate -10", Read<RateAttackJsonData>(R"({"DamageRate":-10})").GetDamageRate(), -0.1f},
        {"drain", Read<AttackDrainJsonData>(R"({"DrainRate":30})").GetDrainRate(), 0.3f},
        {"push", Read<AttackPushJsonData>(R"({"RateDamage":5})").GetRateDamage(), 0.05f},
        {"recover", Read<RateRecoverJsonData>(R"({"RecoverRate":50})").GetRecoverRate(), 0.5f},
        {"half attack 50", Read<HalfHpAttackUpPassivJsonData>(R"({"AttackRate":50})").GetAttackRate(), 0.5f},
        {"half attack 150", Read<HalfHpAttackUpPassivJsonData>(R"({"AttackRate":150})").GetAttackRate(), 1.5f},
        {"half threshold", Read<HalfHpAttackUpPassivJsonData>(R"({"Threshold":30})").GetThreshold(), 0.3f},
        {"strong threshold", Read<HalfHpDefenseStrongPassivJsonData>(R"({"Threshold":80})").GetThreshold(), 0.8f},
        {"drain passive", Read<DamageDrainPassivJsonData>(R"({"DrainRate":12})").GetDrainRate(), 0.12f},
        {"life passive", Read<DefeatLifeRecoverJsonData>(R"({"RecoverRate":7})").GetRecoverRate(), 0.07f},
        {"full attack", Read<FullHpAttackUpPassivJsonData>(R"({"AttackRate":20})").GetAttackRate(), 0.2f},
        {"full defense", Read<FullHpDefenseUpPassivJsonData>(R"({"DefenseRate":15})").GetDefenseRate(), 0.15f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.name;

    // The three channels are converted separately, so 10, 0 and 25 give 0.1, 0 and 0.25.
    ColorRGB rate = Read<ExpRgbUpPassivJsonData>(R"({"RateR":10,"RateG":0,"RateB":25})").GetRate();
    EXPECT_FLOAT_EQ(rate.R, 0.1f);
    EXPECT_FLOAT_EQ(rate.G, 0.0f);
    EXPECT_FLOAT_EQ(rate.B, 0.25f);
    ColorRGB cost = Read<SkillCostDownPassivJsonData>(R"({"CostDownRateR":5,"CostDownRateB":100})").GetCostDownRate();
    EXPECT_FLOAT_EQ(cost.R, 0.05f);
    EXPECT_FLOAT_EQ(cost.B, 1.0f);
}

// These getters return exactly what the record holds for a language. A text that is missing gives
// nullopt, one that is present but empty gives "", and neither is replaced by another language.
TEST(MasterRecords, NamesPickTheLanguageWithoutFallback) {
    auto item = Read<SkillJsonData>(R"({"ViewNameClass":{"Jp":"火","En":""},"DetailClass":{"Jp":"燃える","Ru":"R"}})");
    using L = LanguageJsonData::Language;
    // 7 is no valid language and is treated as Japanese, the one case where another language's
    // text is returned.
    EXPECT_EQ(item.GetViewName(static_cast<L>(7)), "火");
    EXPECT_EQ(item.GetViewName(L::En), "");
    EXPECT_EQ(item.GetDetail(L::Ru), "R");
    EXPECT_EQ(item.GetDetail(L::Kr), std::nullopt);

    auto dungeon = Read<DungeonJsonData>(R"({"NameClass":{"Jp":"森","En":"Forest"}})");
    EXPECT_EQ(dungeon.GetName(L::En), "Forest");
    EXPECT_EQ(dungeon.GetName(L::Ru), std::nullopt);
    EXPECT_EQ(dungeon.GetName(L::Jp), "森");
}

// Lists hold pointers to records, and a null entry in the JSON becomes a default record, so code
// walking a list needn't test its elements for null.
TEST(MasterRecords, RootListsHoldTheirRecordsAndNullsBecomeDefaults) {
    auto root = Read<MasterJsonDataExport>(
        R"({"Version":5,"VersionDate":20261227123000,"Invisible":[{"EffectTime":3}],"Coins":[null],
            "Dungeons":[{"Floors":[{"FloorScript":"","Arranges":[{"Bosss":["B","B"]}]}]}]})");
    EXPECT_EQ(root.Version, 5);
    // The number has fourteen digits and needs a 64-bit field; a 32-bit int ends at ten.
    EXPECT_EQ(root.VersionDate, 20261227123000LL);
    ASSERT_EQ(root.Invisible.size(), 1u);
    EXPECT_EQ(root.Invisible[0]->EffectTime, 3);
    ASSERT_EQ(root.Coins.size(), 1u);
    // Must hold before the record is dereferenced on the next line.
    ASSERT_NE(root.Coins[0], nullptr);
    EXPECT_EQ(root.Coins[0]->Type, ItemJsonData::ItemType::Coin);
    // Repeated names are kept. Since a pick draws an index into such a list, a name given twice is
    // twice as likely.
    EXPECT_EQ(root.Dungeons[0]->Floors[0]->Arranges[0]->Bosss.size(), 2u);
    EXPECT_TRUE(root.Weapons.empty());
}

}  // namespace

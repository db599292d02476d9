/*
 * Checks how a character's timed effects are stored, combined and counted down, and how an item's
 * modifier gets its colour. Effects enter through the Add methods, which either merge or append,
 * and GetSpeed derives its value from the stored lists. UseTurn then advances the counters by one,
 * drops what has run out and applies regeneration, so the turn tests set up their state first and
 * read it after each call.
 */
#include <gtest/gtest.h>
#include "game/data/SystemFactor.h"

#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/rules/CharacterParam.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/support/KernelTest.h"

using enginetest::MakeTimed;

// Entries merge when their ids are equal and not -1. A merge keeps one entry and moves its time
// from 2 to 5; otherwise the new entry goes behind the first, whose time stays 2.
TEST(CharacterParam, AddMergesOnlyEntriesOfTheSameItemInstance) {
    struct Case {
        const char* Name;
        int FirstId, SecondId;
        size_t Entries;
        int FirstTime;  // time of the first entry afterwards
    };
    const Case cases[] = {
        {"same item refreshes", 7, 7, 1, 5},
        {"id 0 is an item identity too", 0, 0, 1, 5},
        {"different items stack", 7, 8, 2, 2},
        {"no identity always appends", -1, -1, 2, 2},
    };
    for (const Case& c : cases) {
        CharacterParam p;
        p.AddAttackBuffParam(MakeTimed<BuffParam>(c.FirstId, 2));
        auto second = MakeTimed<BuffParam>(c.SecondId, 5);
        p.AddAttackBuffParam(second);
        // Asserted, not merely expected, because the next line reads the first entry.
        ASSERT_EQ(p.AttackBuffParams.size(), c.Entries) << c.Name;
        EXPECT_EQ(p.AttackBuffParams[0]->EffectTime, c.FirstTime) << c.Name;
        // A merged record is copied into the entry that stays; the new one is not stored.
        if (c.Entries == 1) {
            EXPECT_NE(p.AttackBuffParams[0], second) << c.Name;
        }
    }
}

TEST(CharacterParam, SpeedIsClampedNetOfFastAndSlow) {
    struct Case {
        std::vector<int> Fast, Slow;
        int Speed;
    };
    // Speed is the fast sum minus the slow sum, held within -3 to 3: 2 + 2 = 4 becomes 3, four
    // slows of 1 give -4 and become -3, and 2 - 1 stays 1.
    const Case cases[] = {{{2, 2}, {}, 3}, {{}, {1, 1, 1, 1}, -3}, {{2}, {1}, 1}, {{}, {}, 0}};
    for (const Case& c : cases) {
        CharacterParam p;
        for (int s : c.Fast) {
            auto sp = std::make_shared<SpeedParam>();
            sp->Speed = s;
            p.AddFastParam(sp);
        }
        for (int s : c.Slow) {
            auto sp = std::make_shared<SpeedParam>();
            sp->Speed = s;
            p.AddSlowParam(sp);
        }
        EXPECT_EQ(p.GetSpeed(), c.Speed);
    }
}

class CharacterParamTurn : public testsupport::WorldTest {};

// Removing an entry shifts the next one into its place, so a loop that advanced regardless would
// miss it. Three expiring entries in a row would expose that.
TEST_F(CharacterParamTurn, CountdownRemovesExpiredEntriesWithoutSkippingTheNext) {
    CharacterObject* c = enginetest::MakeCharacter(1, 1);
    CharacterParam& p = *c->Param;
    // Times 1, 0, -2 and 3 in one list: the three first go on the same turn.
    for (int t : {1, 0, -2, 3}) p.AddDefenseDebuffParam(MakeTimed<DebuffParam>(-1, t));
    p.AddCriticalPowerBuffParam(MakeTimed<BuffParam>(-1, 2));
    auto fast = std::make_shared<SpeedParam>();
    fast->EffectTime = 1;
    fast->Speed = 1;
    p.AddFastParam(fast);
    p.Invisible = true;
    p.InvisibleEffectTime = 2;

    // Times 1, 0 and -2 become 0, -1 and -3 and are dropped, so zero and below both count as
    // expired. Time 3 becomes 2 and stays, and the two effects with time 2 last one more turn.
    p.UseTurn(nullptr, *c);
    ASSERT_EQ(p.DefenseDebuffParams.size(), 1u);
    EXPECT_EQ(p.DefenseDebuffParams[0]->EffectTime, 2);
    ASSERT_EQ(p.CriticalPowerBuffParams.size(), 1u);
    EXPECT_TRUE(p.FastParams.empty());
    EXPECT_TRUE(p.Invisible);

    p.UseTurn(nullptr, *c);
    EXPECT_TRUE(p.CriticalPowerBuffParams.empty());
    EXPECT_FALSE(p.Invisible);
}

// Cost and healing run on separate counters within the same UseTurn, so both are recorded over ten
// turns to show where they fall.
TEST_F(CharacterParamTurn, RegenerationCostsEveryFifthTurnAndHealsEverySecond) {
    CharacterObject* c = enginetest::MakeCharacter(1, 1);
    CharacterParam& p = *c->Param;
    p.LifeMax = 100;
    p.Life = 50;
    p.Status() = {10.0f, 1.5f, 200.0f};
    auto regene = std::make_shared<RegeneParam>();
    // Both intervals come from SystemFactor, while the expected lists are written for 5 and 2;
    // changing the constants means changing the lists.
    regene->CostTime = SystemFactor::RecoverCostTime;
    regene->RecoverTime = SystemFactor::RecoverTime;
    regene->CostColor = {1.0f, 1.0f, 1.0f};
    regene->RecoverValue = 5;
    p.RegeneParam = regene;

    std::vector<int> lifeAfter;
    std::vector<float> redAfter;
    for (int turn = 1; turn <= 10; ++turn) {
        p.UseTurn(nullptr, *c);
        lifeAfter.push_back(p.Life);
        redAfter.push_back(p.Status().R);
    }
    // Five heals of 5 on the even turns take life from 50 to 75, which stays clear of LifeMax.
    EXPECT_EQ(lifeAfter, (std::vector<int>{50, 55, 55, 60, 60, 65, 65, 70, 70, 75}));
    // Red pays 1 on turns 5 and 10, going from 10 to 9 to 8. Green starts at 1.5, so its first
    // payment would leave 0.5 and is held at 1.
    EXPECT_EQ(redAfter, (std::vector<float>{10, 10, 10, 10, 9, 9, 9, 9, 9, 8}));
    // A channel never drops below 1 through costs.
    EXPECT_FLOAT_EQ(p.Status().G, 1.0f);
    // The regeneration heal shows no number.
    EXPECT_FALSE(c->PendingHeal().HealExec);
}

TEST(ItemParam, SkillColorOfAModifier) {
    struct Case {
        const char* Name;
        std::shared_ptr<SkillTypeJsonData> Record;
        bool WithItem;
        float Factor;
        ColorRGB Expected;
    };
    auto debuff = std::make_shared<AttackDebuffJsonData>();
    debuff->DebuffPower = {30.0f, 60.0f, 90.0f};
    // The colour is divided by the factor: {20, 40, 80} / 2 gives {10, 20, 40}. An attack debuff
    // divides its DebuffPower instead, {30, 60, 90} / 3. Factor 0 skips the division, and without
    // a battle item the result is all zeros.
    const Case cases[] = {
        {"battle colour by factor", std::make_shared<BuffJsonData>(), true, 2.0f, {10.0f, 20.0f, 40.0f}},
        {"factor 0 leaves it undivided", std::make_shared<BuffJsonData>(), true, 0.0f, {20.0f, 40.0f, 80.0f}},
        {"attack debuff uses its power", debuff, true, 3.0f, {10.0f, 20.0f, 30.0f}},
        {"no item is no colour", nullptr, false, 1.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        ItemParam p;
        if (c.WithItem) p.BattleItem = enginetest::MakeBattleItem(c.Record, {20.0f, 40.0f, 80.0f}, c.Factor, 1);
        const ColorRGB got = p.CalcSkillColor();
        EXPECT_FLOAT_EQ(got.R, c.Expected.R) << c.Name;
        EXPECT_FLOAT_EQ(got.G, c.Expected.G) << c.Name;
        EXPECT_FLOAT_EQ(got.B, c.Expected.B) << c.Name;
    }
}

/*
 * Checks how an enemy chooses its next action. Small builders make action records open to
 * everything, and each test narrows the fields it cares about. One group asks a single action
 * whether life, distance, floor level and use count allow it; the other runs the selector for
 * several turns and compares the names it picks. The selector carries state from turn to turn, the
 * last choice and the use counts, so the order of calls on one object matters. Random numbers come
 * from a generator installed for a scope, which must exist before the first choice is made.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/EnemyJsonData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/enemies/EnemyAI.h"
#include "game/items/model/BattleItem.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// A skill piece whose effect is the given record.
std::shared_ptr<SkillJsonData> Skill(int id, std::shared_ptr<SkillTypeJsonData> effect) {
    auto skill = std::make_shared<SkillJsonData>();
    skill->Id = id;
    // The concrete type of this effect record decides what the action can do, such as having an
    // area or counting as a heal.
    skill->Ref_SkillJsonData = std::move(effect);
    return skill;
}

// An action open to everything: any life, any distance up to 10, any floor.
std::shared_ptr<EnemyActionJsonData> OpenAction(const std::string& name, int rate, bool continuous,
                                                std::shared_ptr<ItemJsonData> item = nullptr) {
    auto a = std::make_shared<EnemyActionJsonData>();
    a->ActionName = name;
    a->HpLimitDownRate = 0;
    a->HpLimitUpRate = 100;
    // Minus one means no limit at all, whereas 0 means the action can't be used even once.
    a->UseCountLimit = -1;
    a->SelectRate = rate;
    a->ContinuousFlg = continuous;
    a->RangeLimitDown = 0;
    a->RangeLimitUp = 10;
    a->FloorLevelLimitDown = 0;
    a->FloorLevelLimitUp = 99;
    // A null item falls back to a plain attack, so null can't be passed here to ask for a move.
    // Tests that need a move clear the reference on the finished record.
    a->Ref_ItemData = item ? std::move(item) : Skill(100, std::make_shared<AttackJsonData>());
    return a;
}

// Wraps the records as an enemy's action list. Their order is kept, and it matters: the selector
// fills its draw pool in list order, so scripted indexes depend on it.
std::shared_ptr<EnemyJsonData> Enemy(std::vector<std::shared_ptr<EnemyActionJsonData>> actions) {
    auto e = std::make_shared<EnemyJsonData>();
    e->EnemyAI.Actions = std::move(actions);
    return e;
}

// Names of the choices of `count` turns at life 100 of 100, the player two cells away.
std::vector<std::string> Choose(EnemyAI& ai, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        // Each call is one turn and changes the selector: a choice is remembered and its use
        // counted. Choosing 1 and then 4 turns is therefore the same as choosing 5 in a row.
        auto a = ai.CalcRandomSelect(100, 100, 0, 0, 2, 0);
        // A turn without a choice returns null and is listed as a dash, so gaps keep their place
        // in the sequence.
        names.push_back(a ? a->Name() : "-");
    }
    return names;
}

}  // namespace

// Builds a fresh record per case and asks the action directly, with no draw involved. The life and
// floor limits include their end values: 50 % passes a lower limit of 50, and 49 % fails it.
TEST(EnemyAction, EligibilityFollowsLifeDistanceFloorAndUseLimits) {
    struct Case {
        const char* label;
        int lifeRate;
        float range;
        int floorLevel;
        // The last two numbers are the use limit and how often the action was used before the
        // question is asked.
        int hpDown, hpUp, rangeDown, rangeUp, floorDown, floorUp, useLimit, used;
        bool withItem;
        bool expected;
    };
    // The distance to a diagonal neighbour, the square root of 2. It passes an upper range of 0,
    // so the upper limit can't be a plain comparison, yet a distance of 2 already fails an upper
    // range of 1.
    const float diag = 1.4142135f;
    const Case cases[] = {
        {"inside every limit", 60, 2.0f, 3, 50, 100, 0, 3, 0, 9, -1, 0, true, true},
        {"49 % below a 50 % floor", 49, 1.0f, 0, 50, 100, 0, 1, 0, 9, -1, 0, true, false},
        {"50 % on the floor", 50, 1.0f, 0, 50, 100, 0, 1, 0, 9, -1, 0, true, true},
        {"above the life ceiling", 80, 1.0f, 0, 0, 79, 0, 1, 0, 9, -1, 0, true, false},
        {"range limit 0 reaches a diagonal neighbour", 100, diag, 0, 0, 100, 0, 0, 0, 9, -1, 0, true, true},
        {"range limit 1 stops short of two cells", 100, 2.0f, 0, 0, 100, 0, 1, 0, 9, -1, 0, true, false},
        {"range limit 3 reaches three cells", 100, 3.0f, 0, 0, 100, 0, 3, 0, 9, -1, 0, true, true},
        {"closer than the lower range", 100, 1.0f, 0, 0, 100, 2, 5, 0, 9, -1, 0, true, false},
        {"floor level under the limit", 100, 1.0f, 1, 0, 100, 0, 1, 2, 9, -1, 0, true, false},
        {"floor level over the limit", 100, 1.0f, 10, 0, 100, 0, 1, 2, 9, -1, 0, true, false},
        {"use limit reached", 100, 1.0f, 0, 0, 100, 0, 1, 0, 9, 2, 2, true, false},
        {"use limit not yet reached", 100, 1.0f, 0, 0, 100, 0, 1, 0, 9, 2, 1, true, true},
        {"use limit 0 never", 100, 1.0f, 0, 0, 100, 0, 1, 0, 9, 0, 0, true, false},
        {"a move next to the player", 100, diag, 0, 0, 100, 0, 5, 0, 9, -1, 0, false, false},
        {"a move with room to walk", 100, 2.0f, 0, 0, 100, 0, 5, 0, 9, -1, 0, false, true},
    };
    for (const Case& c : cases) {
        auto record = OpenAction("a", 1, false);
        record->HpLimitDownRate = c.hpDown;
        record->HpLimitUpRate = c.hpUp;
        record->RangeLimitDown = c.rangeDown;
        record->RangeLimitUp = c.rangeUp;
        record->FloorLevelLimitDown = c.floorDown;
        record->FloorLevelLimitUp = c.floorUp;
        record->UseCountLimit = c.useLimit;
        // Without an item the action is a move, which needs room to walk. At distance 1.41 it is
        // refused although the range 0 to 5 would allow it; at distance 2 it is accepted.
        if (!c.withItem) record->Ref_ItemData = nullptr;
        EnemyAction action(record, 1);
        // Uses are spent beforehand to reach the limit. With a limit of 2, one use leaves the
        // action open and the second closes it.
        for (int i = 0; i < c.used; ++i) action.Use();
        EXPECT_EQ(action.IsAction(c.lifeRate, c.range, c.floorLevel), c.expected) << c.label;
    }
}

// Ties the action to its skill record: the id combines the record's id with the number given to
// the constructor, and the area is read from the effect when that effect has one.
TEST(EnemyAction, ItemIdIsUniquePerEnemyAndAreaComesFromTheSkillRecord) {
    auto attack = std::make_shared<AttackJsonData>();
    attack->Width = 3;
    attack->Height = 2;
    attack->OffsetX = 1;
    attack->OffsetY = -1;
    EnemyAction action(OpenAction("a", 1, false, Skill(42, attack)), 3);
    ASSERT_TRUE(action.ItemData);
    // The constructor's number is multiplied by 10000 and added to the skill's id, here 42 + 30000
    // = 30042. Two enemies with the same skill thus get different ids, as long as skill ids stay
    // below 10000.
    EXPECT_EQ(action.ItemData->UniqueId(), 42 + 3 * 10000);
    EXPECT_EQ(action.GetWidth(), 3);
    EXPECT_EQ(action.GetHeight(), 2);
    EXPECT_EQ(action.GetOffsetX(), 1);
    EXPECT_EQ(action.GetOffsetY(), -1);

    // A buff has no area; a move choice has no item at all.
    EnemyAction buff(OpenAction("b", 1, false, Skill(7, std::make_shared<BuffJsonData>())), 1);
    // Minus one marks an effect without an area, which keeps it apart from a real size.
    EXPECT_EQ(buff.GetWidth(), -1);
    EXPECT_EQ(buff.GetHeight(), -1);
    EXPECT_FALSE(buff.IsRecover());
    EnemyAction heal(OpenAction("h", 1, false, Skill(8, std::make_shared<RateRecoverJsonData>())), 1);
    EXPECT_TRUE(heal.IsRecover());
    auto moveRecord = OpenAction("m", 1, false);
    // The reference has to be cleared after building, because the builder replaces a missing item
    // with an attack.
    moveRecord->Ref_ItemData = nullptr;
    EXPECT_FALSE(EnemyAction(moveRecord, 1).ItemData);
}

// Pins the layout of the draw pool: an action takes as many neighbouring entries as its weight, in
// list order.
TEST(EnemyAI, WeightsFillThePoolInListOrder) {
    // Pool A, A, A, B: the drawn index picks the entry.
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{0, 3, 2, 3, 1}));
    EnemyAI ai(Enemy({OpenAction("A", 3, true), OpenAction("B", 1, true)}), 0, 1);
    // The draws 0, 3, 2, 3, 1 map to A, B, A, B, A. Both actions may repeat, so no draw is
    // rejected and five turns use five numbers.
    EXPECT_EQ(Choose(ai, 5), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
}

// Checks the weights statistically with a fixed seed, so the result is the same on each run.
TEST(EnemyAI, WeightsThreeToOneGiveAboutThreeTimesAsMany) {
    testsupport::ScopedRandom random(std::make_shared<platform::SeededRandom>(11u));
    EnemyAI ai(Enemy({OpenAction("A", 3, true), OpenAction("B", 1, true)}), 0, 1);
    std::map<std::string, int> counts;
    for (const std::string& n : Choose(ai, 4000)) ++counts[n];
    const float ratio = static_cast<float>(counts["A"]) / static_cast<float>(counts["B"]);
    // Weights 3 and 1 over 4000 turns should give about 3000 and 1000 choices. The band of a tenth
    // around 3 leaves room for chance but would catch equal weights.
    EXPECT_GT(ratio, 2.7f);
    EXPECT_LT(ratio, 3.3f);
}

// Three cases of the repeat rule: nothing else to choose, another action to fall back on, and an
// action that is allowed to repeat.
TEST(EnemyAI, AnActionWithoutRepeatIsNotChosenTwiceInARow) {
    {
        // The only action, not repeatable: every second turn finds nothing and
        // forgets the last choice, so the turn after may take it again.
        testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
        EnemyAI ai(Enemy({OpenAction("A", 1, false)}), 0, 1);
        EXPECT_EQ(Choose(ai, 4), (std::vector<std::string>{"A", "-", "A", "-"}));
        // Four turns made two choices, and the empty turns add nothing to the count.
        EXPECT_EQ(ai.GetEnemyActions()[0]->UseCount(), 2);
    }
    {
        // After A the draws that hit A again are redrawn until B comes.
        auto script = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{0, 1, 0, 2, 3});
        testsupport::ScopedRandom random(script);
        EnemyAI ai(Enemy({OpenAction("A", 3, false), OpenAction("B", 1, false)}), 0, 1);
        // The first turn takes draw 0, which is A. In the second, draws 1, 0 and 2 hit A again and
        // are thrown away, and 3 is B.
        EXPECT_EQ(Choose(ai, 2), (std::vector<std::string>{"A", "B"}));
        // One draw for the first turn and four for the second; the rejected ones show up here too.
        EXPECT_EQ(script->IntDraws.size(), 5u);
    }
    {
        // A repeatable action may follow itself.
        testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
        EnemyAI ai(Enemy({OpenAction("A", 1, true)}), 0, 1);
        EXPECT_EQ(Choose(ai, 3), (std::vector<std::string>{"A", "A", "A"}));
    }
}

// Redrawing is bounded, so a turn can end without a choice even though another action was
// eligible.
TEST(EnemyAI, AHundredDrawsOfTheExcludedActionGiveUp) {
    auto script = std::make_shared<testsupport::ScriptedRandom>();
    testsupport::ScopedRandom random(script);
    // The pool holds 99 entries of A and one of B. With index 0 coming up each time, B is never
    // reached and the limit on draws has to end the loop.
    EnemyAI ai(Enemy({OpenAction("A", 99, false), OpenAction("B", 1, false)}), 0, 1);
    ASSERT_EQ(Choose(ai, 1), std::vector<std::string>{"A"});
    // Drops the draw of the first turn, so that the size checked below belongs to the second turn
    // alone.
    script->IntDraws.clear();
    // Index 0 is always A.
    EXPECT_EQ(Choose(ai, 1), std::vector<std::string>{"-"});
    EXPECT_EQ(script->IntDraws.size(), static_cast<size_t>(EnemyAI::DrawMax));
    // Giving up also clears the remembered choice, so A is open again on the next turn.
    EXPECT_EQ(ai.PreAction(), nullptr);
}

// Two ways to stay out of the pool: a weight of 0, which adds no entries, and a range that doesn't
// fit.
TEST(EnemyAI, NothingEligibleDrawsNothing) {
    auto script = std::make_shared<testsupport::ScriptedRandom>();
    testsupport::ScopedRandom random(script);
    auto zero = OpenAction("Z", 0, true);
    auto far = OpenAction("F", 1, true);
    // The helper puts the player two cells away, so a lower range of 5 rules this action out
    // whatever its weight.
    far->RangeLimitDown = 5;
    EnemyAI ai(Enemy({zero, far}), 0, 1);
    EXPECT_EQ(Choose(ai, 1), std::vector<std::string>{"-"});
    // An empty pool must end the turn before the generator is asked, since there is no index to
    // draw from.
    EXPECT_TRUE(script->IntDraws.empty());
}

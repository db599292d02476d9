// Which effects and cut-ins the acts of a run create, and when: every kind of
// attack, self skill, dash and jump, and the stun, critical and drain entry
// points, played frame by frame on a painted floor with the shipped effect
// templates. Each appearance is recorded with the time since the act began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/ResourceSystem.h"
#include "game/data/EquipJsonData.h"
#include "game/data/EquipPassivJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/CharacterAttackAct.h"
#include "game/dungeon/engine/characters/CharacterLlaAct.h"
#include "game/dungeon/engine/characters/CharacterMoveAct.h"
#include "game/dungeon/engine/characters/CharacterSkillAct.h"
#include "game/dungeon/engine/characters/CharacterStepAct.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/effects/EffectManager.h"
#include "game/dungeon/engine/effects/SkillCutinBridge.h"
#include "game/dungeon/map/MapData.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "tests/game/dungeon/engine/EnemyTestSupport.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using Stick = InputController::StickDirection;
using Kind = CharacterAttackAct::AttackInfo::Attack;
using Motion = CharacterAttackAct::AttackType;
using Effect = CharacterSkillAct::EffectType;
constexpr float kFrame = 1.0f / 60.0f;

// One appearance: the name of the root object and the seconds since Play began.
struct Seen {
    std::string Name;
    float Time = 0.0f;
};

// Puts the whole list on one line for failure messages, so a wrong count or name shows everything
// that did appear.
std::string Describe(const std::vector<Seen>& list) {
    std::ostringstream out;
    for (const Seen& s : list) out << s.Name << "@" << s.Time << " ";
    return out.str();
}

// Declared ahead because Case holds a function taking a RunEffects, while RunEffects in turn needs
// Case as its parameter type.
class RunEffects;

// One row of the table: Begin starts the act on a ready fixture, Seconds is how long to play it,
// and Expected lists the appearances in order. The defaults at the end let ordinary rows leave out
// speed and critical.
struct Case {
    const char* Label;
    std::function<void(RunEffects&)> Begin;
    float Seconds;
    std::vector<Seen> Expected;
    // Goes into CharacterMoveAct::BiSpeed. A smaller value is faster; 0.5 is the row for fast
    // speed.
    float Speed = 1.0f;
    // Every critical draw succeeds; otherwise none does.
    bool Critical = false;
};

// Stands one enemy beside the player and offers helpers that start an act directly, without the
// turn input, so a row can pair a motion with a kind of attack freely. The using lines make engine
// and player public, since the lambdas of the table live outside the class.
class RunEffects : public enemytest::EnemyFloor, public ::testing::WithParamInterface<Case> {
public:
    using EnemyFloor::engine;
    using EnemyFloor::player;

    void SetUp() override {
        EnemyFloor::SetUp();
        CharacterMoveAct::BiSpeed = 1.0f;
        // Acts ask for their effects through these two objects, so both must exist before a test
        // starts one.
        platform::GameObject::Create("ResourceSystem")->AddComponent<ResourceSystem>();
        manager = platform::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        Paint({
            "############",
            "#..........#",
            "#..........#",
            "#..........#",
            "#..........#",
            "#..........#",
            "############",
        });
        player->Param->Life = player->Param->LifeMax = 500;
        player->Param->Status() = ColorRGB{120, 60, 30};
        PlacePlayer(3, 3);
        // The enemy is the player's right-hand neighbour. This is why the player's attacks in the
        // table aim at (4, 3) and the enemy's at (3, 3).
        enemy = Spawn(4, 3, enemytest::Record(5, 500));
        enemy->Param->Status() = ColorRGB{40, 40, 40};
        engine.CharacterManager().Add(enemy);
        // Comes last, when both characters stand on their cells and the enemy is registered.
        engine.CharacterManager().ResetMapLayer(*floor);
    }
    void TearDown() override {
        // The speed is static and the fast row sets it to 0.5; without this the value would
        // outlive the test.
        CharacterMoveAct::BiSpeed = 1.0f;
        EnemyFloor::TearDown();
    }

    // Frames of the whole scene and both characters' acts; every effect or
    // cut-in that comes into being is noted with the time since the start.
    std::vector<Seen> Play(float seconds) {
        std::vector<Seen> seen;
        // Rounded, not cut off: 0.6 s over a sixtieth may come out just under 36, and truncation
        // would then lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        // Frame 0 looks before any time passes, to catch what Begin created at once. With the end
        // included, 0.6 s gives 37 looks.
        for (int frame = 0; frame <= frames; ++frame) {
            if (frame > 0) {
                platform::Headless::Step(kFrame);
                // Stepping the world does not drive the acts, so both characters are animated by
                // hand, after the step and with the player first.
                for (CharacterObject* c :
                     {static_cast<CharacterObject*>(player), static_cast<CharacterObject*>(enemy)})
                    c->AnimationUpdate(&engine);
            }
            for (platform::GameObject* root : platform::World::Roots()) {
                if (!root->GetComponent<CustomGameEffectBridge>() && !root->GetComponent<SkillCutinBridge>())
                    continue;
                // The list outlives many of the effects in it, so it holds Refs; the address
                // behind a plain pointer could be reused by a later effect, which would then be
                // missed.
                platform::Ref<platform::GameObject> ref(root);
                if (std::find(known.begin(), known.end(), ref) != known.end()) continue;
                // Being a member, the list also keeps a second Play in the same test from
                // reporting an effect again.
                known.push_back(ref);
                seen.push_back({root->Name(), static_cast<float>(frame) * kFrame});
            }
        }
        return seen;
    }

    // Builds what an attack act needs to know for one target cell. The caller must pass a record
    // whose type fits the kind, because the casts below do not check it; Kind::Normal also takes a
    // null record.
    std::shared_ptr<CharacterAttackAct::AttackInfo> Info(Kind kind, std::shared_ptr<SkillTypeJsonData> record,
                                                         bool useItem, int x, int y) {
        auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
        info->AttackType = kind;
        info->SkillTypeData = record;
        info->UseItem = useItem;
        // Keeps the address of the floor's own chip, so the floor has to live as long as the act.
        info->TargetChips.push_back(&floor->MapData().GetMapChip(x, y));
        info->SkillParam.SetRate({100, 100, 100});
        info->SkillParam.Factor = 100;
        // These kinds carry their record a second time, in a typed field of their own. The others
        // leave those fields empty.
        switch (kind) {
            case Kind::NormalDrain:
                info->AttackDrainParam = std::static_pointer_cast<AttackDrainJsonData>(record);
                break;
            case Kind::NormalDebuff:
                info->AttackDebuffParam = std::static_pointer_cast<AttackDebuffJsonData>(record);
                break;
            case Kind::NormalPush:
                info->AttackPushParam = std::static_pointer_cast<AttackPushJsonData>(record);
                break;
            // A pure weakening carries a ready timed parameter instead of a typed record, so it is
            // made here from a battle item.
            case Kind::Debuff: {
                auto item = enginetest::MakeBattleItem(record, {50, 50, 50}, 1.0f, 7);
                info->DebuffParam = enginetest::MakeTimed<DebuffParam>(7, 3, item);
                break;
            }
            default:
                break;
        }
        return info;
    }
    // Setup comes before SetActiveAct, so the engine receives an act that already knows its place,
    // motion and target.
    void Attack(CharacterObject& by, Motion motion, std::shared_ptr<CharacterAttackAct::AttackInfo> info) {
        auto act = std::make_shared<CharacterAttackAct>();
        act->Setup(by.X, by.Y, motion, CharacterObject::CalcDirection(by.X, by.Y, enemy->X, enemy->Y), info);
        by.SetActiveAct(&engine, act);
    }
    // The skill comes wrapped in a battle item even when useItem is false; that flag decides
    // whether the act is shown as an item's, without cut-in or chant.
    void SelfSkill(CharacterObject& by, std::shared_ptr<SkillTypeJsonData> record, Effect type, bool useItem,
                   bool notAction = false) {
        CharacterSkillAct::SkillSetup s;
        s.Battle = enginetest::MakeBattleItem(std::move(record), {80, 40, 20}, 2.0f, 9);
        s.EffectType = type;
        s.UseItem = useItem;
        s.NotAction = notAction;
        auto act = std::make_shared<CharacterSkillAct>();
        act->Setup(s);
        by.SetActiveAct(&engine, act);
    }
    // Uses an attack info without target cells, so the row shows the dash itself and no hit.
    // enemyUser must agree with the character passed, since it also picks the motion.
    void Dash(CharacterObject& by, bool enemyUser) {
        auto act = std::make_shared<CharacterStepAct>();
        auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
        act->Setup(&engine, enemyUser, by.X, by.Y, Stick::Bottom, MoveJsonData::Direction::Foward, 2, false,
                   enemyUser ? Motion::Enemy : Motion::Skill, info, std::make_shared<MoveJsonData>());
        by.SetActiveAct(&engine, act);
    }

    EffectManager* manager = nullptr;
    EnemyObject* enemy = nullptr;
    // Everything Play has already reported, filled across calls.
    std::vector<platform::Ref<platform::GameObject>> known;
};

std::shared_ptr<AttackPushJsonData> Push();

// Makes equipment out of any passive: a template, so the caller can pass its concrete type and the
// record stores it as the base.
template <class P>
std::shared_ptr<EquipParam> Wearing(std::shared_ptr<P> passiv) {
    auto record = std::make_shared<WeaponJsonData>();
    record->Ref_PassivJsonData = std::move(passiv);
    auto equip = std::make_shared<EquipParam>();
    equip->JsonData = record;
    return equip;
}
std::shared_ptr<AttackDebuffJsonData> DamageDebuff();
std::shared_ptr<DebuffJsonData> Weaken();

std::shared_ptr<AttackPushJsonData> Push() {
    auto r = std::make_shared<AttackPushJsonData>();
    // One cell; behind the enemy at (4, 3) the row is open up to x 10, so no wall stands in the
    // way.
    r->MoveValue = 1;
    return r;
}

std::shared_ptr<AttackDebuffJsonData> DamageDebuff() {
    auto r = std::make_shared<AttackDebuffJsonData>();
    r->DebufferType = DebuffJsonData::DebuffType::Defense;
    r->DebuffEffectTime = 2;
    return r;
}

std::shared_ptr<DebuffJsonData> Weaken() {
    auto r = std::make_shared<DebuffJsonData>();
    r->DebufferType = DebuffJsonData::DebuffType::Attack;
    return r;
}

}  // namespace

// Times from the act's first frame: a plain hit at 0.24 s of its lunge; a
// player's skill attack waits 0.4 s behind its cut-in, chants, hits at 0.5 s
// of its cast with the skill hit 0.25 s later (a push's at once), and ends at
// 1.35 s of its cast; an enemy's attack hits at 0.15 s; a self skill chants at
// its start and glows at 0.75 s; a dash trails at 0.7 s (0.1 s for an enemy);
// a jump flares at 1 s of its flight; a floor-wide skill rings at 1 s.
std::vector<Case> Cases() {
    // The lambdas capture these pointers by value, which keeps the records alive after this
    // function returns. The table is built before any fixture exists, so all that needs a floor or
    // a character waits inside Begin.
    const auto attack = std::make_shared<AttackJsonData>();
    const auto drain = std::make_shared<AttackDrainJsonData>();
    drain->DrainRate = 50;
    return {
        {"plain attack",
         [=](RunEffects& t) {
             t.Attack(*t.player, Motion::Normal, t.Info(Kind::Normal, nullptr, false, 4, 3));
         },
         0.6f,
         {{"NormalHit", 0.24f}}},
        {"skill attack",
         [=](RunEffects& t) {
             // The cast starts at 0.4 s, behind the cut-in; the skill shows 0.5 s into it, at 0.9
             // s, and its hit 0.25 s later, at 1.15 s.
             t.Attack(*t.player, Motion::Skill, t.Info(Kind::Normal, attack, false, 4, 3));
         },
         1.9f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.4f}, {"Skill", 0.9f}, {"SkillHit", 1.15f}}},
        {"skill attack from an item",
         [=](RunEffects& t) { t.Attack(*t.player, Motion::Skill, t.Info(Kind::Normal, attack, true, 4, 3)); },
         1.5f,
         {{"Skill", 0.5f}, {"SkillHit", 0.75f}}},
        {"skill attack at fast speed",
         [=](RunEffects& t) {
             // At fast speed the cut-in and its wait of 0.4 s fall away, so each time is 0.4 s
             // earlier than in the normal row. The chant stays, unlike in the item row.
             t.Attack(*t.player, Motion::Skill, t.Info(Kind::Normal, attack, false, 4, 3));
         },
         1.5f,
         {{"Chant", 0.0f}, {"Skill", 0.5f}, {"SkillHit", 0.75f}},
         0.5f},
        {"rate attack",
         [=](RunEffects& t) {
             t.Attack(*t.player, Motion::Skill,
                      t.Info(Kind::RateAttack, std::make_shared<RateAttackJsonData>(), false, 4, 3));
         },
         1.9f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.4f}, {"Skill", 0.9f}, {"SkillHit", 1.15f}}},
        {"push",
         [=](RunEffects& t) {
             // Both effects share one moment, but the list is compared by position, so Push has to
             // appear before SkillHit.
             t.Attack(*t.player, Motion::Skill, t.Info(Kind::NormalPush, Push(), false, 4, 3));
         },
         1.9f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.4f}, {"Push", 0.9f}, {"SkillHit", 0.9f}}},
        {"weakening",
         [=](RunEffects& t) {
             // No damage is dealt, so there is neither a Skill nor a SkillHit, just the Debuff at
             // the moment of the hit.
             t.Attack(*t.player, Motion::Skill, t.Info(Kind::Debuff, Weaken(), false, 4, 3));
         },
         1.9f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.4f}, {"Debuff", 0.9f}}},
        {"drain",
         [=](RunEffects& t) {
             // The healing waits for the end of the cast: 0.4 + 1.35 = 1.75 s. The play time of
             // 1.9 s leaves room to see it.
             t.Attack(*t.player, Motion::Skill, t.Info(Kind::NormalDrain, drain, false, 4, 3));
         },
         1.9f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.4f}, {"Skill", 0.9f}, {"SkillHit", 1.15f}, {"Heal", 1.75f}}},
        {"hit and weaken",
         [=](RunEffects& t) {
             // The weakening part follows the same rule as the drain's healing and comes at 1.75
             // s, well after the hit.
             t.Attack(*t.player, Motion::Skill, t.Info(Kind::NormalDebuff, DamageDebuff(), false, 4, 3));
         },
         1.9f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.4f}, {"Skill", 0.9f}, {"SkillHit", 1.15f}, {"Debuff", 1.75f}}},
        {"an enemy's attack",
         [=](RunEffects& t) { t.Attack(*t.enemy, Motion::Enemy, t.Info(Kind::Normal, attack, false, 3, 3)); },
         0.6f,
         {{"EnemySkill", 0.15f}, {"EnemySkillHit", 0.4f}}},
        {"heal skill",
         [=](RunEffects& t) {
             // A self skill does not wait behind its cut-in: the chant comes in the same moment,
             // and the glow is timed from the start.
             t.SelfSkill(*t.player, std::make_shared<RecoverJsonData>(), Effect::Heal, false);
         },
         1.1f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.0f}, {"Heal", 0.75f}}},
        {"heal from an item",
         [=](RunEffects& t) {
             t.SelfSkill(*t.player, std::make_shared<RecoverJsonData>(), Effect::Heal, true);
         },
         1.1f,
         {{"Heal", 0.75f}}},
        {"an enemy's buff",
         [=](RunEffects& t) { t.SelfSkill(*t.enemy, std::make_shared<BuffJsonData>(), Effect::Buff, false); },
         1.1f,
         {{"Buff", 0.75f}}},
        {"a skill without action",
         [=](RunEffects& t) {
             // The empty list is a check too: the number of appearances must match, so any effect
             // within 1.1 s fails the row.
             t.SelfSkill(*t.player, std::make_shared<NotActionJsonData>(), Effect::Buff, false, true);
         },
         1.1f,
         {}},
        {"floor reveal",
         [=](RunEffects& t) {
             // The ring comes at 1 s, later than the 0.75 s glow of a heal or buff, so this row
             // plays a little longer.
             t.SelfSkill(*t.player, std::make_shared<RemyraJsonData>(), Effect::None, false);
         },
         1.2f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.0f}, {"Field", 1.0f}}},
        {"jump skill",
         [=](RunEffects& t) { t.SelfSkill(*t.player, std::make_shared<LlaJsonData>(), Effect::None, false); },
         2.2f,
         {{"SkillCutin", 0.0f},
          {"Chant", 0.0f},
          {"Lla", 2.03f}}},  // the flight starts a frame after the skill
        {"thrown away",
         [=](RunEffects& t) { t.enemy->OverrideActiveAct(&t.engine, std::make_shared<CharacterLlaAct>()); },
         1.2f,
         {{"Lla", 1.0f}}},
        {"dash",
         [=](RunEffects& t) { t.Dash(*t.player, false); },
         1.2f,
         {{"SkillCutin", 0.0f}, {"Chant", 0.0f}, {"Move", 0.7f}}},
        {"an enemy's dash", [=](RunEffects& t) { t.Dash(*t.enemy, true); }, 0.5f, {{"Move", 0.1f}}},
        {"a critical hit taken",
         [=](RunEffects& t) { t.Attack(*t.enemy, Motion::Enemy, t.Info(Kind::Normal, attack, false, 3, 3)); },
         0.6f,
         {{"EnemySkill", 0.15f}, {"Damage", 0.15f}, {"EnemySkillHit", 0.4f}},
         1.0f,
         true},
        {"a critical hit dealt",
         [=](RunEffects& t) {
             // Damage is the critical's own effect and comes first, in the same moment as the
             // ordinary hit.
             t.Attack(*t.player, Motion::Normal, t.Info(Kind::Normal, nullptr, false, 4, 3));
         },
         0.6f,
         {{"Damage", 0.24f}, {"NormalHit", 0.24f}},
         1.0f,
         true},
        {"a drain passive",
         [=](RunEffects& t) {
             auto passiv = std::make_shared<DamageDrainPassivJsonData>();
             passiv->DrainRate = 50;
             t.player->Param->WeaponParam = Wearing(passiv);
             // Well under the maximum of 500, so there is life to win back. Unlike the drain
             // skill, the passive heals at the moment of the hit, 0.24 s, not at the end of the
             // act.
             t.player->Param->Life = 100;
             t.Attack(*t.player, Motion::Normal, t.Info(Kind::Normal, nullptr, false, 4, 3));
         },
         0.6f,
         {{"Heal", 0.24f}, {"NormalHit", 0.24f}}},
        {"the player stunned",
         [=](RunEffects& t) {
             // The stunned turn is the one the player tries to spend.
             t.player->Param->StunCount = 1;
             t.player->ClickAttack();
             // The stun effect is made inside this call, before Play starts, so it is seen at time
             // 0.
             t.player->InputUpdate(&t.engine);
         },
         0.2f,
         {{"Stun", 0.0f}}},
        {"an enemy stunned",
         [=](RunEffects& t) {
             // An enemy needs no press; its InputUpdate alone spends the stunned turn.
             t.enemy->Param->StunCount = 1;
             t.enemy->InputUpdate(&t.engine);
         },
         0.2f,
         {{"Stun", 0.0f}}},
    };
}

TEST_P(RunEffects, EachActCreatesItsEffectsAndCutInsAtTheTimesOfItsMotion) {
    const Case& c = GetParam();
    // A draw of 0 makes every critical succeed and 99 makes it fail. The script is in place before
    // Begin, since acts may draw as they start, and lasts until the test body ends.
    testsupport::ScopedRandom random(
        std::make_shared<testsupport::ScriptedRandom>(std::vector<int>(256, c.Critical ? 0 : 99)));
    // Set after SetUp, which puts it back to 1, and before Begin, so the act starts at the row's
    // speed.
    CharacterMoveAct::BiSpeed = c.Speed;
    c.Begin(*this);
    const std::vector<Seen> seen = Play(c.Seconds);
    // Stops here on a wrong count, which keeps the index into Expected below within range.
    ASSERT_EQ(seen.size(), c.Expected.size()) << Describe(seen);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].Name, c.Expected[i].Name) << Describe(seen);
        // A template arrives within two frames of its request.
        EXPECT_NEAR(seen[i].Time, c.Expected[i].Time, 2.5f * kFrame) << seen[i].Name;
    }
}

// Test names may hold letters and digits but no spaces or apostrophes, so these are dropped: "an
// enemy's dash" becomes "anenemysdash". Labels must still differ after that, because duplicate
// names are refused.
INSTANTIATE_TEST_SUITE_P(Acts, RunEffects, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.Label; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

// Borrows the floor and helpers for plain TEST_F tests. No parameter is set for these, so they
// must not call GetParam.
class RunEffectPlacement : public RunEffects {
protected:
    // Gives the first root that has both the name and an effect bridge, or null when there is
    // none, so callers assert before using it.
    CustomGameEffectBridge* Find(const std::string& name) const {
        for (platform::GameObject* root : platform::World::Roots())
            if (root->Name() == name)
                if (auto* e = root->GetComponent<CustomGameEffectBridge>()) return e;
        return nullptr;
    }
};

TEST_F(RunEffectPlacement, TheStunFitsTheEnemysModelAndTheFieldRingsLargeAboveTheUser) {
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>(std::vector<int>(64, 99)));
    auto large = enemytest::Record(5, 500);
    // Set before Spawn, so that the enemy is made from a record that already has the larger scale.
    large->Scale = 2.0f;
    // Stands away from the fixture's own enemy. Play animates the player and that enemy, not this
    // one, but its stun effect is made by the InputUpdate call alone.
    EnemyObject* big = Spawn(6, 2, large);
    big->Param->StunCount = 1;
    big->InputUpdate(&engine);
    SelfSkill(*player, std::make_shared<RemyraJsonData>(), Effect::None, false);
    // Runs past the field's appearance at 1 s while the stun from time 0 is still there to be
    // found.
    Play(1.2f);

    CustomGameEffectBridge* stun = Find("Stun");
    ASSERT_NE(stun, nullptr);
    // The effect grows less than the model does: a scale of 2.0 gives 1.3.
    EXPECT_FLOAT_EQ(stun->_transformOffset->LocalScale().x, 1.3f);
    // The half unit leaves room for the shift toward the camera. The field below is held to an
    // exact place instead.
    EXPECT_LE((stun->transform()->Position() - BasicObject::CalcPosition(6, 2)).Magnitude(), 0.5001f);

    CustomGameEffectBridge* field = Find("Field");
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->_transformOffset->LocalScale().x, 2.0f);
    // Two units above the player's tile at (3, 3).
    const platform::Vector3 above = BasicObject::CalcPosition(3, 3) + platform::Vector3{0.0f, 2.0f, 0.0f};
    EXPECT_LE((field->transform()->Position() - above).Magnitude(), 0.0001f);
}

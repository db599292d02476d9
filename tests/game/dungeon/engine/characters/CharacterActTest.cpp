/*
 * Checks how long character acts last, how far they move a character, when their hits land and
 * which cells dashes and pushes end on. The fixture provides a small walled floor and an engine;
 * Put places characters on it, and Frames or RunToNeutral advance the clock in steps of a sixtieth
 * of a second, so times in seconds can be checked as frame counts. Characters have to be
 * registered and the map layer refreshed before an act or a movement helper reads the floor, which
 * Put takes care of.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/ActUtil.h"
#include "game/dungeon/engine/characters/CharacterAttackAct.h"
#include "game/dungeon/engine/characters/CharacterDamageAct.h"
#include "game/dungeon/engine/characters/CharacterLlaAct.h"
#include "game/dungeon/engine/characters/CharacterPushAct.h"
#include "game/dungeon/engine/characters/CharacterRecoverAct.h"
#include "game/dungeon/engine/characters/CharacterSkillAct.h"
#include "game/dungeon/engine/characters/CharacterStepAct.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using Stick = InputController::StickDirection;
using Kind = CharacterAttackAct::AttackInfo::Attack;
constexpr float kFrame = 1.0f / 60.0f;

class Enemy : public CharacterObject {
public:
    Enemy() { Type = CharacterType::Enemy; }
};

// A character that counts the hits of the full damage path, in order.
class Target : public CharacterObject {
public:
    std::vector<std::string>* Log = nullptr;
    std::string Name;
    Target() { Type = CharacterType::Enemy; }
    // The base method runs first, and then exactly one point of life is taken whatever it
    // returned, so the outcome does not depend on damage formulas. The name is logged after the
    // base call, which gives the order in which targets were hit.
    int Damage(bool viewLog, CharacterObject& attacker, const SkillTypeJsonData* jsonData, const SkillParam& skill,
               GameEngine* e, StickDirection direction, bool& critical) override {
        CharacterObject::Damage(viewLog, attacker, jsonData, skill, e, direction, critical);
        if (Log) Log->push_back(Name);
        SetLife(e, Param->Life - 1, false);
        StartHitReaction(e, true, direction, Param->Life == 0, false);
        return 1;
    }
};

class Acts : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // BiSpeed is static and shared by all characters, so it is reset before and after a test;
        // otherwise a changed speed would leak into the next one.
        CharacterMoveAct::BiSpeed = 1.0f;
        platform::GameObject::Create("InputController")->AddComponent<InputController>();
        // Row 0 is the bottom row; x runs right.
        maptest::PaintedFloor painted({
            "##########",
            "#........#",
            "#........#",
            "#....#...#",
            "#........#",
            "#........#",
            "##########",
        });
        // The painted floor is a local, so the map is taken out of it and kept by the fixture.
        floor = painted.Release();
        engine.SetMapObject(floor.get());
    }
    void TearDown() override {
        CharacterMoveAct::BiSpeed = 1.0f;
        WorldTest::TearDown();
    }
    // Places a character with its own parameters, so that damage to one does not show on another.
    // A player is made known to both the engine and the character manager; other characters are
    // just added to the manager's list.
    template <class C = CharacterObject>
    C* Put(int x, int y, int life = 10) {
        auto param = std::make_shared<CharacterParam>();
        param->Life = param->LifeMax = life;
        param->Status() = ColorRGB(50.0f, 50.0f, 50.0f);
        C* c = enginetest::MakeCharacter<C>(x, y, param);
        if (auto* p = dynamic_cast<PlayerObject*>(c)) {
            engine.SetPlayer(p);
            engine.CharacterManager().SetPlayer(p);
        } else {
            engine.CharacterManager().Add(c);
        }
        // Has to come after the registration, since it renews the occupied marks from the
        // characters the manager knows.
        engine.CharacterManager().ResetMapLayer(*floor);
        return c;
    }
    // Frames until the character is back on its neutral act (cap 600).
    int RunToNeutral(CharacterObject& c) {
        int frames = 0;
        // The cap equals ten seconds, so an act that never ends shows up as a wrong length and not
        // as a hang.
        while (!c.IsNewtral() && frames < 600) {
            // Time advances before the update, so the first counted frame already covers a full
            // step.
            platform::Time::Advance(kFrame);
            c.AnimationUpdate(&engine);
            ++frames;
        }
        return frames;
    }
    void Frames(CharacterObject& c, int n) {
        for (int i = 0; i < n; ++i) {
            platform::Time::Advance(kFrame);
            c.AnimationUpdate(&engine);
        }
    }
    std::shared_ptr<CharacterAttackAct::AttackInfo> InfoOn(std::vector<std::pair<int, int>> cells, Kind kind) {
        auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
        // The chips are pointers into the fixture's floor and stay valid only as long as that
        // floor does.
        for (auto [x, y] : cells) info->TargetChips.push_back(&floor->MapData().GetMapChip(x, y));
        info->AttackType = kind;
        return info;
    }

    // Declared before the engine and therefore destroyed after it, so the engine never outlives
    // the map it points to.
    std::unique_ptr<MapObject> floor;
    GameEngine engine;
};

}  // namespace

// The length of every act at 60 frames a second, counted from its first frame
// to the frame on which its character is back on the neutral act.
TEST_F(Acts, LengthsAtAFixedFrameTime) {
    // Make is a function because some acts need the cell of their user, who exists only once the
    // loop has placed it.
    struct Case {
        const char* Name;
        std::function<std::shared_ptr<CharacterAct>(CharacterObject&)> Make;
        bool PlayerUser;
        float Seconds;
    };
    const Case cases[] = {
        {"hit reaction", [](CharacterObject& c) {
             auto a = std::make_shared<CharacterDamageAct>();
             a->Setup(c.X, c.Y, true, Stick::Left, false, false);
             return a;
         }, false, 0.45f},
        {"player's death", [](CharacterObject& c) {
             auto a = std::make_shared<CharacterDamageAct>();
             a->Setup(c.X, c.Y, false, Stick::Left, true, false);
             return a;
         }, true, 1.4f},
        {"recovery wait", [](CharacterObject&) { return std::make_shared<CharacterRecoverAct>(); }, false, 1.0f},
        {"enemy jump", [](CharacterObject&) {
             auto a = std::make_shared<CharacterLlaAct>();
             a->Setup(true);
             return a;
         }, false, 2.1f},
        {"jump", [](CharacterObject&) { return std::make_shared<CharacterLlaAct>(); }, true, 4.0f},
        {"plain attack", [](CharacterObject& c) {
             auto a = std::make_shared<CharacterAttackAct>();
             a->Setup(c.X, c.Y, CharacterAttackAct::AttackType::Normal, Stick::Right, nullptr);
             return a;
         }, true, 0.469f},
        {"enemy attack", [](CharacterObject& c) {
             auto a = std::make_shared<CharacterAttackAct>();
             a->Setup(c.X, c.Y, CharacterAttackAct::AttackType::Enemy, Stick::Right, nullptr);
             return a;
         }, false, 0.35f},
        {"skill attack with the cut-in", [](CharacterObject& c) {
             auto a = std::make_shared<CharacterAttackAct>();
             a->Setup(c.X, c.Y, CharacterAttackAct::AttackType::Skill, Stick::Right, nullptr);
             return a;
         }, true, 1.75f},
        {"skill attack from an item", [](CharacterObject& c) {
             auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
             // Using an item shortens the skill attack by 0.4 s, from 1.75 to 1.35.
             info->UseItem = true;
             auto a = std::make_shared<CharacterAttackAct>();
             a->Setup(c.X, c.Y, CharacterAttackAct::AttackType::Skill, Stick::Right, info);
             return a;
         }, true, 1.35f},
        {"self skill", [](CharacterObject&) { return std::make_shared<CharacterSkillAct>(); }, true, 1.0f},
    };
    int x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The casts give both branches one type; PlayerObject and Enemy pointers do not convert to
        // each other.
        CharacterObject* user = c.PlayerUser ? static_cast<CharacterObject*>(Put<PlayerObject>(x, 3))
                                             : static_cast<CharacterObject*>(Put<Enemy>(x, 3));
        user->SetActiveAct(&engine, c.Make(*user));
        const int frames = RunToNeutral(*user);
        // The tolerance of one and a half frames absorbs rounding to whole frames: 0.469 s is
        // 28.14 frames, so 27, 28 or 29 pass.
        EXPECT_NEAR(frames * kFrame, c.Seconds, 1.5f * kFrame);
        // Every act ends where it began, back on its cell (a jump may land anywhere).
        if (std::string(c.Name).find("jump") == std::string::npos) {
            EXPECT_EQ(user->X, x);
        }
        // Alternates between columns 2 and 6, on either side of the wall at (5, 3).
        x = x == 2 ? 6 : 2;
        // The engine lets go of the player before the object is destroyed, so it is not left with
        // a pointer to a dead character. The step and the clearing then leave the floor to the
        // next case.
        engine.SetPlayer(nullptr);
        platform::Object::Destroy(user->gameObject());
        platform::Headless::Step();
        engine.CharacterManager().Clear();
    }
}

TEST_F(Acts, MoveLastsItsTimeInEitherSpeedAndTheSwitchReachesAStepUnderWay) {
    CharacterObject* c = Put<Enemy>(2, 2);
    ASSERT_TRUE(c->SetRight(&engine, true));
    // The move takes 12 frames at speed 1 and 6 at 0.5, so a smaller BiSpeed means a shorter step.
    EXPECT_NEAR(RunToNeutral(*c) * kFrame, 0.2f, 1.5f * kFrame);
    EXPECT_EQ(c->X, 3);
    CharacterMoveAct::BiSpeed = 0.5f;
    ASSERT_TRUE(c->SetRight(&engine, true));
    EXPECT_NEAR(RunToNeutral(*c) * kFrame, 0.1f, 1.5f * kFrame);
    CharacterMoveAct::BiSpeed = 1.0f;
    ASSERT_TRUE(c->SetRight(&engine, true));
    // Three frames are 0.05 s, a quarter of the slow step but half of the fast one. Changing the
    // speed now shows that a running step reads it again and not only at its start.
    Frames(*c, 3);
    CharacterMoveAct::BiSpeed = 0.5f;
    // Six frames of 0.1 s in all: three more finish it.
    EXPECT_EQ(RunToNeutral(*c), 3);
}

TEST_F(Acts, CurvesReachTheirFarPointsOnTime) {
    // The hit reaction leans 0.6 of a cell (0.2 for the player) away from the blow at 0.2 s.
    CharacterObject* enemy = Put<Enemy>(2, 2);
    auto hit = std::make_shared<CharacterDamageAct>();
    hit->Setup(2, 2, true, Stick::Right, false, false);
    enemy->SetActiveAct(&engine, hit);
    // Twelve frames are 0.2 s. From cell 2 the far point is 2 + 0.6 = 2.6.
    Frames(*enemy, 12);
    EXPECT_NEAR(enemy->transform()->Position().x, 2.6f, 1e-3f);
    PlayerObject* player = Put<PlayerObject>(6, 2);
    auto lean = std::make_shared<CharacterDamageAct>();
    lean->Setup(6, 2, false, Stick::Top, false, false);
    player->SetActiveAct(&engine, lean);
    Frames(*player, 12);
    // The map's y is the world's z, so a lean toward the top shows up there: 2 + 0.2 = 2.2.
    EXPECT_NEAR(player->transform()->Position().z, 2.2f, 1e-3f);
    // The plain attack holds still for 0.085 s, then lunges a fifth of a cell by 0.17 s.
    auto attack = std::make_shared<CharacterAttackAct>();
    attack->Setup(6, 2, CharacterAttackAct::AttackType::Normal, Stick::Left, nullptr);
    // The lean has to finish first, so that the attack is measured from rest on cell (6, 2).
    RunToNeutral(*player);
    player->SetActiveAct(&engine, attack);
    // Five frames are 0.083 s, just short of the 0.085 s at which the lunge begins. Six more make
    // 0.183 s, past the far point at 6 - 0.2 = 5.8.
    Frames(*player, 5);
    EXPECT_NEAR(player->transform()->Position().x, 6.0f, 1e-3f);
    Frames(*player, 6);
    EXPECT_NEAR(player->transform()->Position().x, 5.8f, 2e-3f);
    // The enemy's lunge goes nine tenths of a cell by 0.15 s.
    auto lunge = std::make_shared<CharacterAttackAct>();
    RunToNeutral(*enemy);
    lunge->Setup(2, 2, CharacterAttackAct::AttackType::Enemy, Stick::Top, nullptr);
    enemy->SetActiveAct(&engine, lunge);
    // Nine frames are 0.15 s, and 2 + 0.9 = 2.9.
    Frames(*enemy, 9);
    EXPECT_NEAR(enemy->transform()->Position().z, 2.9f, 2e-3f);
}

TEST_F(Acts, TheHitComesAtItsTimeAndTargetsAreHitFarthestFirst) {
    std::vector<std::string> log;
    PlayerObject* player = Put<PlayerObject>(2, 2);
    Target* near = Put<Target>(3, 2);
    Target* far = Put<Target>(4, 2);
    near->Name = "near";
    far->Name = "far";
    near->Log = far->Log = &log;
    auto attack = std::make_shared<CharacterAttackAct>();
    // The near cell is listed first on purpose: the order far, near in the log must then come from
    // the act and not from the list.
    attack->Setup(2, 2, CharacterAttackAct::AttackType::Normal, Stick::Right, InfoOn({{3, 2}, {4, 2}}, Kind::Normal));
    player->SetActiveAct(&engine, attack);
    // After 14 frames (0.233 s) nothing has been hit; the fifteenth, at 0.25 s, brings both hits
    // in the same frame.
    Frames(*player, 14);
    EXPECT_TRUE(log.empty());
    Frames(*player, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"far", "near"}));
    // The hit happens once.
    RunToNeutral(*player);
    EXPECT_EQ(log.size(), 2u);
}

// One attack is played per kind, and the check looks for the trace that only the matching entry
// point leaves on the target. Fill sets just the parameter which that kind reads.
TEST_F(Acts, TheAttackKindChoosesTheTargetsEntryPoint) {
    auto stop = std::make_shared<StopJsonData>();
    stop->EffectTime = 3;
    auto slow = std::make_shared<SlowJsonData>();
    slow->Speed = 1;
    slow->EffectTime = 2;
    auto rate = std::make_shared<RateAttackJsonData>();
    rate->DamageRate = 4;
    auto push = std::make_shared<AttackPushJsonData>();
    push->RateDamage = 2;
    push->MoveValue = 2;
    auto debuffRecord = std::make_shared<DebuffJsonData>();
    debuffRecord->DebufferType = DebuffJsonData::DebuffType::Defense;
    auto debuffItem = enginetest::MakeBattleItem(debuffRecord, {}, 1.0f, 7);
    struct Case {
        Kind AttackKind;
        std::function<void(CharacterAttackAct::AttackInfo&)> Fill;
        std::function<void(CharacterObject&)> Check;
    };
    // Targets start with 10 life, so a rate of 4 leaves 6 and a push damage of 2 leaves 8. The
    // push of 2 cells from x 3 aims at x 5. The slow effect is stored with 3 where the record says
    // 2, while the stun keeps its 3 unchanged.
    const Case cases[] = {
        {Kind::Stop, [&](auto& i) { i.StopParam = stop; }, [](CharacterObject& t) { EXPECT_EQ(t.Param->StunCount, 3); }},
        {Kind::Slow, [&](auto& i) { i.SlowParam = slow; },
         [](CharacterObject& t) { ASSERT_EQ(t.Param->SlowParams.size(), 1u); EXPECT_EQ(t.Param->SlowParams[0]->EffectTime, 3); }},
        {Kind::RateAttack, [&](auto& i) { i.RateAttackParam = rate; }, [](CharacterObject& t) { EXPECT_EQ(t.Param->Life, 6); }},
        {Kind::Debuff, [&](auto& i) { i.DebuffParam = enginetest::MakeTimed<DebuffParam>(7, 2, debuffItem); },
         [](CharacterObject& t) { EXPECT_EQ(t.Param->DefenseDebuffParams.size(), 1u); EXPECT_TRUE(t.IsDamage()); }},
        {Kind::Basilla, [](auto&) {}, [](CharacterObject& t) { EXPECT_EQ(t.ActiveAct().Type, CharacterAct::ActType::Skill); }},
        {Kind::NormalPush, [&](auto& i) { i.AttackPushParam = push; },
         [](CharacterObject& t) {
             EXPECT_EQ(t.Param->Life, 8);
             EXPECT_EQ(t.ActiveAct().Type, CharacterAct::ActType::Push);
             EXPECT_EQ(t.TargetX, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.AttackKind));
        PlayerObject* player = Put<PlayerObject>(2, 2);
        Enemy* target = Put<Enemy>(3, 2);
        auto info = InfoOn({{3, 2}}, c.AttackKind);
        c.Fill(*info);
        auto attack = std::make_shared<CharacterAttackAct>();
        attack->Setup(2, 2, CharacterAttackAct::AttackType::Normal, Stick::Right, info);
        player->SetActiveAct(&engine, attack);
        // Fifteen frames reach exactly the frame of the plain attack's hit, so the check sees the
        // target's reaction at its start.
        Frames(*player, 15);
        c.Check(*target);
        engine.SetPlayer(nullptr);
        platform::Object::Destroy(player->gameObject());
        engine.CharacterManager().Clear();
        platform::Headless::Step();
    }
}

TEST_F(Acts, TargetTypesChooseWhoIsMet) {
    struct Case {
        AttackJsonData::TargetType Type;
        // HitsEnemy stands for the attacker itself and HitsOtherEnemy for the one beside it, as
        // the expectations below show.
        bool HitsEnemy, HitsOtherEnemy;
    };
    // Target types are relative to the attacker: for an enemy, Enemy meets neither of the two
    // enemies, while All meets both and includes the attacker, whose own cell is in the area.
    for (const Case& c : {Case{AttackJsonData::TargetType::Enemy, false, false},
                          Case{AttackJsonData::TargetType::All, true, true}}) {
        // An enemy attacking with its area over another enemy and itself.
        Enemy* attacker = Put<Enemy>(2, 2);
        Enemy* other = Put<Enemy>(3, 2);
        auto stop = std::make_shared<StopJsonData>();
        stop->EffectTime = 2;
        auto info = InfoOn({{3, 2}, {2, 2}}, Kind::Stop);
        info->StopParam = stop;
        info->TargetType = c.Type;
        auto attack = std::make_shared<CharacterAttackAct>();
        attack->Setup(2, 2, CharacterAttackAct::AttackType::Enemy, Stick::Right, info);
        attacker->SetActiveAct(&engine, attack);
        // Twelve frames are 0.2 s, enough for the enemy attack to have hit.
        Frames(*attacker, 12);
        EXPECT_EQ(other->Param->StunCount > 0, c.HitsOtherEnemy);
        EXPECT_EQ(attacker->Param->StunCount > 0, c.HitsEnemy);
        engine.CharacterManager().Clear();
        platform::Headless::Step();
    }
}

// Cells the floor allows for a dash or a push: walls, wall corners and occupied cells stop it.
TEST_F(Acts, SnapVecStopsAtWallsCornersAndOccupiedCells) {
    Put<Enemy>(3, 4);  // occupies (3, 4)
    struct Case {
        const char* Name;
        int X, Y;
        Stick Facing;
        MoveJsonData::Direction Rel;
        int Value;
        int TgtX, TgtY;
        Stick Dash;
    };
    using D = MoveJsonData::Direction;
    // From (6, 2) a dash of 3 to the right ends at x 8, since x 9 is wall. The diagonal from (4,
    // 3) would enter the free cell (5, 4), but the wall at (5, 3) beside the path keeps it in
    // place.
    const Case cases[] = {
        {"3 cells toward the wall 2 away", 6, 2, Stick::Right, D::Foward, 3, 8, 2, Stick::Right},
        {"toward an occupant 2 away", 3, 1, Stick::Bottom, D::Back, 3, 3, 3, Stick::Top},
        {"back, relative to a left facing", 4, 2, Stick::Left, D::Back, 2, 6, 2, Stick::Right},
        {"left of a facing up", 4, 2, Stick::Top, D::Left, 2, 2, 2, Stick::Left},
        {"a diagonal cutting the wall's corner", 4, 3, Stick::TopRight, D::Foward, 2, 4, 3, Stick::TopRight},
        {"a facing that is no direction", 4, 2, Stick::Newtral, D::Foward, 2, 4, 2, Stick::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ActUtil::MoveSkil m;
        // SetUp returns the direction of the dash on the map, even when the character cannot move.
        // A neutral facing gives Top and no movement.
        EXPECT_EQ(m.SetUp(&engine, c.X, c.Y, c.Facing, c.Rel, c.Value), c.Dash);
        EXPECT_EQ(m.TgtX, c.TgtX);
        EXPECT_EQ(m.TgtY, c.TgtY);
    }
}

TEST_F(Acts, PushDirectionsAndMarks) {
    struct Case {
        const char* Name;
        int Px, Py, Ex, Ey, Value;
        int TgtX, TgtY;
    };
    // The direction follows the offset from pusher to target. From (2, 3) to (3, 2) both parts are
    // equal, so the push is diagonal and ends on (4, 1). From (1, 1) to (3, 2) the offset is (2,
    // 1), so the longer x part wins and two cells lead to (5, 2).
    const Case cases[] = {
        {"diagonal neighbour goes diagonally away", 2, 3, 3, 2, 1, 4, 1},
        {"two right and one up goes straight right", 1, 1, 3, 2, 2, 5, 2},
        {"no value stays", 2, 2, 3, 2, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ActUtil::MoveSkil m;
        m.SetupPushAttack(&engine, c.Px, c.Py, c.Ex, c.Ey, c.Value);
        EXPECT_EQ(m.TgtX, c.TgtX);
        EXPECT_EQ(m.TgtY, c.TgtY);
        // The setup itself moves the mark: the end cell is held at once and the old one is freed,
        // before anything has moved on screen.
        EXPECT_EQ(floor->MapLayer().GetMapChip(c.TgtX, c.TgtY).Type, MapChip::ChipType::Object);
        // Without movement the start is also the end cell and must stay marked, so it is not
        // checked for being free.
        if (c.TgtX != c.Ex || c.TgtY != c.Ey) {
            EXPECT_EQ(floor->MapLayer().GetMapChip(c.Ex, c.Ey).Type, MapChip::ChipType::None);
        }
        // Clears the marks this case left behind, since no character is registered yet and a
        // leftover mark would block the next push.
        engine.CharacterManager().ResetMapLayer(*floor);
    }
    // Into an occupied cell: nobody moves, and the cell is held again.
    Put<Enemy>(4, 2);
    ActUtil::MoveSkil blocked;
    blocked.SetupPushAttack(&engine, 2, 2, 3, 2, 1);
    EXPECT_EQ(blocked.TgtX, 3);
    // No registered character stands on (3, 2), so the mark can only come from the setup, which
    // takes the cell back after the push fails.
    EXPECT_EQ(floor->MapLayer().GetMapChip(3, 2).Type, MapChip::ChipType::Object);
}

TEST_F(Acts, RandomDashesDrawTheirDirectionOnce) {
    // Two values for two calls: a dash that drew again for its second step would use up the number
    // meant for the other one.
    auto script = std::make_shared<testsupport::ScriptedRandom>(std::vector<int>{1, 2});
    testsupport::ScopedRandom scoped(script);
    ActUtil::MoveSkil full;
    // FullRandom: draw 1 is Back, for all steps.
    full.SetUp(&engine, 4, 2, Stick::Top, MoveJsonData::Direction::FullRandom, 2);
    EXPECT_EQ(full.Direction, MoveJsonData::Direction::Back);
    // Back from a facing up is down: y goes from 2 to 1, and the second step would enter the wall
    // in row 0.
    EXPECT_EQ(full.TgtY, 1);  // stopped by the bottom wall after one cell
    ActUtil::MoveSkil side;
    // SideRandom: 2 or 3 is Left.
    side.SetUp(&engine, 4, 2, Stick::Top, MoveJsonData::Direction::SideRandom, 1);
    EXPECT_EQ(side.Direction, MoveJsonData::Direction::Left);
    // Both calls draw from the same range, 0 to 4, and exactly once.
    EXPECT_EQ(script->IntDraws, (std::vector<std::pair<int, int>>{{0, 4}, {0, 4}}));
}

TEST_F(Acts, APushKillChainsTheDeathReactionAndAStepAttackChainsItsAttack) {
    // A push that leaves the target at 0 plays the death in place.
    PlayerObject* player = Put<PlayerObject>(2, 2);
    // With 2 life the push damage of 5 is deadly. The target stays at x 3 although the push would
    // carry it 2 cells, and it shows the damage act instead of the push act.
    Enemy* weak = Put<Enemy>(3, 2, 2);
    auto push = std::make_shared<AttackPushJsonData>();
    push->RateDamage = 5;
    push->MoveValue = 2;
    weak->DamagePush(*player, *push, SkillParam{}, &engine, Stick::Right, true);
    EXPECT_EQ(weak->ActiveAct().Type, CharacterAct::ActType::Damage);
    // The death reaction has to play out before the final state and cell are checked.
    RunToNeutral(*weak);
    EXPECT_TRUE(weak->IsDead());
    EXPECT_EQ(weak->X, 3);
    // A step skill with an attack: the dash, then an attack act from the end cell.
    auto move = std::make_shared<MoveJsonData>();
    move->Width = move->Height = 1;
    auto step = std::make_shared<CharacterStepAct>();
    step->Setup(&engine, false, 2, 2, Stick::Top, MoveJsonData::Direction::Foward, 2, true,
                CharacterAttackAct::AttackType::Normal, nullptr, move);
    EXPECT_FLOAT_EQ(step->ChantTime(), 0.8f);
    player->SetActiveAct(&engine, step);
    // 67 frames are about 1.12 s, of which the chant time of 0.8 s accounts for 48. By then the
    // dash of 2 cells has gone from y 2 to 4 and the attack has taken over as the active act.
    Frames(*player, 67);
    EXPECT_EQ(player->Y, 4);
    EXPECT_EQ(player->ActiveAct().Type, CharacterAct::ActType::Attack);
}

/*
 * Checks how an enemy decides where to walk on a small painted floor. The sight test and the mover
 * are exercised apart: one part asks whether the player can be seen, the other hands the answer to
 * Execute and looks at the direction and mode that come back. The mover remembers earlier turns,
 * such as the last known player cell and a turn counter, so it must be initialised with the floor
 * first and its calls form a sequence. Random draws are scripted to make roaming repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dungeon/engine/enemies/EnemyMoveSystem.h"
#include "tests/game/dungeon/engine/EnemyTestSupport.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using Stick = InputController::StickDirection;
using Mode = EnemyMoveSystem::MoveMode;

// A room with a pillar at (4, 3), a corridor at y 5 from x 8 to 10, and a
// closed room 2 that nothing reaches.
const std::vector<std::string> kFloor = {
    "###############",
    "#.......+++####",
    "#.......#######",
    "#...#...###22##",
    "#.......###22##",
    "#.......#######",
    "###############",
};

// Paints the floor above before each test. Its text runs from the highest y down: the corridor in
// the second line is at y 5, and the last line is y 0.
class EnemyMove : public enemytest::EnemyFloor {
protected:
    void SetUp() override {
        EnemyFloor::SetUp();
        Paint(kFloor);
    }
};

// Answers the street-search chance with `chance` and every other draw with its lower bound.
class ChanceRandom final : public platform::RandomGenerator {
public:
    explicit ChanceRandom(int chance) : _chance(chance) {}
    int Range(int minInclusive, int maxExclusive) override {
        // The chance draw is recognised by its bounds, 0 to 100, so any other draw over that same
        // span would get the fixed answer as well.
        return minInclusive == 0 && maxExclusive == 100 ? _chance : minInclusive;
    }
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    int _chance;
};

}  // namespace

// Sight needs distance, a free line and a visible player together. Inside a room the record's
// range of 5 counts; from the corridor three cells are seen and four are not.
TEST_F(EnemyMove, HomingSeesWithinRangeAndLineOfSightOnly) {
    struct Case {
        const char* label;
        int ex, ey, px, py;
        bool invisible;
        bool expected;
    };
    const Case cases[] = {
        {"four cells in the same room", 1, 1, 5, 1, false, true},
        {"six cells: beyond the range of 5", 1, 1, 7, 1, false, false},
        {"a pillar between them", 2, 3, 6, 3, false, false},
        {"off the line of the pillar", 2, 1, 6, 2, false, true},
        {"diagonal through the pillar", 2, 1, 5, 4, false, false},
        {"in the corridor: three cells", 10, 5, 7, 5, false, true},
        {"in the corridor: four cells is too far", 10, 5, 6, 5, false, false},
        {"an invisible player next to it", 1, 1, 2, 1, true, false},
    };
    for (const Case& c : cases) {
        EnemyObject* enemy = Spawn(c.ex, c.ey, enemytest::Record(5));
        PlacePlayer(c.px, c.py);
        // Set for each case, since the same player object is reused and would otherwise keep the
        // previous value.
        player->Param->Invisible = c.invisible;
        EnemyMoveSystem system;
        system.Initialize(*floor);
        EXPECT_EQ(system.IsHomingRange(engine, *player, *enemy), c.expected) << c.label;
    }
}

// Distance is taken to the cell the player is entering. From x 1 the player at x 5 is four cells
// off and in range, but its target x 7 is six cells off.
TEST_F(EnemyMove, HomingMeasuresToThePlayersNextCell) {
    EnemyObject* enemy = Spawn(1, 1, enemytest::Record(5));
    PlacePlayer(5, 1);
    player->TargetX = 7;  // moving away, out of range
    EnemyMoveSystem system;
    system.Initialize(*floor);
    EXPECT_FALSE(system.IsHomingRange(engine, *player, *enemy));
}

// Feeds the sight result in by hand, so the change of modes is tested without depending on the
// sight rules.
TEST_F(EnemyMove, ModesFollowSightGainedKeptAndLost) {
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
    EnemyObject* enemy = Spawn(1, 1, enemytest::Record(5));
    PlacePlayer(5, 1);
    EnemyMoveSystem system;
    system.Initialize(*floor);
    struct Step {
        bool homing;
        Mode mode;
        bool walksToRememberedCell;
    };
    const Step steps[] = {
        {true, Mode::LockMove, false},  // first sight: first-lock chase
        {true, Mode::LockMove, false},  // kept: lock chase
        {false, Mode::Default, true},   // lost: walk to where the player was heading
        {false, Mode::Default, true},   // still walking there
    };
    int i = 0;
    for (const Step& s : steps) {
        // Changed just before the third call, so the remembered cell has to be the player's target
        // x 6 and not the cell x 5 it stands on.
        if (i == 2) player->TargetX = 6;  // heading right when sight is lost
        const Stick d = system.Execute(engine, *enemy, s.homing);
        EXPECT_EQ(system.Mode(), s.mode) << "step " << i;
        EXPECT_EQ(system.NotLockMove().IsPath(), s.walksToRememberedCell) << "step " << i;
        if (s.homing || s.walksToRememberedCell) {
            EXPECT_EQ(d, Stick::Right) << "step " << i;
        }
        ++i;
    }
    // The remembered cell survives the fourth call too, as the enemy is still on its way there.
    EXPECT_EQ(system.NotLockMove().TargetX(), 6);
    EXPECT_EQ(system.NotLockMove().TargetY(), 1);
}

TEST_F(EnemyMove, ChaseStaysRatherThanEnterThePlayersNextCellAndRoamsWithoutARoute) {
    testsupport::ScopedRandom random(std::make_shared<testsupport::ScriptedRandom>());
    {
        // In the corridor the player's next cell is the only way on.
        EnemyObject* enemy = Spawn(10, 5, enemytest::Record(5));
        PlacePlayer(8, 5);
        player->TargetX = 9;
        EnemyMoveSystem system;
        system.Initialize(*floor);
        // The enemy at x 10 can go on only through x 9, which the player is about to enter, so it
        // waits.
        EXPECT_EQ(system.Execute(engine, *enemy, true), Stick::Newtral);
    }
    {
        // No route into room 2: a roaming step, never standing still.
        EnemyObject* enemy = Spawn(3, 1, enemytest::Record(5));
        enemy->RightAnim();
        PlacePlayer(11, 3);
        EnemyMoveSystem system;
        system.Initialize(*floor);
        const Stick d = system.Execute(engine, *enemy, true);
        // The exact direction is left open; what counts is that a failed route search ends in a
        // real step.
        EXPECT_NE(d, Stick::Fail);
        EXPECT_NE(d, Stick::Newtral);
    }
}

// Nine turns in a room without sight bring one chance to look for a corridor. The values 49 and 50
// sit on either side of the limit: below 50 the search starts.
TEST_F(EnemyMove, RoamingHeadsForACorridorAfterNineRoomTurnsWhenTheChanceComes) {
    for (const int chance : {49, 50}) {
        testsupport::ScopedRandom random(std::make_shared<ChanceRandom>(chance));
        EnemyObject* enemy = Spawn(3, 2, enemytest::Record(2));
        PlacePlayer(13, 5);
        EnemyMoveSystem system;
        system.Initialize(*floor);  // the turn counter starts at 0 with these draws
        for (int turn = 1; turn <= 9; ++turn) {
            system.Execute(engine, *enemy, false);
            const bool searching = system.NotLockMove().IsPath();
            // No path may appear on turns 1 to 8, even with the lucky draw, so the chance can't be
            // taken early.
            EXPECT_EQ(searching, turn == 9 && chance < 50) << "turn " << turn << " chance " << chance;
        }
        if (chance < 50) {
            // The nearest street cell next to a room.
            EXPECT_EQ(system.NotLockMove().TargetX(), 8);
            EXPECT_EQ(system.NotLockMove().TargetY(), 5);
        }
        // The counter is back at 0 after the ninth turn in both runs, so a missed chance means
        // another wait.
        EXPECT_EQ(system.NotLockMove().Turn(), 0);
    }
}

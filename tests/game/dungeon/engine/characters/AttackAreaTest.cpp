/*
 * Checks which cells an attack reaches, given its size, facing, offset and penetration, on small
 * floors painted as text. Area sets up a floor, an engine and an attacker, calls CalcAttackHex and
 * returns the reached cells relative to the attacker, so expectations do not depend on where it
 * stands. The first test covers the shape on open ground, the second what walls and occupied cells
 * take away from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/map/MapObject.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/support/KernelTest.h"

namespace {

using Stick = InputController::StickDirection;
using Cells = std::set<std::pair<int, int>>;

class AttackArea : public testsupport::WorldTest {
protected:
    Cells Area(const std::vector<std::string>& rows, int x, int y, int w, int h, Stick dir, bool penetrate,
               platform::Vector3 offset = {}) {
        // The floor is declared before the engine, so the map is still alive when the engine that
        // points to it is destroyed.
        maptest::PaintedFloor painted(rows);
        GameEngine engine;
        engine.SetMapObject(&painted.Map());
        CharacterObject* c = enginetest::MakeCharacter(x, y);
        std::vector<MapChip*> out;
        c->CalcAttackHex(out, &engine, w, h, dir, offset, penetrate);
        // A set ignores order and would also hide a cell that was returned twice.
        Cells cells;
        for (const MapChip* chip : out) cells.insert({chip->X - x, chip->Y - y});
        return cells;
    }
};

// The attacker at (4, 3) stands in the middle, with three free cells to either side and two above
// and below, so no case here touches a wall.
const std::vector<std::string> kOpen = {
    "#########",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#########",
};

}  // namespace

TEST_F(AttackArea, RectangleInEveryFacing) {
    struct Case {
        const char* Name;
        int W, H;
        Stick Dir;
        platform::Vector3 Offset;
        Cells Expected;  // offsets from the attacker
    };
    // Width runs across the facing and height along it: three by two facing right covers y -1 to 1
    // and x 1 to 2. A local x offset of 1 moves the area to the attacker's right hand, which is -y
    // when it faces right.
    const Case cases[] = {
        {"normal attack ahead", 1, 1, Stick::Top, {}, {{0, 1}}},
        {"normal attack behind", 1, 1, Stick::Bottom, {}, {{0, -1}}},
        {"normal attack left", 1, 1, Stick::Left, {}, {{-1, 0}}},
        {"normal attack on a diagonal", 1, 1, Stick::TopRight, {}, {{1, 1}}},
        {"normal attack on the other diagonal", 1, 1, Stick::BottomLeft, {}, {{-1, -1}}},
        {"three by two ahead", 3, 2, Stick::Right, {}, {{1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 0}, {2, 1}}},
        // Cell centres on the border are outside: an even width keeps the middle column only.
        {"even width, straight", 2, 1, Stick::Top, {}, {{0, 1}}},
        {"even width, straight, other facing", 2, 1, Stick::Left, {}, {{-1, 0}}},
        // On a diagonal the border lies between cells, so both side neighbours come in.
        {"even width, diagonal", 2, 1, Stick::TopRight, {}, {{1, 0}, {0, 1}, {1, 1}}},
        {"even width, other diagonal", 2, 1, Stick::BottomLeft, {}, {{-1, 0}, {0, -1}, {-1, -1}}},
        {"offset sideways in the local frame", 1, 1, Stick::Right, {1, 0, 0}, {{1, -1}}},
        {"negative size reaches nothing", -1, -1, Stick::Top, {}, {}},
        {"zero width reaches nothing", 0, 2, Stick::Top, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Area(kOpen, 4, 3, c.W, c.H, c.Dir, false, c.Offset), c.Expected) << c.Name;
}

TEST_F(AttackArea, WallsCornersAndOccupiedCells) {
    const std::vector<std::string> rows = {
        "#######",  // y 6
        "#.o.o.#",  // y 5: two occupied cells in a row
        "#..#..#",  // y 4: wall at (3, 4)
        "#.....#",  // y 3
        "#.#...#",  // y 2: wall at (2, 2)
        "#.....#",  // y 1
        "#######",
    };
    struct Case {
        const char* Name;
        int X, Y, W, H;
        Stick Dir;
        bool Penetrate;
        Cells Expected;
    };
    // Penetration passes occupied cells but not walls: from (3, 2) upward, (3, 3) is reached and
    // the wall at (3, 4) ends the line although the height is 3. From (1, 2) the diagonal cell (2,
    // 3) is free, but the wall at (2, 2) beside the path blocks it.
    const Case cases[] = {
        {"a line stops at the wall", 3, 2, 1, 3, Stick::Top, true, {{0, 1}}},
        {"the wall cell in front is no target", 2, 1, 1, 1, Stick::Top, true, {}},
        {"diagonal past a wall corner", 1, 2, 1, 1, Stick::TopRight, true, {}},
        {"diagonal with free sides", 4, 3, 1, 1, Stick::TopRight, true, {{1, 1}}},
        {"the nearer of two in a row", 1, 5, 1, 4, Stick::Right, false, {{1, 0}}},
        {"penetrating reaches both and between", 1, 5, 1, 4, Stick::Right, true, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Area(rows, c.X, c.Y, c.W, c.H, c.Dir, c.Penetrate), c.Expected) << c.Name;
}

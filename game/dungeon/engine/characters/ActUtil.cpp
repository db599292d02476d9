/*
 * Works out where a character ends up: on arrival at a cell, after a dash and after a push. SetUp
 * and SetupPushAttack first lay out the full way as a target cell, then SnapVec walks it cell by
 * cell and pulls the target back to the last cell that can be entered. Start, target and length
 * stay in the MoveSkil for the caller to read. GoalAndItemGet is separate and acts for the player
 * alone.
 */
#include "game/dungeon/engine/characters/ActUtil.h"

#include <cstdlib>

#include "game/dungeon/engine/characters/CharacterItemGetAct.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/objects/ItemObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/object/Random.h"

using Stick = InputController::StickDirection;
using Rel = MoveJsonData::Direction;

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

bool ActUtil::GoalAndItemGet(GameEngine* gameEngine, CharacterObject& c, int x, int y) {
    // Other characters leave here with false, before their position is touched.
    auto* player = dynamic_cast<PlayerObject*>(&c);
    if (!player || !gameEngine) return false;
    c.SetPosition(x, y);
    // The goal counts only if the object found on the cell is the goal itself. Reaching it does
    // not end the function: an item on the same cell is still looked for, and the goal alone
    // returns false.
    if (BasicObject* goal = gameEngine->GetGoalObject(); goal && gameEngine->FindObject(x, y) == goal) {
        player->Goal(gameEngine);
        c.IsNextProcess = false;
    }
    if (ItemObject* item = gameEngine->FindItem(x, y)) {
        auto act = std::make_shared<CharacterItemGetAct>();
        act->Setup(item);
        // The pick-up act replaces the act that is calling, so a caller that gets true must no
        // longer report its own end.
        c.OverrideActiveAct(gameEngine, act);
        c.IsNextProcess = false;
        return true;
    }
    return false;
}

Stick ActUtil::MoveSkil::RelativeStep(Stick facing, Rel direction) {
    // Columns: Foward, Back, Left, Right.
    struct Row {
        Stick Facing;
        Stick Steps[4];
    };
    // Left is a quarter turn counterclockwise from the facing and Right its opposite, for
    // diagonals too: facing TopLeft, Left gives BottomLeft and Right gives TopRight.
    static constexpr Row kTable[] = {
        {Stick::Left, {Stick::Left, Stick::Right, Stick::Bottom, Stick::Top}},
        {Stick::Right, {Stick::Right, Stick::Left, Stick::Top, Stick::Bottom}},
        {Stick::Top, {Stick::Top, Stick::Bottom, Stick::Left, Stick::Right}},
        {Stick::Bottom, {Stick::Bottom, Stick::Top, Stick::Right, Stick::Left}},
        {Stick::TopLeft, {Stick::TopLeft, Stick::BottomRight, Stick::BottomLeft, Stick::TopRight}},
        {Stick::TopRight, {Stick::TopRight, Stick::BottomLeft, Stick::TopLeft, Stick::BottomRight}},
        {Stick::BottomLeft, {Stick::BottomLeft, Stick::TopRight, Stick::BottomRight, Stick::TopLeft}},
        {Stick::BottomRight, {Stick::BottomRight, Stick::TopLeft, Stick::TopRight, Stick::BottomLeft}},
    };
    // The enum's value serves directly as the column index, so the order of the enum and of the
    // columns must agree. A value outside 0 to 3 gives Newtral.
    const int column = static_cast<int>(direction);
    if (column < 0 || column > 3) return Stick::Newtral;
    for (const Row& row : kTable)
        if (row.Facing == facing) return row.Steps[column];
    return Stick::Newtral;
}

Stick ActUtil::MoveSkil::SetUp(GameEngine* gameEngine, int nowX, int nowY, Stick charaDir, Rel direction,
                               int value) {
    NowX = nowX;
    NowY = nowY;
    // A random kind is resolved once: every step of the dash goes the same way.
    if (direction == Rel::FullRandom) {
        direction = static_cast<Rel>(platform::Random::Range(0, 4));
    } else if (direction == Rel::SideRandom) {
        // Draws below 2 go Right, the others Left.
        direction = platform::Random::Range(0, 4) < 2 ? Rel::Right : Rel::Left;
    }
    Direction = direction;
    MoveValue = value;
    TgtX = nowX;
    TgtY = nowY;
    // Top is also the answer when there is no dash, that is for a Newtral step or a value of 0 or
    // less; the target then stays on the start cell.
    Stick dash = Stick::Top;
    const Stick step = RelativeStep(charaDir, direction);
    if (step != Stick::Newtral) {
        const auto [dx, dy] = CharacterObject::DirectionStep(step);
        for (int i = 0; i < value; ++i) {
            TgtX += dx;
            TgtY += dy;
            dash = step;
        }
    }
    // Needs the target and MoveValue set above. A dash of 3 from x 5 along the x axis aims at 8;
    // if 8 is a wall, the target becomes 7.
    SnapVec(gameEngine, nowX, nowY);
    return dash;
}

void ActUtil::MoveSkil::SetupPushAttack(GameEngine* gameEngine, int playerX, int playerY, int enemyX, int enemyY,
                                        int value) {
    NowX = enemyX;
    NowY = enemyY;
    MoveValue = value;
    const int dx = enemyX - playerX, dy = enemyY - playerY;
    int sx = 0, sy = 0;
    // An exact diagonal pushes diagonally; otherwise the longer axis wins, so an offset of (3, 1)
    // pushes along (1, 0). Two equal cells give no direction and no movement.
    if (std::abs(dx) == std::abs(dy)) {
        sx = Sign(dx);
        sy = Sign(dy);
    } else if (std::abs(dy) < std::abs(dx)) {
        sx = Sign(dx);
    } else {
        sy = Sign(dy);
    }
    const int n = value > 0 ? value : 0;
    TgtX = NowX + sx * n;
    TgtY = NowY + sy * n;
    SnapVec(gameEngine, NowX, NowY);
    MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    if (!map) return;
    MapData& layer = map->MapLayer();
    // The old cell is released before the new one is taken. When the push is blocked at once both
    // are the same cell, and the reverse order would leave it marked empty under the character.
    if (layer.IsInside(NowX, NowY)) layer.GetMapChip(NowX, NowY).SetChipType(MapChip::ChipType::None);
    if (layer.IsInside(TgtX, TgtY)) layer.GetMapChip(TgtX, TgtY).SetChipType(MapChip::ChipType::Object);
}

void ActUtil::MoveSkil::SnapVec(GameEngine* gameEngine, int nowX, int nowY) {
    MapObject* map = gameEngine ? gameEngine->MapObject() : nullptr;
    // Only the signs of the way are used, so the target must lie on a straight or exactly diagonal
    // line from the start.
    const int sx = Sign(TgtX - nowX), sy = Sign(TgtY - nowY);
    int cx = nowX, cy = nowY;
    // Without a map no step can be checked, and the target falls back to the start cell.
    if (map) {
        const MapData& terrain = map->MapData();
        const MapData& layer = map->MapLayer();
        for (int i = 0; i < MoveValue; ++i) {
            const int nx = cx + sx, ny = cy + sy;
            // Off the grid counts as wall.
            if (!terrain.IsInside(nx, ny)) break;
            const MapChip::ChipType type = terrain.GetMapChip(nx, ny).Type;
            // Each test stops before the cell that fails it, so the target is the last cell that
            // passed them all, or the start.
            if (type != MapChip::ChipType::Room && type != MapChip::ChipType::Street) break;
            // Tested with both cells, since whether a wall corner blocks depends on the step and
            // not on the new cell alone.
            if (CharacterObject::IsSlashWall(terrain, cx, cy, nx, ny)) break;
            if (layer.IsInside(nx, ny) && layer.GetMapChip(nx, ny).Type == MapChip::ChipType::Object) break;
            cx = nx;
            cy = ny;
        }
    }
    TgtX = cx;
    TgtY = cy;
}

// Top is 0 and angles grow clockwise to 135 for BottomRight. Newtral shares the 0 of Top.
float ActUtil::MoveSkil::CalcRotation(Stick direction) {
    switch (direction) {
        case Stick::Left: return -90.0f;
        case Stick::Right: return 90.0f;
        case Stick::Bottom: return -180.0f;
        case Stick::TopLeft: return -45.0f;
        case Stick::TopRight: return 45.0f;
        case Stick::BottomLeft: return -135.0f;
        case Stick::BottomRight: return 135.0f;
        default: return 0.0f;
    }
}

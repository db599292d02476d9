#pragma once
// Cell calculations shared by the acts: what happens when the player arrives
// on a cell (goal, item), and the end cell of a move skill's dash or of a
// push, stopped by walls, wall corners and occupied cells.
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/input/InputController.h"

class CharacterObject;
class GameEngine;

class ActUtil {
public:
    using StickDirection = InputController::StickDirection;

    class MoveSkil {
    public:
        int NowX = 0;
        int NowY = 0;
        int TgtX = 0;
        int TgtY = 0;
        MoveJsonData::Direction Direction = MoveJsonData::Direction::Foward;
        int MoveValue = 0;

        // The end cell of a dash of `value` cells relative to the facing; returns the dash's world direction.
        StickDirection SetUp(GameEngine* gameEngine, int nowX, int nowY, StickDirection charaDir,
                             MoveJsonData::Direction direction, int value);
        // The end cell of a push away from the pusher; the pushed character holds it at once.
        void SetupPushAttack(GameEngine* gameEngine, int playerX, int playerY, int enemyX, int enemyY, int value);
        // Shortens the way toward the target to what the floor allows.
        void SnapVec(GameEngine* gameEngine, int nowX, int nowY);
        // The yaw of the dash effect in degrees.
        static float CalcRotation(StickDirection direction);
        // The world direction of a relative direction for a facing; Newtral for a facing that is no direction.
        static StickDirection RelativeStep(StickDirection charaDir, MoveJsonData::Direction direction);
    };

    // The player's arrival on (x, y): the goal asks for the next floor, an
    // item starts the pick-up act (true).
    static bool GoalAndItemGet(GameEngine* gameEngine, CharacterObject& characterObject, int x, int y);
};

#pragma once
// Being pushed back by a push attack: a slide to the push's end cell; a
// killing push chains the death reaction, an item on the end cell the pick-up.
#include "game/core/FunctionCurve.h"
#include "game/dungeon/engine/characters/ActUtil.h"
#include "game/dungeon/engine/characters/CharacterAct.h"

class CharacterPushAct : public CharacterAct {
public:
    static constexpr float MoveTime = 0.3f;

    CharacterPushAct() : CharacterAct(ActType::Push) {}

    // `enemy` is not used: the pushed character's side does not change the slide.
    void Setup(GameEngine* gameEngine, int playerX, int playerY, int enemyX, int enemyY, int moveValue, bool enemy,
               InputController::StickDirection direction, bool death, bool critical);
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _end; }

    const ActUtil::MoveSkil& MoveSkill() const { return _moveSkill; }
    InputController::StickDirection PushDirection() const { return _direction; }

private:
    bool _end = false;
    bool _death = false;
    bool _critical = false;
    InputController::StickDirection _direction = InputController::StickDirection::Newtral;
    ActUtil::MoveSkil _moveSkill;
    FunctionCurve _fCurveX;
    FunctionCurve _fCurveY;
};

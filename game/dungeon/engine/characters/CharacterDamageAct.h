#pragma once
// The hit reaction: the model leans away from the blow and back; a killing
// blow calls the character's Dead at the end.
#include "game/core/FunctionCurve.h"
#include "game/dungeon/engine/characters/CharacterAct.h"
#include "game/dungeon/engine/input/InputController.h"

class CharacterDamageAct : public CharacterAct {
public:
    CharacterDamageAct() : CharacterAct(ActType::Damage) {}

    // `direction`: from the attacker toward the hit character.
    void Setup(int nowX, int nowY, bool enemy, InputController::StickDirection direction, bool death, bool critical);
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _end; }

private:
    // The player's own death shows no lean and lasts longer.
    bool StillDeath() const { return _death && !_enemy; }

    int _nowX = 0;
    int _nowY = 0;
    bool _death = false;
    bool _enemy = false;
    bool _critical = false;
    bool _end = false;
    FunctionCurve _fCurveX;
    FunctionCurve _fCurveY;
    InputController::StickDirection _direction = InputController::StickDirection::Newtral;
};

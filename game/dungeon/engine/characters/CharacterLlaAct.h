#pragma once
// The jump of a Lla skill (or of a Basilla hit): up, over to a random free
// room cell at the top of the flight, and down spinning.
#include "game/core/FunctionCurve.h"
#include "game/dungeon/engine/characters/CharacterAct.h"

class CharacterLlaAct : public CharacterAct {
public:
    CharacterLlaAct() : CharacterAct(ActType::Skill) {}

    void Setup(bool enemy) { _enemy = enemy; }
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _started && _fCurve.IsEnd(); }

    float Angle() const { return _angle; }

private:
    FunctionCurve _fCurve;
    bool _started = false;
    float _mid = 2.0f;
    bool _jump = false;
    bool _effect = false;
    float _angle = 0.0f;
    float _speed = 0.0f;
    bool _enemy = false;
};

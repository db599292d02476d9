#pragma once
// A recovery wait of just over one second; nothing in the game starts one,
// and the record it carries is not read.
#include "game/data/ColorRGB.h"
#include "game/dungeon/engine/characters/CharacterAct.h"

class CharacterRecoverAct : public CharacterAct {
public:
    struct Recover {
        ColorRGB CostColor{0.0f, 0.0f, 0.0f};
        int RecoverLife = 0;
    };

    CharacterRecoverAct() : CharacterAct(ActType::Recover) {}

    void Setup(const Recover& recover) { _recover = recover; }
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _time > 1.0f; }

private:
    float _time = 0.0f;
    Recover _recover;
};

#pragma once
// One cell step, linear over the move time; the fast move mode halves it for
// every character at once.
#include "game/dungeon/engine/characters/CharacterAct.h"

class CharacterMoveAct : public CharacterAct {
public:
    CharacterMoveAct() : CharacterAct(ActType::Move) {}

    // The move-duration factor of the move mode: 1 normal, 0.5 fast.
    static inline float BiSpeed = 1.0f;
    static constexpr float MoveTime = 0.2f;

    void Setup(int nowX, int nowY, int tgtX, int tgtY);
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _end; }

private:
    float _nowPos[2] = {0.0f, 0.0f};
    float _tgtPos[2] = {0.0f, 0.0f};
    int _tgtX = 0;
    int _tgtY = 0;
    bool _end = false;
    float _time = 0.0f;
};

#pragma once
// The player's character. What exists so far: the player's marks and its
// death flag (life reached 0), which the turn processing and the run's play
// state read; the turn input, damage, pick-up, revival and equipment build
// on this.
#include "game/dungeon/engine/CharacterObject.h"

class PlayerObject : public CharacterObject {
public:
    PlayerObject() {
        Type = CharacterType::Player;
        PlayerFlg = true;
        Param = std::make_shared<PlayerParam>();
    }

    // Fallen: life reached 0 (the death act may still be playing).
    bool IsDeath() const { return _death; }
    void SetDeath(bool death) { _death = death; }
    // Retiring: life 0 and the death act, which ends in Dead.
    void SetGameover(GameEngine* gameEngine) {
        SetLife(gameEngine, 0, false);
        _death = true;
        StartHitReaction(gameEngine, false, Direction, true, false);
    }

private:
    bool _death = false;
};

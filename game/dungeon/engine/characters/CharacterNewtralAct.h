#pragma once
// Standing on the cell: never replaced by its own end, only by the next act.
#include "game/dungeon/engine/characters/CharacterAct.h"

class CharacterNewtralAct : public CharacterAct {
public:
    CharacterNewtralAct() : CharacterAct(ActType::Newtral) {}
    void Setup() { SetFirst(); }
    // Snaps the model onto its cell.
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
};

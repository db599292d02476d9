#pragma once
// The engine of one dungeon run. What exists so far: the player's character,
// which the item icons read to compare an item with the equipped one.
class PlayerObject;

class GameEngine {
public:
    ::PlayerObject* PlayerObject = nullptr;
};

#pragma once
// The dialog manager. Its dialogs come with the item widgets; what exists
// here is the game lock, which the information overlay and the scenario layer
// write and the dungeon input reads.

class DialogManager {
public:
    // While set, the dungeon input is held. Process-wide, initially false.
    static bool GameLock() { return _gameLock; }
    static void SetGameLock(bool locked) { _gameLock = locked; }

private:
    static inline bool _gameLock = false;
};

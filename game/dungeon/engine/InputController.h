#pragma once
// The dungeon's input controller. The direction of a move, a facing or a path
// step is shared by the map, the path finders and the characters. The turn
// processing writes whether a click may start a turn; the set-up, the floor
// scripts and the windows lock the input while they hold it.
#include "game/core/DialogManager.h"

class InputController {
public:
    enum class StickDirection {
        Fail = 0,
        Newtral = 1,
        Left = 2,
        Right = 3,
        Top = 4,
        Bottom = 5,
        TopLeft = 6,
        TopRight = 7,
        BottomLeft = 8,
        BottomRight = 9,
    };

    // A dialog, an information bar or a scenario holding the game locks it too.
    static bool InputLock() { return DialogManager::GameLock() || _inputLock; }
    static void SetInputLock(bool locked) { _inputLock = locked; }
    static bool PermissionClick() { return _permissionClick && !DialogManager::GameLock(); }
    static void SetPermissionClick(bool permission) { _permissionClick = permission; }

private:
    static inline bool _inputLock = false;
    static inline bool _permissionClick = false;
};

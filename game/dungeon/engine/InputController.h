#pragma once
// The dungeon's input controller. The direction of a move, a facing or a path
// step is shared by the map, the path finders and the characters. The turn
// processing writes whether a click may start a turn; the set-up, the floor
// scripts and the windows lock the input while they hold it.
#include "game/core/DialogManager.h"
#include "game/dungeon/map/MapGeometry.h"

class InputController {
public:
    // Shared with the map and the path finders.
    using StickDirection = ::StickDirection;

    // A dialog, an information bar or a scenario holding the game locks it too.
    static bool InputLock() { return DialogManager::GameLock() || _inputLock; }
    static void SetInputLock(bool locked) { _inputLock = locked; }
    static bool PermissionClick() { return _permissionClick && !DialogManager::GameLock(); }
    static void SetPermissionClick(bool permission) { _permissionClick = permission; }

private:
    static inline bool _inputLock = false;
    static inline bool _permissionClick = false;
};

#pragma once
// The dungeon's input controller. Its lock holds the dungeon input together
// with the dialog game lock. The turn processing writes whether a click may
// start a turn; the set-up, the floor scripts and the windows lock the input
// while they hold it.
#include "game/core/SingletonBehaviour.h"
#include "game/core/TouchObject.h"
#include "game/dungeon/map/MapGeometry.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class InputController : public SingletonBehaviour<InputController> {
    PLATFORM_REGISTRABLE(InputController);

public:
    // Shared with the map and the path finders.
    using StickDirection = ::StickDirection;

    // True while the dialog game lock or the controller's own lock is set.
    bool InputLock() const;
    // Writes the controller's own lock only.
    void SetInputLock(bool locked) { _lock = locked; }
    bool OwnLock() const { return _lock; }

    // A click may start a turn: the turn system permits one and the game lock is off.
    bool PermissionClick() const;
    void SetPermissionClick(bool permission) { _permissionClick = permission; }

    // For code that may run without a controller (the engine's tests, tools):
    // the lock is then the game lock alone, no click is permitted, and writes
    // go nowhere.
    static bool CurrentInputLock();
    static bool CurrentPermissionClick();
    static void SetCurrentInputLock(bool locked);
    static void SetCurrentPermissionClick(bool permission);

    // The touch areas of the HUD's active direction pad, handed over whenever the pad changes.
    void ImportMainUI(TouchObject* center, TouchObject* up, TouchObject* down, TouchObject* left, TouchObject* right,
                      TouchObject* upLeft, TouchObject* upRight, TouchObject* downLeft, TouchObject* downRight);
    TouchObject* PadCenter() const { return _center.get(); }

    // The direction held on the pad (Newtral: none) and how long it was held.
    StickDirection GetStickDirection() const { return _stickDirection; }
    void ResetStickDirection() { _stickDirection = StickDirection::Newtral; }
    // Held long enough to walk; a shorter press only turns.
    bool IsDirection() const { return _directionTime > 0.15f; }
    // Scripted input for tests and tools.
    void SetStickDirection(StickDirection direction, float directionTime) {
        _stickDirection = direction;
        _directionTime = directionTime;
    }

private:
    platform::Ref<TouchObject> _center, _up, _down, _left, _right, _upLeft, _upRight, _downLeft, _downRight;
    StickDirection _stickDirection = StickDirection::Newtral;
    float _directionTime = 0.0f;
    bool _lock = false;
    bool _permissionClick = false;
};

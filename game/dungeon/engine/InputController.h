#pragma once
// The dungeon's input controller. Its lock holds the dungeon input together
// with the dialog game lock.
#include "game/core/SingletonBehaviour.h"
#include "game/dungeon/map/MapGeometry.h"
#include "platform/asset/ComponentRegistry.h"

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

private:
    bool _lock = false;
};

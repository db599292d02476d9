#pragma once
// The dungeon's input controller. The direction of a move, a facing or a path
// step is shared by the map, the path finders and the characters. Its lock
// holds the dungeon input together with the dialog game lock.
#include "game/core/SingletonBehaviour.h"
#include "platform/asset/ComponentRegistry.h"

class InputController : public SingletonBehaviour<InputController> {
    PLATFORM_REGISTRABLE(InputController);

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

    // True while the dialog game lock or the controller's own lock is set.
    bool InputLock() const;
    // Writes the controller's own lock only.
    void SetInputLock(bool locked) { _lock = locked; }
    bool OwnLock() const { return _lock; }

private:
    bool _lock = false;
};

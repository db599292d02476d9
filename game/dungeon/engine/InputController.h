#pragma once

// The dungeon's input controller. The direction of a move, a facing or a path
// step is shared by the map, the path finders and the characters.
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
};

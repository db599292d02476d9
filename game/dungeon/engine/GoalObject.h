#pragma once
// The floor's way down, standing on the end cell; the player's step onto it
// asks for the next floor. The map draws the goal's step itself.
#include <functional>

#include "game/data/ColorRGB.h"
#include "game/dungeon/engine/BasicObject.h"

class GoalObject : public BuildObject {
    PLATFORM_REGISTRABLE(GoalObject);

public:
    // A goal for the room, handed on at once.
    static void Instantiate(int roomId, std::function<void(GoalObject*)> onComplete);

    void SetColor(const ColorRGB& color) { _color = color; }
    const ColorRGB& Color() const { return _color; }

private:
    ColorRGB _color{1.0f, 1.0f, 1.0f};
};

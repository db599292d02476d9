#pragma once
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"

class GameEngine;

// The common base of everything that stands on a cell of the floor: the
// goal, the items and the characters.
class BasicObject : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BasicObject);

public:
    // The world position of a cell.
    static platform::Vector3 CalcPosition(int x, int y);

    // Makes the object visible outside the fog masks: its sprite stops
    // interacting with sprite masks.
    virtual void SetVisible(GameEngine& gameEngine);

    int X = 0;
    int Y = 0;
    int TargetX = 0;
    int TargetY = 0;
    int RoomId = -1;

protected:
    platform::Ref<platform::SpriteRenderer> _sprite;
};

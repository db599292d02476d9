#pragma once
// Everything that stands on a cell of the dungeon grid: characters, floor
// items, the goal. The world position of cell (x, y) is (x, 0, y) times the
// cell size; the grid row runs along the world depth axis.
#include <utility>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"

class GameEngine;

class BasicObject : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BasicObject);

public:
    int X = 0;
    int Y = 0;
    int TargetX = 0;
    int TargetY = 0;
    // The room of the object's cell (rooms from 1, -1 outside every room);
    // 0 for objects that never set it.
    int RoomId = 0;
    // Height of the model above the floor and its shift along the depth axis.
    float OffsetY = 0.0f;
    float OffsetZ = 0.0f;

    // The world position of a cell.
    static platform::Vector3 CalcPosition(int x, int y);
    // The grid coordinates of a world point, not rounded.
    static std::pair<float, float> CalcPosition(const platform::Vector3& position);

    // Shows the object outside the fog masks: its sprite stops interacting
    // with sprite masks. The map calls it when its room is revealed.
    virtual void SetVisible(GameEngine* gameEngine);
    void SetVisible(GameEngine& gameEngine) { SetVisible(&gameEngine); }
    // Stands on (x, y): cell, target cell and the model's place.
    virtual void SetPosition(int x, int y);
    virtual platform::Vector3 GetPosition();
    // Once per frame from the owning manager; nothing in the base.
    virtual void Execute(GameEngine* gameEngine) { (void)gameEngine; }

    // Cell and target only; a move act has already placed the model.
    void SetPositionLogic(int x, int y) {
        X = TargetX = x;
        Y = TargetY = y;
    }
    // Tilts about the horizontal axis towards the point, front facing it.
    void Billboarding(const platform::Vector3& target);

protected:
    // The sprite the fog masks hide; none falls back to the object's own sprite renderer.
    platform::Ref<platform::SpriteRenderer> _sprite;
};

// The base of fixed structures (the goal).
class BuildObject : public BasicObject {};

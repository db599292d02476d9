#pragma once
// The floor's goal ("Prefab/Goal"): the step the player leaves the floor on.
// Its model shows only under the fog masks until the goal is made visible.
#include <functional>

#include "game/dungeon/engine/objects/BasicObject.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"

class GoalModelBridge;

class GoalObject : public BuildObject {
    PLATFORM_REGISTRABLE(GoalObject);

public:
    static constexpr const char* PrefabPath = "Prefab/Goal";

    // Loads the goal and its step model; `onComplete` gets the goal once the
    // model stands on it (without a loader: a goal with no model).
    static void Instantiate(int roomId, std::function<void(GoalObject*)> onComplete);
    void Initialize(int roomId, std::function<void()> onComplete);

    // The floor's colour, for the model and its glow.
    void SetColor(const platform::Color& color);
    platform::Color Color() const { return _color; }
    using BasicObject::SetVisible;
    // Shows the model and its glow outside the fog masks and tells the player.
    void SetVisible(GameEngine* gameEngine) override;

    GoalModelBridge* ModelBridge() const;

private:
    platform::Ref<GoalModelBridge> _modelBridge;
    platform::Color _color = platform::Color::White();
};

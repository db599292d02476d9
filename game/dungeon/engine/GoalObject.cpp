/*
 * Creates the floor's goal object and sets its room before the callback receives it, all within
 * the one call.
 */
#include "game/dungeon/engine/GoalObject.h"

#include "platform/object/GameObject.h"

PLATFORM_REGISTER_COMPONENT(GoalObject, "GoalObject") {
    type.Base<BasicObject>();
}

void GoalObject::Instantiate(int roomId, std::function<void(GoalObject*)> onComplete) {
    auto* goal = platform::GameObject::Create("Goal")->AddComponent<GoalObject>();
    goal->RoomId = roomId;
    if (onComplete) onComplete(goal);
}

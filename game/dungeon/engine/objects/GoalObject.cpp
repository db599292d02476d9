/*
 * Builds the goal in two stages, first the goal object and then its model, and reports completion
 * after the second. Both may finish later, so the callbacks hold references and check them before
 * use. Colour and visibility are passed on to the model once it is attached.
 */
#include "game/dungeon/engine/objects/GoalObject.h"

#include "game/core/CustomResourceSystem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/map/GoalModelBridge.h"

void GoalObject::Instantiate(int roomId, std::function<void(GoalObject*)> onComplete) {
    // Shared by both ways of making the goal; a failed load reports null to the caller.
    auto made = [roomId, onComplete = std::move(onComplete)](GoalObject* goal) {
        if (goal == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        platform::Ref<GoalObject> self(goal);
        goal->Initialize(roomId, [self, onComplete] {
            if (onComplete) onComplete(self.get());
        });
    };
    // A bare engine (no loader) still gets its goal, without a model, as it
    // gets its player.
    if (CustomResourceSystem::Instance() == nullptr) {
        made(platform::GameObject::Create("Goal")->AddComponent<GoalObject>());
        return;
    }
    CustomResourceSystem::Instantiate<GoalObject>(PrefabPath, std::move(made));
}

void GoalObject::Initialize(int roomId, std::function<void()> onComplete) {
    RoomId = roomId;
    OffsetY = 0.0f;
    platform::Ref<GoalObject> self(this);
    // A null model still completes, leaving a goal without one. If the goal itself is gone,
    // onComplete is not called.
    GoalModelBridge::Instantiate([self, onComplete = std::move(onComplete)](GoalModelBridge* model) {
        if (!self) {
            // The goal went away while its model loaded.
            if (model != nullptr) platform::Object::Destroy(model->gameObject());
            return;
        }
        if (model != nullptr) {
            // Parented first, so that the zero local position puts the model on the goal's own
            // place.
            model->gameObject()->SetParent(self->gameObject(), false);
            model->transform()->SetLocalPosition({0, 0, 0});
            self->_modelBridge = model;
        }
        if (onComplete) onComplete();
    });
}

GoalModelBridge* GoalObject::ModelBridge() const { return _modelBridge.get(); }

void GoalObject::SetColor(const platform::Color& color) {
    _color = color;
    // A model that attaches later is not given the stored colour, so set the colour after
    // completion.
    if (GoalModelBridge* model = _modelBridge.get()) model->SetColor(color);
}

void GoalObject::SetVisible(GameEngine* gameEngine) {
    if (GoalModelBridge* model = _modelBridge.get()) model->SetVisible(true);
    // The player receives the current _color, so SetColor has to come first. Without an engine
    // only the model is shown.
    if (PlayerObject* player = gameEngine ? gameEngine->Player() : nullptr)
        player->SetOpenGoal(gameEngine, transform()->Position(), _color);
}

PLATFORM_REGISTER_COMPONENT(GoalObject, "GoalObject") {
    type.Base<BasicObject>();
}

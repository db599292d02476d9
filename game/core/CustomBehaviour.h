#pragma once
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

// The base of nearly every component of the game: caches its scene object and
// transform, and offers an overridable destruction hook.
class CustomBehaviour : public platform::Component {
public:
    // Read from the engine on first use, or after the cached one was destroyed.
    platform::GameObject* gameObject();
    platform::Transform* transform();

protected:
    void OnDestroy() override {}

private:
    platform::Ref<platform::GameObject> _gameObject;
    platform::Ref<platform::Transform> _transform;
};

#include "game/core/CustomBehaviour.h"

platform::GameObject* CustomBehaviour::gameObject() {
    if (!_gameObject) _gameObject = platform::Component::gameObject();
    return _gameObject.get();
}

platform::Transform* CustomBehaviour::transform() {
    // A transform replaced by a layout rectangle reads as none: fetch the new one.
    if (!_transform) _transform = platform::Component::transform();
    return _transform.get();
}

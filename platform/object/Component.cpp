/*
 * Holds a component's link to its object and its enabled state, and passes its routines on to
 * World with the component as their owner.
 */
#include "platform/object/Component.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace platform {

Transform* Component::transform() const {
    return _gameObject != nullptr ? _gameObject->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject != nullptr) World::NoteChange(_gameObject);
    // A component that has not had Awake yet is passed over, because OnEnable must come after it.
    // Disabling stops at the change note.
    if (enabled && _awake && _gameObject != nullptr && _gameObject->ActiveInHierarchy())
        World::ActivationChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

void Component::Update() {
    _updateless = true;
}

void Component::StartCoroutine(Routine routine) {
    World::StartRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
    World::StopRoutines(this);
}

}  // namespace platform

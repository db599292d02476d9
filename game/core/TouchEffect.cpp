/*
 * Adds up frame time and destroys the whole game object, not just this component, past LifeTime.
 */
#include "game/core/TouchEffect.h"

#include "platform/object/Time.h"

void TouchEffect::Update() {
    _time += platform::Time::DeltaTime();
    if (_time > LifeTime) platform::Object::Destroy(gameObject());
}

PLATFORM_REGISTER_COMPONENT(TouchEffect, "TouchEffect") {
    type.Field("_particles", &TouchEffect::_particles);
}

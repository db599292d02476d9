/*
 * Hands its object to the platform's DontDestroyOnLoad as it awakes.
 */
#include "game/core/DontDestroyObject.h"

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(DontDestroyObject, "DontDestroyObject") {}

void DontDestroyObject::Awake() {
    platform::Object::DontDestroyOnLoad(gameObject());
}

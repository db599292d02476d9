/*
 * Loads the snow prefab through the shared resource system and registers the component with
 * ParticleUIBridge as its base.
 */
#include "game/screens/TitleSnowUIBridge.h"

void TitleSnowUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<TitleSnowUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<TitleSnowUIBridge>(PrefabPath, std::move(onComplete));
}

PLATFORM_REGISTER_COMPONENT(TitleSnowUIBridge, "TitleSnowUIBridge") { type.Base<ParticleUIBridge>(); }

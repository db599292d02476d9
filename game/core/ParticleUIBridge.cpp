/*
 * Creates the dust and snow overlays from their prefabs and fits them to the safe area. Both kinds
 * share the base Awake and differ only in the prefab they load.
 */
#include "game/core/ParticleUIBridge.h"

#include "game/core/SafeArea.h"

void ParticleUIBridge::Awake() {
    // An overlay without an assigned safe-area element is left as laid out.
    if (!_safeArea) return;
    _safeArea->Stretch();
    _safeArea->gameObject()->AddComponent<SafeArea::SafeAreaAdjuster>();
}

void DustUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<DustUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<DustUIBridge>(PrefabPath, std::move(onComplete));
}

void SnowUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<SnowUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<SnowUIBridge>(PrefabPath, std::move(onComplete));
}

PLATFORM_REGISTER_COMPONENT(ParticleUIBridge, "ParticleUIBridge") {
    type.Field("_safeArea", &ParticleUIBridge::_safeArea);
}
PLATFORM_REGISTER_COMPONENT(DustUIBridge, "DustUIBridge") {
    // The _safeArea field is registered on the base type, so the derived types name that base
    // instead of listing it again.
    type.Base<ParticleUIBridge>();
}
PLATFORM_REGISTER_COMPONENT(SnowUIBridge, "SnowUIBridge") {
    type.Base<ParticleUIBridge>();
}

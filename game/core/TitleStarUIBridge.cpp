/*
 * Requests the star effect from its prefab path and passes the caller's callback along.
 */
#include "game/core/TitleStarUIBridge.h"

void TitleStarUIBridge::Instantiate(
    CustomResourceSystem::OnInstantiateComplete<TitleStarUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<TitleStarUIBridge>(PrefabPath, std::move(onComplete));
}

PLATFORM_REGISTER_COMPONENT(TitleStarUIBridge, "TitleStarUIBridge") {}

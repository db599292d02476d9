/*
 * Ties a component type to the prefab path it is created from, so callers supply only a completion
 * callback.
 */
#pragma once
// The title screen's star effect.
#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "platform/asset/ComponentRegistry.h"

class TitleStarUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TitleStarUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/TitleStarEffect";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<TitleStarUIBridge> onComplete);
};

/*
 * Adds just a prefab path and a loading function to ParticleUIBridge, leaving all other behaviour
 * to that base.
 */
#pragma once
// The title's falling snow.
#include "game/core/CustomResourceSystem.h"
#include "game/core/ParticleUIBridge.h"

class TitleSnowUIBridge : public ParticleUIBridge {
public:
    static constexpr const char* PrefabPath = "Prefab/UI/TitleSnowUI";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<TitleSnowUIBridge> onComplete);
};

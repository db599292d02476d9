#pragma once
// Full-screen particle overlays of the menu screens, fitted to the safe area.
#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

class ParticleUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ParticleUIBridge);

protected:
    // Stretches the safe-area element over its parent and fits it to the safe area.
    void Awake() override;

    platform::Ref<platform::RectTransform> _safeArea;
};

class DustUIBridge : public ParticleUIBridge {
public:
    static constexpr const char* PrefabPath = "Prefab/UI/DustUI";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<DustUIBridge> onComplete);
};

class SnowUIBridge : public ParticleUIBridge {
public:
    static constexpr const char* PrefabPath = "Prefab/UI/SnowUI";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<SnowUIBridge> onComplete);
};

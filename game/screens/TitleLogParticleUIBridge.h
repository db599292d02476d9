#pragma once
// Coloured stars over the title logo: after 3 s each anchor in turn gets a
// star, and every 3 s all stars step along a six-colour cycle.
#include <memory>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/CustomResourceSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

class TitleLogParticleUIBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TitleLogParticleUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/TitleLogoParticle";
    static void Instantiate(CustomResourceSystem::OnInstantiateComplete<TitleLogParticleUIBridge> onComplete);

    struct FunctionColor {
        // Red, yellow, green, cyan, blue, magenta by index mod 6; alpha 0.8.
        static platform::Color Calc(int index);
    };

    int StarCount() const;
    platform::Color StarColor(int anchor) const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<platform::Ref<platform::RectTransform>> _locate;
    std::vector<platform::Ref<platform::ParticleSystem>> _particle;
    std::vector<bool> _create;
    int _index = 0;
    float _cycle = 0.0f;
    float _start = 0.0f;
    float _colorTime = 0.0f;
    int _ofsColor = 0;
    std::shared_ptr<platform::Template> _starTemplate;
};

#pragma once
// Development scenes for single effects and models placed in their scenes:
// an enemy model's colour, the companion effect drifting about, the snow
// effect driven by its settings every frame, and a character's motions played
// with effects restarted beside them to see that both keep time.
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Random.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/immediate/Gui.h"

class CharacterModelBridge;
class EnemyModelBridge;
class SnowParticle;
class VuzeEffectBridge;

class EnemyTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(EnemyTestMain);

protected:
    void Start() override;

private:
    platform::Ref<EnemyModelBridge> _enemy;  // set in the scene
};

class VuzeEffectTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(VuzeEffectTestMain);

public:
    VuzeEffectBridge* Effect() const;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Ref<VuzeEffectBridge> _vuze;  // set in the scene
    // A look only: a generator of its own, so no rule draw moves.
    platform::SeededRandom _drift{112u};
};

class SnowTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(SnowTestMain);

public:
    int _maxParticles = 1000;
    int _emissionParticles = 200;
    int _force = -15;
    platform::Color _minColor = platform::Color::White();
    platform::Color _maxColor = platform::Color::White();

protected:
    void Update() override;

private:
    platform::Ref<SnowParticle> _particle;  // set in the scene
};

class EffectMotionSyncTestMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(EffectMotionSyncTestMain);

public:
    static constexpr float ButtonWidth = 250, ButtonHeight = 150;

    // "Skill" plays the skill attack, "Attack" the attack.
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

private:
    // Plays the state on the model's animation controller (a model may have
    // none) and starts every effect over.
    void Play(const char* state);

    platform::Ref<CharacterModelBridge> _model;                      // set in the scene
    std::vector<platform::Ref<platform::ParticleSystem>> _particle;  // set in the scene
};

#pragma once
// Development scenes for single effects and models placed in their scenes:
// an enemy model's colour, the companion effect drifting about, and the snow
// effect driven by its settings every frame.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Random.h"
#include "platform/object/Ref.h"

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

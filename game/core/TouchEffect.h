#pragma once
// One touch effect: it removes itself once it has shown for more than 2 s.
#include "game/core/CustomBehaviour.h"
#include <vector>

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"

class TouchEffect : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TouchEffect);

public:
    static constexpr float LifeTime = 2.0f;
    float Time() const { return _time; }
    // The effect's particles, from its template; they play by themselves.
    const std::vector<platform::Ref<platform::ParticleSystem>>& Particles() const { return _particles; }

protected:
    void Update() override;

private:
    std::vector<platform::Ref<platform::ParticleSystem>> _particles;
    float _time = 0.0f;
};

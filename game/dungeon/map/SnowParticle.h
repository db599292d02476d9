#pragma once
#include <functional>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/render/ParticleSystem.h"

// One weather effect of the dungeon (snow, and by the same class plants and
// flowers). The camera passes the look settings' snow colours every frame;
// the particle system changes only when the pair does.
class SnowParticle : public CustomBehaviour {
    PLATFORM_REGISTRABLE(SnowParticle);

public:
    static void Instantiate(const std::string& name, std::function<void(SnowParticle*)> onComplete);

    platform::ParticleSystem* GetParticleSystem() const { return _particleSystem.get(); }
    void SetMaxParticle(int count);
    void SetEmissionParticle(int count);
    void SetVelocity(int value);
    void SetColor(const platform::Color& c0, const platform::Color& c1);
    static bool CheckChangeColor(const platform::Color& c0, const platform::Color& c1) { return !(c0 == c1); }

private:
    platform::Ref<platform::ParticleSystem> _particleSystem;
    platform::Color _preC0 = platform::Color::Clear();
    platform::Color _preC1 = platform::Color::Clear();
};

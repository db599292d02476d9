/*
 * Loads a weather effect by name and passes limits, emission, speed and colours on to its particle
 * system, each setter leaving out that step when the reference is empty.
 */
#include "game/dungeon/map/SnowParticle.h"

#include "game/core/CustomResourceSystem.h"

void SnowParticle::Instantiate(const std::string& name, std::function<void(SnowParticle*)> onComplete) {
    CustomResourceSystem::Instantiate<SnowParticle>("Prefab/Effect/Snow/" + name, std::move(onComplete));
}

void SnowParticle::SetMaxParticle(int count) {
    if (_particleSystem) _particleSystem->maxParticles = count;
}

void SnowParticle::SetEmissionParticle(int count) {
    if (_particleSystem) _particleSystem->emissionRate = static_cast<float>(count);
}

void SnowParticle::SetVelocity(int value) {
    // Only the x part of the start velocity changes; the other axes keep their values.
    if (_particleSystem) _particleSystem->startVelocity.x = static_cast<float>(value);
}

void SnowParticle::SetColor(const platform::Color& c0, const platform::Color& c1) {
    // Both colours must match the remembered pair for the call to be dropped.
    if (c0 == _preC0 && c1 == _preC1) return;
    _preC0 = c0;
    _preC1 = c1;
    if (_particleSystem) _particleSystem->startColor = platform::ParticleSystem::StartColor::Between(c0, c1);
}

PLATFORM_REGISTER_COMPONENT(SnowParticle, "SnowParticle") {
    type.Field("_particleSystem", &SnowParticle::_particleSystem);
}

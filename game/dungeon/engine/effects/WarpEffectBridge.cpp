/*
 * Passes one colour, lifted to a minimum brightness, to the warp's particles and to its glow
 * material, each only if present.
 */
#include "game/dungeon/engine/effects/WarpEffectBridge.h"

#include <algorithm>

void WarpEffectBridge::SetColor(const platform::Color& c) {
    constexpr float kLeast = 30.0f / 255.0f;
    // A channel of 0 becomes about 0.118, one of 0.5 stays; alpha passes unchanged.
    const platform::Color lit(std::max(c.r, kLeast), std::max(c.g, kLeast), std::max(c.b, kLeast), c.a);
    if (_particle) _particle->startColor = platform::ParticleSystem::StartColor::Fixed(lit);
    if (_glow && _glow->material()) _glow->material()->SetColor(lit);
}

PLATFORM_REGISTER_COMPONENT(WarpEffectBridge, "WarpEffectBridge") {
    type.Field("_particle", &WarpEffectBridge::_particle).Field("_glow", &WarpEffectBridge::_glow);
}

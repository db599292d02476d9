/*
 * Moves a particle object toward its target a tenth of the way per Update and switches between its
 * normal particles and the discovery one, whose active state doubles as the goal flag.
 */
#include "game/dungeon/engine/effects/VuzeEffectBridge.h"

#include "game/core/CustomResourceSystem.h"

PLATFORM_REGISTER_COMPONENT(VuzeEffectBridge, "VuzeEffectBridge") {
    type.Field("_particles", &VuzeEffectBridge::_particles).Field("_discoverParticle", &VuzeEffectBridge::_discoverParticle);
}

void VuzeEffectBridge::Instantiate(std::function<void(VuzeEffectBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<VuzeEffectBridge>(PrefabPath, [onComplete](VuzeEffectBridge* vuze) {
        if (vuze != nullptr && vuze->_discoverParticle) vuze->_discoverParticle->SetActive(false);
        if (onComplete) onComplete(vuze);
    });
}

void VuzeEffectBridge::SetInitPosition(const platform::Vector3& pos) {
    // Target and position are set together, so Update has no distance to close and the glow
    // doesn't glide in.
    _targetPosition = pos;
    transform()->SetPosition(pos);
}

void VuzeEffectBridge::ShowParticles(bool flg) {
    for (const auto& p : _particles)
        if (p) p->gameObject()->SetActive(flg);
    if (_discoverParticle) _discoverParticle->SetActive(!flg);
}

void VuzeEffectBridge::SetGoal() { ShowParticles(false); }
void VuzeEffectBridge::ResetGoal() { ShowParticles(true); }
// Without a _discoverParticle the answer stays false, even after SetGoal.
bool VuzeEffectBridge::IsGoal() const { return _discoverParticle && _discoverParticle->ActiveSelf(); }

void VuzeEffectBridge::Update() {
    const platform::Vector3 p = transform()->Position();
    // From 10 away the steps are 1, 0.9, then 0.81, slower and slower.
    transform()->SetPosition(p + (_targetPosition - p) * Follow);
}

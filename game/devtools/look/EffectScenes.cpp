/*
 * Drives four separate test scenes for enemy colour, a drifting effect, snow and the timing of
 * effects against motions. They share no state; each works on objects bound through its registered
 * fields and skips those that are not set. The first only acts at Start, the drift and the snow
 * act every frame, and the last acts on button presses.
 */
#include "game/devtools/look/EffectScenes.h"

#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/effects/VuzeEffectBridge.h"
#include "game/dungeon/engine/enemies/EnemyModelBridge.h"
#include "game/dungeon/map/SnowParticle.h"
#include "platform/object/Random.h"
#include "platform/render/Animator.h"

PLATFORM_REGISTER_COMPONENT(EnemyTestMain, "EnemyTestMain") { type.Field("_enemy", &EnemyTestMain::_enemy); }
PLATFORM_REGISTER_COMPONENT(VuzeEffectTestMain, "VuzeEffectTestMain") { type.Field("_vuze", &VuzeEffectTestMain::_vuze); }
PLATFORM_REGISTER_COMPONENT(SnowTestMain, "SnowTestMain") {
    type.Field("_particle", &SnowTestMain::_particle)
        .Field("_maxParticles", &SnowTestMain::_maxParticles)
        .Field("_emissionParticles", &SnowTestMain::_emissionParticles)
        .Field("_force", &SnowTestMain::_force);
}
PLATFORM_REGISTER_COMPONENT(EffectMotionSyncTestMain, "EffectMotionSyncTestMain") {
    type.Field("_model", &EffectMotionSyncTestMain::_model).Field("_particle", &EffectMotionSyncTestMain::_particle);
}

void EnemyTestMain::Start() {
    if (EnemyModelBridge* enemy = _enemy.get()) enemy->SetColor(platform::Color(1, 0, 0, 1));
}

VuzeEffectBridge* VuzeEffectTestMain::Effect() const { return _vuze.get(); }

void VuzeEffectTestMain::Start() {
    if (VuzeEffectBridge* vuze = _vuze.get()) vuze->SetInitPosition({0, 2, 0});
}

void VuzeEffectTestMain::Update() {
    VuzeEffectBridge* vuze = _vuze.get();
    if (vuze == nullptr) return;
    // A new target is drawn each frame, up to 1 to either side on x and z. The height stays 2, the
    // same as the initial position, so the drift is level.
    const float x = _drift.Range(-1.0f, 1.0f);
    const float z = _drift.Range(-1.0f, 1.0f);
    vuze->SetTargetPosition({x, 2, z});
}

void SnowTestMain::Update() {
    SnowParticle* snow = _particle.get();
    if (snow == nullptr) return;
    // All settings are passed on every frame, so a changed field takes effect at the next update.
    snow->SetMaxParticle(_maxParticles);
    snow->SetEmissionParticle(_emissionParticles);
    snow->SetVelocity(_force);
    snow->SetColor(_minColor, _maxColor);
}

void EffectMotionSyncTestMain::OnGui() {
    if (platform::Gui::Button("Skill", ButtonWidth, ButtonHeight)) Play("SkillAttack");
    if (platform::Gui::Button("Attack", ButtonWidth, ButtonHeight)) Play("Attack");
}

// Starts the motion and the particles in the same call, which is what lets their timing be
// compared. The particles restart even when there is no model or animator.
void EffectMotionSyncTestMain::Play(const char* state) {
    if (CharacterModelBridge* model = _model.get())
        if (auto* animator = model->gameObject()->GetComponentInChildren<platform::Animator>()) animator->Play(state);
    for (auto& particle : _particle)
        if (particle) {
            // Stopped first so that a press during a running effect begins it again.
            particle->Stop();
            particle->Play();
        }
}

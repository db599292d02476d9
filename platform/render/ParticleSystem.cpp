/*
 * Moves, retires and emits the particles of one system on the CPU, and registers the fields a
 * template may set. Update hands the frame time to Step, which ages the living particles first and
 * then calls Emit for the whole particles that have fallen due. Update and Clear report through
 * LivingChanged only when the list goes from empty to filled or back. Emission draws on
 * CosmeticRandom for places and colours.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace platform {

namespace {

Color Blend(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

// Whether the system is playing, and for how long it has, stays as it was; only the particles and
// the fraction still owed go.
void ParticleSystem::Clear() {
    const bool alive = !_particles.empty();
    _particles.clear();
    _emitDue = 0.0f;
    if (alive) LivingChanged();
}

void ParticleSystem::LivingChanged() {
    // Whether any particle lives is what a drawer collects it by.
    if (GameObject* go = gameObject()) World::NoteChange(go);
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    const bool alive = !_particles.empty();
    Step(dt);
    // A step in which the last particle dies and a new one is born is no change.
    if (alive != !_particles.empty()) LivingChanged();
}

void ParticleSystem::Step(float dt) {
    for (Particle& p : _particles) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    // Expired particles go before the room is counted, so their places can be refilled in the same
    // step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // A stopped system still gets this far, so its living particles move on and age out.
    if (!_playing) return;
    _playTime += dt;
    // A duration of 0 or less never ends. The step that passes the end emits nothing.
    if (duration > 0.0f && _playTime > duration) {
        _playing = false;
        return;
    }
    if (emissionRate <= 0.0f) return;
    _emitDue += emissionRate * dt;
    if (_emitDue < 1.0f) return;
    const float due = std::floor(_emitDue);
    // The fraction carries over: a rate of 10 over 0.25 s makes 2.5 due, so 2 are emitted and 0.5
    // waits.
    _emitDue -= due;
    // Emission past the limit is lost, not saved up.
    const int room = std::max(maxParticles - static_cast<int>(_particles.size()), 0);
    // Compared as floats, so a huge due count is never cast to int.
    const int count = due < static_cast<float>(room) ? static_cast<int>(due) : room;
    for (int i = 0; i < count; ++i) Emit();
}

void ParticleSystem::Emit() {
    Particle p;
    p.position = transform()->Position();
    // The box is centred on the object and not turned with it; a side of 4 spreads up to 2 either
    // way.
    if (!(shapeBox == Vector3())) {
        const float x = CosmeticRandom::Range(-0.5f, 0.5f);
        const float y = CosmeticRandom::Range(-0.5f, 0.5f);
        const float z = CosmeticRandom::Range(-0.5f, 0.5f);
        p.position = p.position + Vector3(x * shapeBox.x, y * shapeBox.y, z * shapeBox.z);
    }
    p.velocity = startVelocity;
    p.lifetime = startLifetime;
    // One random value serves all four channels, so the colour lies on the straight line between
    // the two.
    p.color = startColor.mode == StartColor::Mode::TwoColors
                  ? Blend(startColor.colorMin, startColor.colorMax, CosmeticRandom::Value())
                  : startColor.colorMin;
    _particles.push_back(p);
}

}  // namespace platform

namespace {

// A colour, or {"min": colour, "max": colour} for a blend between two.
bool StartColorFromJson(const platform::Json& j, platform::ParticleSystem::StartColor& out) {
    using SC = platform::ParticleSystem::StartColor;
    platform::Color a, b;
    if (j.is_object()) {
        if (!j.contains("min") || !j.contains("max") || !platform::FromJson(j["min"], a) ||
            !platform::FromJson(j["max"], b))
            return false;
        // Reached only when both ends parse, so a refused value leaves `out` untouched.
        out = SC::Between(a, b);
        return true;
    }
    if (!platform::FromJson(j, a)) return false;
    out = SC::Fixed(a);
    return true;
}

}  // namespace

PLATFORM_REGISTER_COMPONENT(platform::ParticleSystem, "ParticleSystem") {
    using platform::ParticleSystem;
    type.Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startVelocity", &ParticleSystem::startVelocity)
        .Field("shapeBox", &ParticleSystem::shapeBox)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("duration", &ParticleSystem::duration)
        .Property(
            "startColor",
            [](ParticleSystem& ps, const platform::Json& j) { return StartColorFromJson(j, ps.startColor); },
            [](const platform::Json& j) {
                // Parsed into a throwaway, so the check accepts exactly what the setter does.
                ParticleSystem::StartColor c;
                return StartColorFromJson(j, c);
            });
}

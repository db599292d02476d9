/*
 * Loads an effect template, tints its groups of particle systems, places it in the world and
 * destroys its object once no particle system is alive. Colour and position are applied in the
 * load callback, since there is no effect to set before it runs. SetColor derives the white and
 * light tints from one raised colour. The subclasses override placement, scaling or the per-frame
 * step, and still depend on the base Update to end them.
 */
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"

#include <algorithm>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "platform/render/Camera.h"

namespace {

// Empty references are skipped, so a group may hold unassigned slots, and an empty group is simply
// left alone.
void Paint(const std::vector<platform::Ref<platform::ParticleSystem>>& systems, const platform::Color& c) {
    for (const auto& s : systems)
        if (s) s->startColor = platform::ParticleSystem::StartColor::Fixed(c);
}

}  // namespace

// The floor is about 0.118, so black becomes a dark grey and (0, 0, 1) becomes (0.118, 0.118, 1).
// Alpha passes through unchanged.
platform::Color CustomGameEffectBridge::RaisedColor(const platform::Color& c) {
    const float least = 30.0f / 255.0f;
    return {std::max(c.r, least), std::max(c.g, least), std::max(c.b, least), c.a};
}

// Adding the same amount to each channel pulls the colour toward white: 0.2 becomes about 0.592,
// while 0.8 would pass 1 and is capped there.
platform::Color CustomGameEffectBridge::WhiteColor(const platform::Color& c) {
    const float add = 100.0f / 255.0f;
    return {std::min(c.r + add, 1.0f), std::min(c.g + add, 1.0f), std::min(c.b + add, 1.0f), c.a};
}

platform::Color CustomGameEffectBridge::LightColor(const platform::Color& c) {
    const float add = 50.0f / 255.0f;
    return {std::min(c.r + add, 1.0f), std::min(c.g + add, 1.0f), std::min(c.b + add, 1.0f), c.a};
}

void CustomGameEffectBridge::Instantiate(const std::string& name,
                                         std::function<void(CustomGameEffectBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<CustomGameEffectBridge>(PrefabRoot + name, std::move(onComplete));
}

void CustomGameEffectBridge::InstantiateAt(const std::string& name, const platform::Vector3& position,
                                           std::optional<platform::Color> color) {
    // The values are captured by copy because the callback can run after this call has returned.
    // Both setters are virtual, so a subclass instance applies its own height offset here.
    Instantiate(name, [position, color](CustomGameEffectBridge* effect) {
        if (!effect) return;
        if (color) effect->SetColor(*color);
        effect->SetPosition(position);
    });
}

// The tints start from the raised colour, not from c: a channel of 0 becomes 30/255, then 130/255
// in the white group and 80/255 in the light group. A system listed in several groups keeps the
// colour painted last.
void CustomGameEffectBridge::SetColor(const platform::Color& c) {
    const platform::Color raised = RaisedColor(c);
    Paint(_particleColor, raised);
    SetWhiteColor(raised);
    SetLightColor(raised);
}

void CustomGameEffectBridge::SetWhiteColor(const platform::Color& c) { Paint(_particleWhiteColor, WhiteColor(c)); }

void CustomGameEffectBridge::SetLightColor(const platform::Color& c) { Paint(_particleLightColor, LightColor(c)); }

void CustomGameEffectBridge::SetPosition(const platform::Vector3& pos) { transform()->SetPosition(pos); }

void CustomGameEffectBridge::SetPositionWithCameraOffset(const platform::Vector3& pos) {
    platform::Vector3 at = pos;
    if (platform::Camera* camera = platform::Camera::Main()) {
        const platform::Vector3 toward = camera->transform()->Position() - pos;
        const float length = toward.Magnitude();
        // Dividing by the length makes the step half a unit at any distance: with the camera 10
        // units away the factor is 0.05. A length of 0 is excluded above, so the position then
        // stays at pos.
        if (length > 0.0f) at = pos + toward * (0.5f / length);
    }
    SetPosition(at);
}

void CustomGameEffectBridge::SetScale(float scale) {
    if (platform::Transform* offset = _transformOffset.get()) offset->SetLocalScale({scale, scale, scale});
}

void CustomGameEffectBridge::SetRotate(const platform::Quaternion& rotation) { transform()->SetRotation(rotation); }

// Only _particleSystem decides the end; a system listed just in a colour group does not keep the
// object alive. With an empty list nothing counts as alive, and the object goes at its first
// update.
void CustomGameEffectBridge::Update() {
    const bool alive = std::any_of(_particleSystem.begin(), _particleSystem.end(),
                                   [](const auto& s) { return s && s->IsAlive(); });
    if (!alive) platform::Object::Destroy(gameObject());
}

void BuffEffectBridge::SetPosition(const platform::Vector3& pos) {
    CustomGameEffectBridge::SetPosition({pos.x, pos.y + 0.2f, pos.z});
}

// Only stores the size, which the first Update applies, so a call after that frame changes nothing
// on screen. A distance of 10 gives 3 * 10 + 35 = 65.
void DiscoverWarpEffectBridge::SetScale(float scale) { _scale = 3.0f * scale + 35.0f; }

void DiscoverWarpEffectBridge::SetPosition(const platform::Vector3& pos) {
    CustomGameEffectBridge::SetPosition({pos.x, pos.y + 0.02f, pos.z});
}

void DiscoverWarpEffectBridge::Update() {
    // Waiting for the first frame lets the load callback set the scale beforehand. The flag keeps
    // the sound from repeating on later frames.
    if (_first) {
        _first = false;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().DiscoverWarpSe);
        transform()->SetLocalScale({_scale, _scale, 1.0f});
    }
    CustomGameEffectBridge::Update();
}

void MoveEffectBridge::SetParentCharacter(CharacterObject* parent) { _parentCharacter = parent; }

void MoveEffectBridge::Update() {
    CustomGameEffectBridge::Update();
    // The position is copied each frame instead of parenting the trail, so the character's
    // rotation and scale do not reach it. Without a character the trail stays where it is.
    if (CharacterObject* parent = _parentCharacter.get()) transform()->SetPosition(parent->transform()->Position());
}

// The subclasses below reach these fields through type.Base, so a field registered here serves
// them too.
PLATFORM_REGISTER_COMPONENT(CustomGameEffectBridge, "CustomGameEffectBridge") {
    type.Field("_particleSystem", &CustomGameEffectBridge::_particleSystem)
        .Field("_particleColor", &CustomGameEffectBridge::_particleColor)
        .Field("_particleWhiteColor", &CustomGameEffectBridge::_particleWhiteColor)
        .Field("_particleLightColor", &CustomGameEffectBridge::_particleLightColor)
        .Field("_transformOffset", &CustomGameEffectBridge::_transformOffset);
}
PLATFORM_REGISTER_COMPONENT(BuffEffectBridge, "BuffEffectBridge") { type.Base<CustomGameEffectBridge>(); }
PLATFORM_REGISTER_COMPONENT(DiscoverWarpEffectBridge, "DiscoverWarpEffectBridge") {
    type.Base<CustomGameEffectBridge>();
}
PLATFORM_REGISTER_COMPONENT(MoveEffectBridge, "MoveEffectBridge") { type.Base<CustomGameEffectBridge>(); }

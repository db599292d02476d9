#pragma once
// One particle effect of a run (a hit, a chant, a heal, a stun, ...), made
// from the template "Prefab/Effect/Game/" + name, coloured after the attack,
// placed on a tile, and gone by itself once its particles have died out.
// Most templates use the base as it is; the few that place or scale
// themselves differently are the subclasses below.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"

class CharacterObject;

class CustomGameEffectBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(CustomGameEffectBridge);

public:
    static constexpr const char* PrefabRoot = "Prefab/Effect/Game/";
    static void Instantiate(const std::string& name, std::function<void(CustomGameEffectBridge*)> onComplete);
    // Made and, once it arrives, coloured when a colour is given and put at `position`.
    static void InstantiateAt(const std::string& name, const platform::Vector3& position,
                              std::optional<platform::Color> color = std::nullopt);

    // Each channel raised to at least 30/255, then the white and light systems follow.
    virtual void SetColor(const platform::Color& c);
    // Each channel + 100/255, at most 1.
    virtual void SetWhiteColor(const platform::Color& c);
    // Each channel + 50/255, at most 1.
    virtual void SetLightColor(const platform::Color& c);
    virtual void SetPosition(const platform::Vector3& pos);
    // Half a unit toward the main camera, so the effect is not hidden in the model it hits.
    virtual void SetPositionWithCameraOffset(const platform::Vector3& pos);
    virtual void SetScale(float scale);
    virtual void SetRotate(const platform::Quaternion& rotation);

    static platform::Color RaisedColor(const platform::Color& c);
    static platform::Color WhiteColor(const platform::Color& c);
    static platform::Color LightColor(const platform::Color& c);

    std::vector<platform::Ref<platform::ParticleSystem>> _particleSystem;
    std::vector<platform::Ref<platform::ParticleSystem>> _particleColor;
    std::vector<platform::Ref<platform::ParticleSystem>> _particleWhiteColor;
    std::vector<platform::Ref<platform::ParticleSystem>> _particleLightColor;
    platform::Ref<platform::Transform> _transformOffset;

protected:
    void Update() override;
};

// Raised a little: the buff rises from the character's feet.
class BuffEffectBridge : public CustomGameEffectBridge {
    PLATFORM_REGISTRABLE(BuffEffectBridge);

public:
    void SetPosition(const platform::Vector3& pos) override;
};

// The goal's flare as it comes into view: larger the farther it is.
class DiscoverWarpEffectBridge : public CustomGameEffectBridge {
    PLATFORM_REGISTRABLE(DiscoverWarpEffectBridge);

public:
    // Takes the larger of the goal's x and z distances from the player.
    void SetScale(float scale) override;
    void SetPosition(const platform::Vector3& pos) override;
    float Scale() const { return _scale; }

protected:
    void Update() override;

private:
    float _scale = 1.0f;
    bool _first = true;
};

// The dash trail, which follows the dashing character.
class MoveEffectBridge : public CustomGameEffectBridge {
    PLATFORM_REGISTRABLE(MoveEffectBridge);

public:
    void SetParentCharacter(CharacterObject* parent);

protected:
    void Update() override;

private:
    platform::Ref<CharacterObject> _parentCharacter;
};

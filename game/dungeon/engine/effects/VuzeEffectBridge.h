#pragma once
// The companion's glow that floats after the player; once the goal has been
// discovered it shows a second particle instead.
#include <functional>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"

class VuzeEffectBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(VuzeEffectBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/Effect/Game/Vuze";
    // A tenth of the remaining way each frame, not each second.
    static constexpr float Follow = 0.1f;

    static void Instantiate(std::function<void(VuzeEffectBridge*)> onComplete);
    void SetInitPosition(const platform::Vector3& pos);
    void SetTargetPosition(const platform::Vector3& pos) { _targetPosition = pos; }
    void SetGoal();
    void ResetGoal();
    bool IsGoal() const;

    std::vector<platform::Ref<platform::ParticleSystem>> _particles;
    platform::Ref<platform::GameObject> _discoverParticle;

protected:
    void Update() override;

private:
    void ShowParticles(bool flg);
    platform::Vector3 _targetPosition;
};

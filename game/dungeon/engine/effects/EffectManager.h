#pragma once
// Creates the run's particle effects by template name, at once or after the
// fixed effect lag, so a hit flashes a moment after the swing that caused it.
#include <memory>
#include <string>
#include <vector>

#include "game/core/SingletonBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"

namespace platform {
class AudioClip;
}

class EffectManager : public SingletonBehaviour<EffectManager> {
    PLATFORM_REGISTRABLE(EffectManager);

public:
    static constexpr float LagTime = 0.25f;

    struct EffectStack {
        float LagTime = EffectManager::LagTime;
        std::string Name;
        platform::Color Color;
        int X = 0;
        int Y = 0;
    };

    // Coloured and put on tile (x, y) with the camera offset once it exists.
    void CreateEffect(const std::string& name, const platform::Color& color, int x, int y, bool immediate);
    void CreateSe(const std::shared_ptr<platform::AudioClip>& clip);
    const std::vector<EffectStack>& Waiting() const { return _effectStacks; }

protected:
    void Update() override;

private:
    static void Create(const std::string& name, const platform::Color& color, int x, int y);

    std::vector<EffectStack> _effectStacks;
};

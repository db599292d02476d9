#pragma once
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

// The glow and particles over the goal step; the step's model shows or hides
// its object and passes the goal's colour on.
class WarpEffectBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(WarpEffectBridge);

public:
    // Each of R, G and B is raised to at least 30/255 first, so a dark goal still glows.
    virtual void SetColor(const platform::Color& c);

private:
    platform::Ref<platform::ParticleSystem> _particle;
    platform::Ref<platform::MeshRenderer> _glow;
};

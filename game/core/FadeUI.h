#pragma once
// A fade drawn through a render texture: each new amount redraws the source
// texture into the target through the fade material, then refreshes the mask
// on this object so the interface clipped by it picks the new picture up.
// Unlike FadeImage, the material gets the amount itself as "_Range".
#include <memory>

#include "game/core/IFade.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Texture.h"
#include "platform/object/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

class FadeUI : public platform::Component, public IFade {
    PLATFORM_REGISTRABLE(FadeUI);

public:
    static constexpr int MaxTargetSize = 4096;

    float Range() const override { return cutoutRange; }
    void SetRange(float value) override;

    std::shared_ptr<platform::Material> mat;
    std::shared_ptr<platform::RenderTexture> rt;
    std::shared_ptr<platform::Texture> texture;

private:
    float cutoutRange = 0.0f;
};

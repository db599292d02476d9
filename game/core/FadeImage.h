#pragma once
// The full-screen fade. Its material takes "_Range" (1 minus the covered
// amount), "_MaskTex" (the shape of the transition) and "_Color". It is drawn
// through the Image on its own object: our fade shader covers the screen
// evenly by the amount, since no mask art ships with the game.
#include <memory>

#include "game/core/IFade.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Texture.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

class FadeImage : public platform::Graphic, public IFade {
    PLATFORM_REGISTRABLE(FadeImage);

public:
    static constexpr const char* ShaderName = "Custom/FadeShader";

    FadeImage();

    float Range() const override { return cutoutRange; }
    // Visible for any positive amount, hidden at 0 or less.
    void SetRange(float value) override;
    const std::shared_ptr<platform::Material>& material() const { return _material; }

    std::shared_ptr<platform::Texture> maskTexture;

protected:
    void Awake() override;
    void Start() override;

private:
    void Draw();

    float cutoutRange = 0.0f;
    std::shared_ptr<platform::Material> _material;
    platform::Ref<platform::Image> _image;
};

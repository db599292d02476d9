#pragma once
// A sprite mask: an invisible sprite shape that sprite renderers (by their
// mask interaction) and meshes drawn with a masked shader are clipped to. A
// renderer "visible inside" shows only where some mask covers the screen, one
// "visible outside" only where none does; without interaction masks do not
// matter. Masks act in screen space, through every camera that draws them.
#include <memory>
#include <vector>

#include "platform/asset/Sprite.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

class SpriteMask final : public Renderer {
public:
    SpriteMask();
    ~SpriteMask() override;

    std::shared_ptr<Sprite> sprite;

    // Masks that take part in drawing: enabled, on an active object, with a sprite.
    static std::vector<SpriteMask*> AllActive();
    // The interaction rule: whether a point shows, given whether a mask covers it.
    static bool Shows(SpriteMaskInteraction interaction, bool coveredByMask);
};

}  // namespace platform

#pragma once
// A sprite in the world, in the object's x-y plane, one unit per 100 pixels,
// placed by the sprite's pivot.
#include <memory>

#include "platform/asset/Sprite.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer final : public Renderer {
public:
    static constexpr float PixelsPerUnit = 100.0f;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    std::shared_ptr<Material> material;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

}  // namespace platform

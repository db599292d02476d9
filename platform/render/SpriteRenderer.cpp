/*
 * Registers the sprite renderer's fields on top of those of its base and sets the sprite by
 * loading the resource that a JSON string names.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Resources.h"

PLATFORM_REGISTER_COMPONENT(platform::SpriteRenderer, "SpriteRenderer") {
    using platform::SpriteRenderer;
    type.Base<platform::Renderer>()
        .Field("color", &SpriteRenderer::color)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction)
        .Property(
            "sprite",
            [](SpriteRenderer& r, const platform::Json& j) {
                if (!j.is_string()) return false;
                r.sprite = platform::Resources::Load<platform::Sprite>(j.get<std::string>());
                // The old sprite is already replaced here, so a failed load leaves none.
                return r.sprite != nullptr;
            },
            [](const platform::Json& j) { return j.is_string(); });
}

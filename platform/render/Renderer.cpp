/*
 * Registers the sorting fields for Renderer, which derived components take over through Base.
 */
#include "platform/render/Renderer.h"

#include "platform/asset/ComponentRegistry.h"

PLATFORM_REGISTER_COMPONENT(platform::Renderer, "Renderer") {
    type.Field("sortingLayerName", &platform::Renderer::sortingLayerName)
        .Field("sortingOrder", &platform::Renderer::sortingOrder);
}

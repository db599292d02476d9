#include "platform/render/Renderer.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/World.h"
#include "platform/render/SortingLayer.h"

namespace platform {

void Renderer::SetSortingLayerName(std::string_view name) {
    if (_sortingLayerName == name) return;
    _sortingLayerName = name;
    _sortingLayer = SortingLayer::Index(name);
    if (GameObject* go = gameObject()) World::NoteChange(go);
}

void Renderer::SetSortingOrder(int order) {
    if (_sortingOrder == order) return;
    _sortingOrder = order;
    if (GameObject* go = gameObject()) World::NoteChange(go);
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Renderer, "Renderer") {
    type.Property(
            "sortingLayerName",
            [](platform::Renderer& r, const platform::Json& j) {
                std::string name;
                if (!platform::FromJson(j, name)) return false;
                r.SetSortingLayerName(name);
                return true;
            },
            [](const platform::Json& j) {
                std::string name;
                return platform::FromJson(j, name);
            })
        .Property(
            "sortingOrder",
            [](platform::Renderer& r, const platform::Json& j) {
                int order = 0;
                if (!platform::FromJson(j, order)) return false;
                r.SetSortingOrder(order);
                return true;
            },
            [](const platform::Json& j) {
                int order = 0;
                return platform::FromJson(j, order);
            });
}

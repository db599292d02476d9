/*
 * Writes a renderer's sorting layer and order, keeping the cached layer index in step with the
 * name and noting only real changes to the world.
 */
#include "platform/render/Renderer.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/object/World.h"
#include "platform/render/SortingLayer.h"

namespace platform {

void Renderer::SetSortingLayerName(std::string_view name) {
    if (_sortingLayerName == name) return;
    _sortingLayerName = name;
    // An unknown name is kept as given but gets index 0, like "Default"; "Item" gets 2.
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
    // Going through the setter keeps the index matched to the name.
    type.Setter<std::string>("sortingLayerName", &platform::Renderer::SetSortingLayerName)
        .Setter<int>("sortingOrder", &platform::Renderer::SetSortingOrder);
}

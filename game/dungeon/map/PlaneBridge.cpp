/*
 * Gives each plane its own fog material at Awake, so SetColor tints that plane alone.
 */
#include "game/dungeon/map/PlaneBridge.h"

#include "platform/asset/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"

void PlaneBridge::Awake() {
    _material = std::make_shared<platform::Material>("Custom/FogPlaneShader");
    // Without a renderer the material still exists, so SetColor stays callable.
    if (auto* renderer = GetComponent<platform::MeshRenderer>()) {
        renderer->SetMaterial(_material);
        renderer->SetSortingLayerName("Alpha");
    }
}

void PlaneBridge::SetColor(const platform::Color& c) {
    // Awake must have run first; _material is null until then.
    _material->SetColor(c);
}

PLATFORM_REGISTER_COMPONENT(PlaneBridge, "PlaneBridge") {}

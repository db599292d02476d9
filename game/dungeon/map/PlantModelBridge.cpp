/*
 * Puts a plant model on a map cell and selects the unmasked shader for it.
 */
#include "game/dungeon/map/PlantModelBridge.h"

#include "game/dungeon/map/PlacedModel.h"

void PlantModelBridge::Instantiate(int x, int y, platform::Transform* parent,
                                   std::function<void(PlantModelBridge*)> onComplete) {
    InstantiatePlaced<PlantModelBridge>("Prefab/Map/vezudov_map_plant01", x, y, parent, std::move(onComplete));
}

void PlantModelBridge::OnCreate() {
    // Set ahead of the base call, so that ModelBridge::OnCreate already finds this name.
    _shaderName = _constantShaderNonMask;
    ModelBridge::OnCreate();
}

PLATFORM_REGISTER_COMPONENT(PlantModelBridge, "PlantModelBridge") {
    type.Base<ModelBridge>();
}

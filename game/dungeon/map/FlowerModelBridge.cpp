/*
 * Places a flower prefab on a cell and chooses the shader name for its base class.
 */
#include "game/dungeon/map/FlowerModelBridge.h"

#include "game/dungeon/map/PlacedModel.h"

void FlowerModelBridge::Instantiate(int x, int y, platform::Transform* parent,
                                   std::function<void(FlowerModelBridge*)> onComplete) {
    InstantiatePlaced<FlowerModelBridge>("Prefab/Map/vezudov_map_flower01", x, y, parent, std::move(onComplete));
}

void FlowerModelBridge::OnCreate() {
    // Set before the base OnCreate, so the name is already there when that runs.
    _shaderName = _constantShaderNonMask;
    ModelBridge::OnCreate();
}

PLATFORM_REGISTER_COMPONENT(FlowerModelBridge, "FlowerModelBridge") {
    type.Base<ModelBridge>();
}

/*
 * Loads a numbered tree model, turns it and gives it a tile of its own. The tile does the placing
 * and holds the tree as its model, while the tree keeps a reference back to the tile.
 */
#include "game/dungeon/map/TreeModelBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/dungeon/map/TileObject.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Transform.h"

std::string TreeModelBridge::TemplatePath(int number) {
    return "Prefab/Map/vezudov_map_tree0" + std::to_string(number);
}

void TreeModelBridge::Instantiate(int number, int x, int y, float rotation, platform::Transform* parent,
                                  std::function<void(TreeModelBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<TreeModelBridge>(
        TemplatePath(number),
        [x, y, rotation, onComplete = std::move(onComplete)](TreeModelBridge* tree) {
            // After a failed load the caller's callback is not run.
            if (tree == nullptr) return;
            platform::Transform* t = tree->transform();
            // Must precede SetPosition, which replaces x and z but keeps the world height: the
            // tree thus stands at the height of its parent's origin.
            t->SetLocalPosition(platform::Vector3(0, 0, 0));
            t->SetLocalRotation(platform::Quaternion::Euler(platform::Vector3(0, rotation, 0)));
            TileObject* tile = tree->gameObject()->AddComponent<TileObject>();
            tile->SetPosition(x, y, true);
            tile->SetModel(tree);
            tree->_tile = tile;
            // Comes last, so the callback can already use GetTileObject.
            if (onComplete) onComplete(tree);
        },
        parent != nullptr ? parent->gameObject() : nullptr);
}

TileObject* TreeModelBridge::GetTileObject() const {
    return _tile.get();
}

void TreeModelBridge::OnCreate() {
    _shaderName = _constantShaderNonMask;
    TakeOwnMaterials(_constantShaderNonMask, platform::Color::White());
}

void TreeModelBridge::SetLight(const platform::Color& c) {
    // The light becomes the material colour itself, replacing the white set in OnCreate.
    for (const auto& m : _materials) m->SetColor(platform::Color(c.r, c.g, c.b, c.a));
}

PLATFORM_REGISTER_COMPONENT(TreeModelBridge, "TreeModelBridge") {
    type.Base<ModelBridge>();
}

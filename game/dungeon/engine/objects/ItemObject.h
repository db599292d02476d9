#pragma once
// An item lying on a cell of the floor ("Prefab/Item"): its picture layers
// stacked on the cell, turned to the camera, with a shadow flat on the floor.
// The layers and the shadow show only under the fog masks' openings until the
// item is made visible.
#include <functional>
#include <memory>
#include <vector>

#include "game/dungeon/engine/objects/BasicObject.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/render/SpriteRenderer.h"

class ItemData;
class ItemPaths;
class SpriteResources;

class ItemObject : public BasicObject {
    PLATFORM_REGISTRABLE(ItemObject);

public:
    static constexpr const char* PrefabPath = "Prefab/Item";
    static constexpr const char* ShadowPath = "Sprite/Item/Shadow";
    static constexpr const char* ShaderName = "Custom/SpritesDefault";

    static void Instantiate(platform::GameObject* parent, std::function<void(ItemObject*)> onComplete);

    // Builds the picture of the item's recipe; `onComplete` runs once the
    // shadow exists. Nothing runs when the object is gone before its pictures.
    virtual void Initialize(std::shared_ptr<::ItemData> itemData, int roomId, std::function<void()> onComplete);
    // Tints the recipe's colour layer.
    void SetColor(const platform::Color& color);
    using BasicObject::SetVisible;
    // Shows every layer and the shadow outside the fog masks.
    void SetVisible(GameEngine* gameEngine) override;
    // Turns the picture to face the camera.
    void Execute(GameEngine* gameEngine) override;

    const std::shared_ptr<::ItemData>& GetItemData() const { return _itemData; }
    void SetItemData(std::shared_ptr<::ItemData> itemData) { _itemData = std::move(itemData); }
    // Every layer's renderer, bottom first, then the shadow's.
    std::vector<platform::SpriteRenderer*> Renderers() const;
    platform::GameObject* Shadow() const { return _shadow.get(); }

protected:
    // The shadow is no child of the item; it goes with it.
    void OnDestroy() override;

private:
    void BuildLayers(const SpriteResources& sprites, const ItemPaths& recipe);
    void BuildShadow(const std::shared_ptr<platform::Sprite>& sprite);

    std::shared_ptr<::ItemData> _itemData;
    std::vector<platform::Ref<platform::SpriteRenderer>> _renderers;
    platform::Ref<platform::SpriteRenderer> _renderer;
    platform::Ref<platform::GameObject> _shadow;
    float _shadowScale = 1.0f;
};

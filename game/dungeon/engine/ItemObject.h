#pragma once
#include <functional>
#include <memory>

#include "game/dungeon/engine/BasicObject.h"

class ItemData;
class MapChip;

// An item lying on a cell of the floor ("Prefab/Item"). Its sprites show only
// under the fog masks until the item is made visible.
class ItemObject : public BasicObject {
    PLATFORM_REGISTRABLE(ItemObject);

public:
    static void Instantiate(platform::GameObject* parent, std::function<void(ItemObject*)> onComplete);

    void Initialize(std::shared_ptr<ItemData> itemData, const MapChip& chip, bool visible);
    using BasicObject::SetVisible;
    void SetVisible(GameEngine* gameEngine) override;
    using BasicObject::Execute;
    void Execute(GameEngine& gameEngine);

    const std::shared_ptr<ItemData>& GetItemData() const { return _itemData; }

private:
    void SetMaskInteraction(platform::SpriteMaskInteraction interaction);

    std::shared_ptr<ItemData> _itemData;
};

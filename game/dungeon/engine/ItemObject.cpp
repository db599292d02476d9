/*
 * Places an item on its cell, keeps its picture over that cell and switches it from fog-masked to
 * fully shown. Initialize sets the logical cell and the position together; after that Execute
 * carries later changes of X and Y to the screen. SetVisible lifts the mask, and nothing here but
 * a new Initialize puts it back.
 */
#include "game/dungeon/engine/ItemObject.h"

#include "game/core/CustomResourceSystem.h"
#include "game/dungeon/map/MapChip.h"
#include "game/items/model/ItemData.h"

void ItemObject::Instantiate(platform::GameObject* parent, std::function<void(ItemObject*)> onComplete) {
    CustomResourceSystem::Instantiate<ItemObject>("Prefab/Item", std::move(onComplete), parent);
}

void ItemObject::Initialize(std::shared_ptr<ItemData> itemData, const MapChip& chip, bool visible) {
    _itemData = std::move(itemData);
    // Current and target cell start out equal, so the item begins with no move pending.
    X = TargetX = chip.X;
    Y = TargetY = chip.Y;
    RoomId = chip.RoomId;
    transform()->SetPosition(CalcPosition(chip.X, chip.Y));
    if (_sprite && _itemData) _sprite->color = _itemData->Color();
    SetMaskInteraction(visible ? platform::SpriteMaskInteraction::None
                               : platform::SpriteMaskInteraction::VisibleInsideMask);
}

void ItemObject::SetVisible(GameEngine*) {
    SetMaskInteraction(platform::SpriteMaskInteraction::None);
}

void ItemObject::SetMaskInteraction(platform::SpriteMaskInteraction interaction) {
    // Every sprite of the item, its shadow included.
    auto apply = [interaction](auto& self, platform::GameObject* object) -> void {
        // The lambda gets itself as `self`, since a lambda cannot name itself, and so reaches
        // children at any depth.
        for (auto* sprite : object->GetComponents<platform::SpriteRenderer>()) sprite->maskInteraction = interaction;
        for (auto* child : object->Children()) self(self, child);
    };
    apply(apply, gameObject());
}

void ItemObject::Execute(GameEngine&) {
    // An item the rules moved to another cell follows on screen.
    const platform::Vector3 place = CalcPosition(X, Y);
    if (!(transform()->Position() == place)) transform()->SetPosition(place);
}

PLATFORM_REGISTER_COMPONENT(ItemObject, "ItemObject") {
    type.Base<BasicObject>();
}

/*
 * Converts between grid cells and world points and keeps an object's logical cell and its model in
 * step. The offsets shift the model only, never the cell.
 */
#include "game/dungeon/engine/objects/BasicObject.h"

#include "game/dungeon/map/TileObject.h"

platform::Vector3 BasicObject::CalcPosition(int x, int y) {
    return {TileObject::Width() * static_cast<float>(x), 0.0f, TileObject::Height() * static_cast<float>(y)};
}

std::pair<float, float> BasicObject::CalcPosition(const platform::Vector3& position) {
    return {position.x / TileObject::Width(), position.z / TileObject::Height()};
}

void BasicObject::SetVisible(GameEngine*) {
    // A sprite assigned in the prefab wins; without either renderer the call does nothing.
    platform::SpriteRenderer* renderer = _sprite.get();
    if (renderer == nullptr) renderer = gameObject()->GetComponent<platform::SpriteRenderer>();
    if (renderer != nullptr) renderer->maskInteraction = platform::SpriteMaskInteraction::None;
}

void BasicObject::SetPosition(int x, int y) {
    SetPositionLogic(x, y);
    const platform::Vector3 cell = CalcPosition(x, y);
    // OffsetY and OffsetZ are read only now, so a later change to them needs another SetPosition.
    transform()->SetPosition({cell.x, OffsetY, cell.z + OffsetZ});
}

platform::Vector3 BasicObject::GetPosition() { return transform()->Position(); }

void BasicObject::Billboarding(const platform::Vector3& target) {
    platform::Transform* t = transform();
    const platform::Vector3 own = t->Position();
    // Taking the object's own x keeps the look direction in the height-depth plane, so the object
    // never turns sideways.
    t->LookAt({own.x, target.y, target.z});
    t->Rotate({0.0f, 180.0f, 0.0f}, platform::Space::World);
}

PLATFORM_REGISTER_COMPONENT(BasicObject, "BasicObject") {
    type.Field("_sprite", &BasicObject::_sprite);
}

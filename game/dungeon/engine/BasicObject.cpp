#include "game/dungeon/engine/BasicObject.h"

#include "game/dungeon/map/TileObject.h"

platform::Vector3 BasicObject::CalcPosition(int x, int y) {
    return platform::Vector3(TileObject::Width() * static_cast<float>(x), 0, TileObject::Height() * static_cast<float>(y));
}

void BasicObject::SetVisible(GameEngine&) {
    if (_sprite) _sprite->maskInteraction = platform::SpriteMaskInteraction::None;
}

PLATFORM_REGISTER_COMPONENT(BasicObject, "BasicObject") {
    type.Field("_sprite", &BasicObject::_sprite);
}

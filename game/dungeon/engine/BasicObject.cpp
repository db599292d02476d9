/*
 * Converts between floor cells and world positions, with cell y running along world z, and places
 * and turns the objects that stand there.
 */
#include "game/dungeon/engine/BasicObject.h"

#include "platform/render/SpriteRenderer.h"

namespace {
// World size of one cell along x and along the depth axis.
constexpr float kTileWidth = 1.0f;
constexpr float kTileHeight = 1.0f;
}  // namespace

platform::Vector3 BasicObject::CalcPosition(int x, int y) {
    return {kTileWidth * static_cast<float>(x), 0.0f, kTileHeight * static_cast<float>(y)};
}

std::pair<float, float> BasicObject::CalcPosition(const platform::Vector3& position) {
    // Not rounded: a point halfway between cells 2 and 3 gives 2.5.
    return {position.x / kTileWidth, position.z / kTileHeight};
}

void BasicObject::SetVisible(GameEngine*) {
    if (auto* renderer = gameObject()->GetComponent<platform::SpriteRenderer>())
        renderer->maskInteraction = platform::SpriteMaskInteraction::None;
}

void BasicObject::SetPosition(int x, int y) {
    SetPositionLogic(x, y);
    const platform::Vector3 cell = CalcPosition(x, y);
    // The offsets shift the drawn object; the logical cell stays x, y.
    transform()->SetPosition({cell.x, OffsetY, cell.z + OffsetZ});
}

platform::Vector3 BasicObject::GetPosition() { return transform()->Position(); }

// Aiming at a point with the object's own x gives a tilt without a sideways turn. The half turn
// then reverses z and keeps that tilt.
void BasicObject::Billboarding(const platform::Vector3& target) {
    platform::Transform* t = transform();
    const platform::Vector3 own = t->Position();
    t->LookAt({own.x, target.y, target.z});
    t->Rotate({0.0f, 180.0f, 0.0f}, platform::Space::World);
}

/*
 * Builds the fog overlay of a floor and cuts holes in it with flat sprite masks. Setup loads two
 * sprites one after the other and hands them to Build, which creates the parent object, a
 * half-transparent sheet over the map and one mask that follows the player. CreateMask and
 * RemoveMask then add and clear the further masks under the same parent. Until Build has run the
 * stored references are empty, so the public calls that change the fog have no effect.
 */
#include "game/dungeon/map/MapMask.h"

#include "game/core/CustomResourceSystem.h"
#include "game/dungeon/map/MapCamera.h"
#include "game/dungeon/map/MapObject.h"
#include "game/dungeon/map/TileObject.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Transform.h"
#include "platform/render/SpriteMask.h"

using platform::Vector3;

namespace {

// Turns a sprite from its upright plane onto the ground, so its local y axis runs along world z.
const platform::Quaternion& Flat() {
    static const platform::Quaternion flat = platform::Quaternion::Euler(Vector3(90, 0, 0));
    return flat;
}

}  // namespace

// Without a loader this returns and onComplete is not called; the same holds when the floor or
// this mask is gone before both sprites arrive.
void MapMask::Setup(MapObject& mapObject, std::function<void()> onComplete) {
    auto* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) return;
    // A weak pointer keeps a pending load from prolonging the life of the mask. It is empty unless
    // a shared_ptr owns the object, so the mask must be made with make_shared.
    std::weak_ptr<MapMask> self = weak_from_this();
    platform::Ref<MapObject> owner(&mapObject);
    loader->Load<platform::Sprite>("Sprite/MaskBase", [self, owner, onComplete = std::move(onComplete)](
                                                          std::shared_ptr<platform::Sprite> maskBase) {
        CustomResourceSystem::Instance()->Load<platform::Sprite>(
            "Sprite/MapMask", [self, owner, maskBase, onComplete](std::shared_ptr<platform::Sprite> mapMask) {
                // The floor may have ended while the sprites loaded.
                auto mask = self.lock();
                if (!mask || !owner) return;
                mask->Build(*owner, maskBase, mapMask);
                if (onComplete) onComplete();
            });
    });
}

void MapMask::Build(MapObject& mapObject, std::shared_ptr<platform::Sprite> maskBase,
                    std::shared_ptr<platform::Sprite> mapMask) {
    platform::GameObject* parent = platform::GameObject::Create("MaskParent", mapObject.gameObject());
    _maskParent = parent;

    const ::MapData& grid = mapObject.MapData();
    platform::GameObject* base = platform::GameObject::Create("MaskBase", parent);
    base->SetActive(false);
    auto* renderer = base->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = std::move(maskBase);
    // The sheet is drawn only outside the masks, which makes each mask a hole in the fog.
    renderer->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
    renderer->SetSortingLayerName("MapMask");
    renderer->color = platform::Color(1, 1, 1, 0.5f);
    const float width = static_cast<float>(grid.Width()), height = static_cast<float>(grid.Height());
    // Three times the map in both directions: a grid 40 cells wide gets a sheet 120 tile widths
    // across.
    base->transform()->SetLocalScale(Vector3(3 * width * TileObject::Width(), 3 * height * TileObject::Height(), 0));
    base->transform()->SetRotation(Flat());
    base->transform()->SetPosition(Vector3(0, Height, 0.3f * width));
    _renderer = renderer;

    platform::GameObject* current = platform::GameObject::Create("MaskCurrent", parent);
    current->transform()->SetLocalPosition(Vector3(0, 0, 0));
    current->transform()->SetLocalRotation(Flat());
    current->transform()->SetLocalScale(Vector3(1.3f, 1.3f, 0));
    current->AddComponent<platform::SpriteMask>()->sprite = mapMask;
    _maskCurrent = current;
    _maskMap = std::move(mapMask);
}

// A colour set before Build is dropped, not kept for later.
void MapMask::SetMaskColor(const platform::Color& c) {
    platform::SpriteRenderer* renderer = _renderer.get();
    if (renderer == nullptr || renderer->color == c) return;
    renderer->color = c;
}

void MapMask::SetCurrentMask(const Vector3& pos) {
    platform::GameObject* current = _maskCurrent.get();
    if (current == nullptr) return;
    const float x = MapCamera::QuarterView ? pos.x + 0.3f : pos.x;
    // The shift along z shrinks as DragRate grows: a rate of 0 gives 1.2, the same as in
    // CreateMask, and a rate of 1 gives 0.4.
    const float z = pos.z - ((1.0f - MapCamera::DragRate) * 0.8f + 0.4f);
    current->transform()->SetPosition(Vector3(x, Height, z));
}

// Adds a mask on every call without looking for one at the same place, so callers clear the old
// ones first or call once per cell.
void MapMask::CreateMask(const Vector3& pos) {
    platform::GameObject* parent = _maskParent.get();
    if (parent == nullptr) return;
    platform::GameObject* mask = platform::GameObject::Create("Mask", parent);
    mask->transform()->SetPosition(Vector3(pos.x, Height, pos.z - 1.2f));
    mask->transform()->SetRotation(Flat());
    mask->transform()->SetLocalScale(Vector3(0.6f, 0.6f, 0));
    mask->AddComponent<platform::SpriteMask>()->sprite = _maskMap;
    _maskCache.emplace_back(mask);
}

void MapMask::RemoveMask() {
    for (const auto& mask : _maskCache) platform::Object::Destroy(mask.get());
    _maskCache.clear();
}

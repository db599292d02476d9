/*
 * Builds and keeps the picture of an item lying on the floor, in a chain of loads: the recipe's
 * layer sprites first, then the shadow sprite, then the caller's callback. Layers become child
 * objects that turn with the item, while the shadow is a separate scene object. Layer and shadow
 * renderers share one list, through which the item is later revealed. The object may be destroyed
 * while a load runs, so each step first checks that it still exists.
 */
#include "game/dungeon/engine/objects/ItemObject.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SpriteResources.h"
#include "game/items/model/ItemData.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace {

constexpr float ItemHeight = 0.3f;
constexpr float ShadowHeight = 0.01f;
constexpr float ShadowOpacity = 0.6f;
// Sorting order of a picture of one layer: above the shadow and a two-layer stack.
constexpr int SingleLayerOrder = 3;
constexpr float MissingArtSize = 100.0f;

// Scales the object so that a sprite as wide as scaleBase ends up at exactly `scale`: a width of
// 200 with base 100 and scale 1 gives 0.5. A sprite of zero width takes `scale` alone, which
// avoids a division by zero. Each renderer gets its own material, so colouring the shadow's leaves
// the layers alone.
platform::SpriteRenderer* AddRenderer(platform::GameObject* object, const std::shared_ptr<platform::Sprite>& sprite,
                                      float scaleBase, float scale) {
    auto* renderer = object->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->material = std::make_shared<platform::Material>(ItemObject::ShaderName);
    renderer->maskInteraction = platform::SpriteMaskInteraction::VisibleInsideMask;
    renderer->SetSortingLayerName("Item");
    const float width = sprite->Size().x;
    const float size = width > 0.0f ? scaleBase / width * scale : scale;
    object->transform()->SetLocalScale({size, size, size});
    return renderer;
}

}  // namespace

void ItemObject::Instantiate(platform::GameObject* parent, std::function<void(ItemObject*)> onComplete) {
    CustomResourceSystem::Instantiate<ItemObject>(PrefabPath, std::move(onComplete), parent);
}

void ItemObject::Initialize(std::shared_ptr<::ItemData> itemData, int roomId, std::function<void()> onComplete) {
    // Without an item nothing is loaded and onComplete never runs.
    if (!itemData) return;
    const ItemPaths recipe = itemData->ItemPath();
    OffsetY = ItemHeight;
    OffsetZ = recipe.OffsetZ;
    // Kept in a field because BuildShadow runs after a later load and does not receive the recipe.
    _shadowScale = recipe.ShadowScale;

    platform::Ref<ItemObject> self(this);
    auto withShadow = [self, onComplete = std::move(onComplete)](std::shared_ptr<platform::Sprite> sprite) {
        if (!self) return;
        self->BuildShadow(sprite);
        if (onComplete) onComplete();
    };
    // Mutable because withShadow is moved on to the next load, so this step can run only once.
    auto withLayers = [self, itemData, roomId, recipe, withShadow](std::shared_ptr<SpriteResources> sprites) mutable {
        if (!self) return;
        self->_itemData = itemData;
        self->RoomId = roomId;
        if (sprites) self->BuildLayers(*sprites, recipe);
        // Must follow BuildLayers, which picks the renderer to tint.
        self->SetColor(itemData->Color());
        if (CustomResourceSystem* loader = CustomResourceSystem::Instance())
            loader->Load<platform::Sprite>(ShadowPath, std::move(withShadow));
        else
            withShadow(nullptr);
    };
    if (ResourceSystem* resources = ResourceSystem::Get())
        resources->LoadSpriteResources(recipe, std::move(withLayers));
    else
        withLayers(nullptr);
}

void ItemObject::BuildLayers(const SpriteResources& sprites, const ItemPaths& recipe) {
    const size_t count = sprites.Sprites.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<platform::Sprite> sprite = sprites.Sprites[i];
        if (!sprite) {
            // Art not shipped: a plain square named after its path keeps the
            // item on the floor and its layers in order.
            const size_t path = sprites.Photo ? i - 1 : i;
            // Paths do not count the photo, so layer 1 then takes path 0. For a missing photo
            // itself, i - 1 wraps to a huge index, fails the range check and leaves the name
            // empty.
            sprite = std::make_shared<platform::Sprite>(path < recipe.Paths.size() ? recipe.Paths[path] : std::string(),
                                                        nullptr, platform::Vector2{MissingArtSize, MissingArtSize});
        }
        platform::GameObject* layer = platform::GameObject::Create("Sprite", gameObject());
        layer->transform()->SetLocalPosition({0, 0, 0});
        layer->transform()->SetLocalRotation(platform::Quaternion::Identity());
        // A skill piece's first layer is its frame, drawn at half the size.
        const float base = recipe.Skill && i == 0 ? 50.0f : 100.0f;
        platform::SpriteRenderer* renderer = AddRenderer(layer, sprite, base, recipe.Scale);
        renderer->SetSortingOrder(count == 1 ? SingleLayerOrder : static_cast<int>(i) + 1);
        _renderers.emplace_back(renderer);
        // If ColorLayer matches no index, _renderer stays empty and SetColor does nothing.
        if (static_cast<int>(i) == recipe.ColorLayer) _renderer = renderer;
    }
}

void ItemObject::BuildShadow(const std::shared_ptr<platform::Sprite>& sprite) {
    if (!sprite) return;
    // Not a child: the item turns to the camera, its shadow stays flat.
    platform::GameObject* shadow = platform::GameObject::Create("Shadow");
    // On the cell itself, wherever the picture's offset put the item.
    const platform::Vector3 cell = CalcPosition(X, Y);
    // X and Y are read once, when the sprite arrives; nothing here moves the shadow afterwards.
    // The small height keeps it just above the floor plane.
    shadow->transform()->SetPosition({cell.x, ShadowHeight, cell.z});
    shadow->transform()->SetRotation(platform::Quaternion::AngleAxis(90.0f, {1, 0, 0}));
    platform::SpriteRenderer* renderer = AddRenderer(shadow, sprite, 100.0f, _shadowScale);
    renderer->color = platform::Color(1, 1, 1, ShadowOpacity);
    renderer->material->SetColor(renderer->color);
    renderer->SetSortingOrder(0);
    _renderers.emplace_back(renderer);
    _shadow = shadow;
}

void ItemObject::SetColor(const platform::Color& color) {
    if (platform::SpriteRenderer* renderer = _renderer.get()) renderer->color = color;
}

std::vector<platform::SpriteRenderer*> ItemObject::Renderers() const {
    std::vector<platform::SpriteRenderer*> alive;
    for (const auto& ref : _renderers)
        if (platform::SpriteRenderer* r = ref.get()) alive.push_back(r);
    return alive;
}

// Reaches only renderers that already exist. Those built later start masked again, so call this
// after Initialize has completed.
void ItemObject::SetVisible(GameEngine*) {
    for (platform::SpriteRenderer* renderer : Renderers())
        renderer->maskInteraction = platform::SpriteMaskInteraction::None;
}

void ItemObject::Execute(GameEngine*) {
    if (platform::Camera* camera = platform::Camera::Main()) Billboarding(camera->transform()->Position());
}

void ItemObject::OnDestroy() {
    if (platform::GameObject* shadow = _shadow.get()) platform::Object::Destroy(shadow);
}

PLATFORM_REGISTER_COMPONENT(ItemObject, "ItemObject") {
    type.Base<BasicObject>();
}

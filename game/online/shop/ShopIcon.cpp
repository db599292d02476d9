/*
 * Makes item icons in two steps: Create puts a panel into a frame, and Load fills it later. Both
 * forms of Load end in LoadRecipe, which requests the sprites and sets picture and tint from the
 * callback, so a panel has neither from here until the sprites arrive.
 */
#include "game/online/shop/ShopIcon.h"

#include <utility>

#include "game/core/ResourceSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemPaths.h"
#include "platform/object/Ref.h"

CustomItemPanel* ShopIcon::Create(platform::GameObject* frame) {
    if (frame == nullptr) return nullptr;
    ItemPanel* panel = ItemPanel::Instantiate(frame, nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
    if (panel == nullptr) return nullptr;
    panel->SetRaycastTarget(false);
    panel->LocalViewDetail = false;
    return panel;
}

namespace {
void LoadRecipe(CustomItemPanel* panel, const ItemPaths& recipe, platform::Color tint) {
    ResourceSystem* resources = ResourceSystem::Get();
    if (resources == nullptr || panel == nullptr) return;
    // The panel can be destroyed while its sprites load; the callback tests this reference and
    // then drops them.
    platform::Ref<CustomItemPanel> ref(panel);
    resources->LoadSpriteResources(recipe, [ref, tint](std::shared_ptr<SpriteResources> sprites) {
        if (!ref) return;
        ref->SetSprite(std::move(sprites));
        ref->SetColor(tint);
    });
}
}  // namespace

void ShopIcon::Load(CustomItemPanel* panel, std::vector<std::string> paths, platform::Color tint) {
    ItemPaths recipe;
    recipe.Paths = std::move(paths);
    recipe.ColorLayer = 0;
    LoadRecipe(panel, recipe, tint);
}

// Keeps the item on the panel at once, before its picture has loaded.
void ShopIcon::Load(CustomItemPanel* panel, const std::shared_ptr<ItemData>& item) {
    if (panel == nullptr || !item) return;
    panel->ItemData = item;
    LoadRecipe(panel, item->ItemPath(), platform::Color::White());
}

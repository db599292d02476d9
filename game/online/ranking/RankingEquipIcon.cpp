/*
 * Turns an item id and a colour into an item panel under a parent, then fills it in once its
 * sprites arrive. The panel itself exists at once; sprite, colour and item data are set together
 * in the load callback.
 */
#include "game/online/ranking/RankingEquipIcon.h"

#include <memory>

#include "game/core/ResourceSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/ItemUtil.h"
#include "platform/object/Ref.h"

void RankingEquipIcon::Create(platform::GameObject* parent, platform::RectTransform* parentRect, int itemId, int r,
                              int g, int b, int size) {
    if (parent == nullptr) return;
    auto converted = ItemUtil::ConvertItemData(itemId, 0, 0, r, g, b);
    if (!converted || !converted->ItemData) return;
    std::shared_ptr<ItemData> item = converted->ItemData;
    ItemPanel* panel = ItemPanel::Instantiate(parent, parentRect, size, size);
    if (panel == nullptr) return;
    panel->SetRaycastTarget(false);
    panel->LocalViewDetail = false;
    // The sprites may arrive after the panel has been destroyed, so the callback holds a Ref and
    // checks it before it touches the panel.
    platform::Ref<ItemPanel> ref(panel);
    if (ResourceSystem* resources = ResourceSystem::Get())
        resources->LoadSpriteResources(item->ItemPath(), [ref, item](std::shared_ptr<SpriteResources> sprites) {
            if (!ref) return;
            ref->SetSprite(std::move(sprites));
            ref->SetColor(item->Color());
            ref->ItemData = item;
        });
}

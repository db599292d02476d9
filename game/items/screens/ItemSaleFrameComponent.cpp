/*
 * Fills one item slot: SetItemData adds the picture and sets the level badge, SetBring tints the
 * background, and Reset returns the slot to its empty state for reuse.
 */
#include "game/items/screens/ItemSaleFrameComponent.h"

#include "game/items/model/ItemPanel.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

ItemSaleFrameComponent::ItemSaleFrameComponent(platform::GameObject* layout, const std::string& tag) {
    Background = platform::UILayout::Find<platform::Image>(layout, tag + "BG");
    StrongFrame = platform::UILayout::FindRect(layout, tag + "Value");
    StrongText = platform::UILayout::Find<platform::Text>(layout, tag + "Value/Text");
    if (StrongFrame) StrongFrame->gameObject()->SetActive(false);
}

ItemPanel* ItemSaleFrameComponent::SetItemData(const std::shared_ptr<ItemData>& item, bool viewDetail) {
    if (!Background || !item) return nullptr;
    ItemPanel* panel = ItemPanel::Instantiate(Background->gameObject(), nullptr, ItemPanel::PanelSize,
                                              ItemPanel::PanelSize);
    // With viewDetail true the panel keeps its own touch and long press settings; false turns both
    // off.
    if (!viewDetail) {
        panel->SetRaycastTarget(false);
        panel->LocalViewDetail = false;
    }
    ItemLabels::LoadPicture(panel, item);
    panel->ItemData = item;
    // A badge needs a level above 0 and an item that is not a UseItem. The frame is set either
    // way, so level 3 equipment shows it and level 0 equipment hides one left from before.
    const bool level = item->Strong() > 0 && dynamic_cast<const UseItem*>(item.get()) == nullptr;
    if (StrongFrame) StrongFrame->gameObject()->SetActive(level);
    if (level && StrongText) StrongText->SetText(ItemLabels::Level(item->Strong()));
    return panel;
}

void ItemSaleFrameComponent::SetBring(bool flag) {
    // White leaves the background image in its own colours; 0.2 per channel darkens it to a fifth.
    if (Background) Background->color = flag ? platform::Color(1, 1, 1, 1) : platform::Color(0.2f, 0.2f, 0.2f, 1);
}

void ItemSaleFrameComponent::Reset() {
    if (StrongFrame) StrongFrame->gameObject()->SetActive(false);
    if (Background) {
        // Undoes a dark tint from SetBring, so the next item starts as carried in.
        Background->color = platform::Color(1, 1, 1, 1);
        Background->gameObject()->DestroyChildren();
    }
}

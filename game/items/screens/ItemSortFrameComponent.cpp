/*
 * Binds one item slot of a layout and shows an item in it as a picture with level and lock badges.
 * The constructor finds the parts and ends with Reset, so a new slot starts empty. SetItemData
 * then adds the picture under Background and returns it; call Reset before putting in another
 * item, because SetItemData removes neither the old picture nor a level badge already shown.
 */
#include "game/items/screens/ItemSortFrameComponent.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

namespace {
void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}
}  // namespace

ItemSortFrameComponent::ItemSortFrameComponent(platform::GameObject* layout, const std::string& tag) {
    using platform::UILayout;
    Background = UILayout::Find<platform::Image>(layout, tag + "BG");
    Select = UILayout::FindRect(layout, tag + "Select");
    Lock = UILayout::FindRect(layout, tag + "Lock");
    ItemLabels::LockMark(layout, tag + "Lock");
    Strong = UILayout::FindRect(layout, tag + "Value");
    StrongText = UILayout::Find<platform::Text>(layout, tag + "Value/Text");
    if (auto* label = UILayout::Find<platform::Text>(layout, tag + "Select/Text")) {
        MultiText::Add(label, false);
        label->SetText(MessageTextSystem::UI_Select());
    }
    if (StrongText) MultiText::Add(StrongText.get(), false);
    Reset();
}

void ItemSortFrameComponent::Reset() {
    Show(Select, false);
    Show(Lock, false);
    Show(Strong, false);
    // The pictures are children of Background, so this removes them and keeps the background
    // itself.
    if (Background) Background->gameObject()->DestroyChildren();
}

ItemPanel* ItemSortFrameComponent::SetItemData(const std::shared_ptr<ItemData>& itemData, ItemPanel::OnUse onUse) {
    if (!Background || !itemData) return nullptr;
    auto* limit = dynamic_cast<platform::RectTransform*>(Background->transform());
    ItemPanel* panel =
        ItemPanel::Instantiate(Background->gameObject(), limit, ItemPanel::PanelSize, ItemPanel::PanelSize);
    panel->SetRaycastTarget(false);
    panel->SetOnUse(std::move(onUse));
    panel->LocalViewDetail = false;
    ItemLabels::LoadPicture(panel, itemData);
    panel->ItemData = itemData;
    // The badge needs a level above 0 and an item that is no UseItem: Strong() of 3 shows
    // Level(3), while 0 leaves the badge as it was.
    if (itemData->Strong() > 0 && dynamic_cast<const UseItem*>(itemData.get()) == nullptr) {
        Show(Strong, true);
        if (StrongText) StrongText->SetText(ItemLabels::Level(itemData->Strong()));
    }
    Show(Lock, itemData->LockFlg());
    return panel;
}

/*
 * Builds and refills one row of five slots. Load fetches the row template, Instantiate makes a row
 * from it, and Setup looks up the parts of each slot, so Setup has to run before a slot can be
 * used. One SetItemData creates a picture and the other moves an existing one in. Both go through
 * Frame for the bounds check and Mark for the badges, then store the picture in the slot's Panel,
 * where FindItemPanel reads it.
 */
#include "game/items/screens/ItemSortPUIBridge.h"

#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemSortPUIBridge, "ItemSortPUIBridge") { type.Base<CustomPUIBridge>(); }

namespace {

void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
    if (rect) rect->gameObject()->SetActive(flg);
}

void Label(platform::GameObject* layout, const std::string& path, const std::string& text) {
    if (auto* t = platform::UILayout::Find<platform::Text>(layout, path)) {
        MultiText::Add(t, true);
        t->SetText(text);
    }
}

}  // namespace

ItemSortPUIFrameComponent::ItemSortPUIFrameComponent(platform::GameObject* layout, const std::string& tag) {
    using platform::UILayout;
    // The tag is a path that ends in a slash, so for the first slot this looks up
    // SafeArea/ItemSortPUI/Item/ItemFrame1/BG.
    Background = UILayout::Find<platform::Image>(layout, tag + "BG");
    Select = UILayout::FindRect(layout, tag + "Select");
    Carry = UILayout::FindRect(layout, tag + "Carry");
    LockIcon = UILayout::FindRect(layout, tag + "Lock");
    ItemLabels::LockMark(layout, tag + "Lock");
    Strong = UILayout::FindRect(layout, tag + "Value");
    StrongValue = UILayout::Find<platform::Text>(layout, tag + "Value/Text");
    Label(layout, tag + "Select/Text", MessageTextSystem::UI_Select());
    Label(layout, tag + "Carry/Text", MessageTextSystem::UI_ItemSort_Bring());
    if (StrongValue) MultiText::Add(StrongValue.get(), false);
    for (const auto& badge : {Select, Carry, LockIcon, Strong}) Show(badge, false);
}

void ItemSortPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        // Without a loader the callback still runs, with null, so a caller waiting for it can go
        // on.
        onComplete(nullptr);
    }
}

ItemSortPUIBridge* ItemSortPUIBridge::Instantiate(platform::GameObject* parent,
                                                  const std::shared_ptr<platform::Template>& rowTemplate,
                                                  platform::RectTransform* parentRect) {
    return InstantiateRow<ItemSortPUIBridge>(parent, rowTemplate, parentRect);
}

void ItemSortPUIBridge::Setup(platform::RectTransform* parentRect) {
    CustomPUIBridge::Setup(parentRect);
    // Slots count from 0 but the layout names count from 1: index 4 is ItemFrame5.
    for (int i = 0; i < SlotCount; ++i)
        ItemFrames[static_cast<size_t>(i)] = std::make_unique<ItemSortPUIFrameComponent>(
            _ui.get(), "SafeArea/ItemSortPUI/Item/ItemFrame" + std::to_string(i + 1) + "/");
}

// The level badge is only switched on here, while the lock badge is set either way. A slot that is
// refilled needs ResetItemData first, or an item of level 0 would keep the level of the item
// before it. Use items get no level badge.
void ItemSortPUIBridge::Mark(ItemSortPUIFrameComponent& slot, const ItemData& item) {
    if (item.Strong() > 0 && dynamic_cast<const UseItem*>(&item) == nullptr) {
        Show(slot.Strong, true);
        if (slot.StrongValue) slot.StrongValue->SetText(ItemLabels::Level(item.Strong()));
    }
    Show(slot.LockIcon, item.LockFlg());
}

ItemPanel* ItemSortPUIBridge::SetItemData(int index, const std::shared_ptr<ItemData>& itemData,
                                          platform::RectTransform* parentRect, ItemPanel::OnUse onUse) {
    ItemSortPUIFrameComponent* slot = Frame(index);
    if (slot == nullptr || !slot->Background || !itemData) return nullptr;
    ItemPanel* panel = ItemPanel::Instantiate(slot->Background->gameObject(), parentRect, ItemPanel::PanelSize,
                                              ItemPanel::PanelSize);
    panel->SetRaycastTarget(false);
    panel->SetOnUse(std::move(onUse));
    panel->LocalViewDetail = false;
    ItemLabels::LoadPicture(panel, itemData);
    panel->ItemData = itemData;
    Mark(*slot, *itemData);
    slot->Panel = panel;
    return panel;
}

void ItemSortPUIBridge::SetItemData(ItemPanel* panel, int index) {
    ItemSortPUIFrameComponent* slot = Frame(index);
    if (slot == nullptr || panel == nullptr || !slot->Background) return;
    // The carried badge is not touched, so the caller shows it after the move. The slot the
    // picture came from is not told either; ResetItemData clears it beforehand.
    panel->SetParent(slot->Background->transform());
    if (panel->ItemData) Mark(*slot, *panel->ItemData);
    slot->Panel = panel;
}

void ItemSortPUIBridge::ResetItemData() {
    for (const auto& slot : ItemFrames) {
        if (!slot) continue;
        Show(slot->Strong, false);
        Show(slot->LockIcon, false);
        Show(slot->Carry, false);
        // After this FindItemPanel returns null for the slot, so a caller that wants to reuse the
        // pictures must collect them first.
        slot->Panel.Reset();
    }
}

ItemPanel* ItemSortPUIBridge::FindItemPanel(int index) const {
    ItemSortPUIFrameComponent* slot = Frame(index);
    return slot != nullptr ? slot->Panel.get() : nullptr;
}

ItemSortPUIFrameComponent* ItemSortPUIBridge::Frame(int index) const {
    // An index outside 0 to 4 gives null, which FindItemPanel and both SetItemData overloads test
    // for.
    if (index < 0 || index >= SlotCount) return nullptr;
    return ItemFrames[static_cast<size_t>(index)].get();
}

void ItemSortPUIBridge::SetActive(bool flag) {
    if (_ui) _ui->SetActive(flag);
}

bool ItemSortPUIBridge::IsActive() const { return _ui && _ui->ActiveSelf(); }

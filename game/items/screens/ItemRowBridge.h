#pragma once
// A row of five item slots in a scrolling list (the item list, the sale list
// and the enhancement popups). The screen decides what goes where; the row
// creates, moves and marks pictures. Frame is the slot kind, with a picture
// place (Background), a lock mark, a level badge and the picture it holds.
#include <array>
#include <memory>
#include <string>

#include "game/core/CustomUIBridge.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/ItemLabels.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

template <class Frame>
class ItemRowBridge : public CustomPUIBridge {
public:
    using FrameType = Frame;
    static constexpr int SlotCount = 5;

    // A new picture of the item in slot index: it lets drags through to the
    // list, takes taps through onUse and opens no detail window.
    ItemPanel* SetItemData(int index, const std::shared_ptr<ItemData>& itemData, platform::RectTransform* parentRect,
                           ItemPanel::OnUse onUse) {
        Frame* slot = FrameAt(index);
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
    // Moves an existing picture into slot index.
    void SetItemData(ItemPanel* panel, int index) {
        Frame* slot = FrameAt(index);
        if (slot == nullptr || panel == nullptr || !slot->Background) return;
        panel->SetParent(slot->Background->transform());
        if (panel->ItemData) Mark(*slot, *panel->ItemData);
        slot->Panel = panel;
    }
    // Hides the level and lock marks and forgets the pictures (they stay until moved).
    void ResetItemData() {
        for (const auto& slot : ItemFrames) {
            if (!slot) continue;
            Show(slot->Strong, false);
            Show(slot->LockIcon, false);
            slot->Panel.Reset();
        }
    }
    ItemPanel* FindItemPanel(int index) const {
        Frame* slot = FrameAt(index);
        return slot != nullptr ? slot->Panel.get() : nullptr;
    }
    Frame* FrameAt(int index) const {
        if (index < 0 || index >= SlotCount) return nullptr;
        return ItemFrames[static_cast<size_t>(index)].get();
    }
    void SetActive(bool flag) {
        if (_ui) _ui->SetActive(flag);
    }
    bool IsActive() const { return _ui && _ui->ActiveSelf(); }

    std::array<std::unique_ptr<Frame>, SlotCount> ItemFrames;

protected:
    // Slots "<stem>1/" to "<stem>5/", each reset.
    void BuildFrames(const std::string& stem) {
        for (int i = 0; i < SlotCount; ++i) {
            auto slot = std::make_unique<Frame>(_ui.get(), stem + std::to_string(i + 1) + "/");
            slot->Reset();
            ItemFrames[static_cast<size_t>(i)] = std::move(slot);
        }
    }
    static void Show(const platform::Ref<platform::RectTransform>& rect, bool flg) {
        if (rect) rect->gameObject()->SetActive(flg);
    }

private:
    static void Mark(Frame& slot, const ItemData& item) {
        if (item.Strong() > 0 && dynamic_cast<const UseItem*>(&item) == nullptr) {
            Show(slot.Strong, true);
            if (slot.StrongValue) slot.StrongValue->SetText(ItemLabels::Level(item.Strong()));
        }
        Show(slot.LockIcon, item.LockFlg());
    }
};

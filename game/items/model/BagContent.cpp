/*
 * Keeps the item panels of a bag in order and shows them on a row of frames. AddItem creates a
 * panel, wires its use callback and starts loading its pictures; ViewUI then pairs panels with
 * frames by position, and ReviewUI refreshes the frames already paired. Equipping works by
 * clicking the matching panel. Update can fill this content with copies of another one's panels.
 * Panels are held by reference and may be gone, so the loops check each before using it.
 */
#include "game/items/model/BagContent.h"

#include <algorithm>

#include "game/core/ResourceSystem.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/UseItem.h"
#include "platform/object/Object.h"

namespace {

// Loads the item's pictures and shows them on the icon, if it is still there.
void LoadPictures(CustomItemPanel* panel, const std::shared_ptr<ItemData>& item) {
    ResourceSystem* resources = ResourceSystem::Get();
    if (resources == nullptr || !item) return;
    // The load may finish after the panel is destroyed; the reference lets the callback notice
    // that, where a raw pointer would dangle. The item is captured too and stays alive until then.
    platform::Ref<CustomItemPanel> ref(panel);
    resources->LoadSpriteResources(item->ItemPath(), [ref, item](std::shared_ptr<SpriteResources> sprites) {
        if (!ref) return;
        ref->SetSprite(std::move(sprites));
        ref->SetColor(item->Color());
    });
}

bool IsUse(const CustomItemPanel& panel) { return dynamic_cast<const UseItem*>(panel.ItemData.get()) != nullptr; }

}  // namespace

BagContent::BagContent() : _onUse(std::make_shared<ItemPanel::OnUse>()) {}

ItemPanel* BagContent::AddItem(std::shared_ptr<ItemData> itemData, ItemBagControl* control) {
    ItemPanel* panel = ItemPanel::Instantiate(nullptr, nullptr, ItemPanel::PanelSize, ItemPanel::PanelSize);
    panel->SetControl(control);
    // The panel holds the shared callback weakly, so a panel that outlives this content calls
    // nothing. The function is looked up at the time of use, so a handler assigned into it later
    // also reaches panels made earlier.
    std::weak_ptr<ItemPanel::OnUse> onUse = _onUse;
    panel->SetOnUse([onUse](ItemPanel* p, std::shared_ptr<ItemData> data) {
        if (auto callback = onUse.lock(); callback && *callback) (*callback)(p, std::move(data));
    });
    panel->SetRaycastTarget(true);
    _itemPanels.emplace_back(panel);
    panel->ItemData = itemData;
    LoadPictures(panel, itemData);
    return panel;
}

void BagContent::OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData) {
    if (*_onUse) (*_onUse)(itemPanel, std::move(itemData));
}

bool BagContent::SetEquip(int itemId, int multiId) {
    for (const auto& panel : _itemPanels) {
        if (!panel || !panel->ItemData || !panel->ItemData->JsonData()) continue;
        // Both ids must match, which tells apart items that share an item id. The first match is
        // clicked and ends the search.
        if (panel->ItemData->JsonData()->Id == itemId && panel->ItemData->MultiId() == multiId) {
            panel->OnClick();
            return true;
        }
    }
    return false;
}

// Clicks the first panel in bag order whose item passes the test, and does nothing when none does.
// The test receives an existing item, but has to check JsonData itself.
void BagContent::TapFirst(bool (*matches)(const ItemData&)) {
    for (const auto& panel : _itemPanels) {
        if (panel && panel->ItemData && matches(*panel->ItemData)) {
            panel->OnClick();
            return;
        }
    }
}

void BagContent::SetAutoEquipWeapon() {
    TapFirst([](const ItemData& item) {
        return item.JsonData() && item.JsonData()->Type == ItemJsonData::ItemType::Weapon;
    });
}

void BagContent::SetAutoEquipArmor() {
    TapFirst([](const ItemData& item) {
        return item.JsonData() && item.JsonData()->Type == ItemJsonData::ItemType::Armor;
    });
}

void BagContent::RemoveItem(CustomItemPanel* panel) {
    auto it = std::find_if(_itemPanels.begin(), _itemPanels.end(),
                           [panel](const platform::Ref<CustomItemPanel>& p) { return p.get() == panel; });
    // A panel that is not in this list is left alone, not destroyed.
    if (it == _itemPanels.end()) return;
    _itemPanels.erase(it);
    if (panel != nullptr) platform::Object::Destroy(panel->gameObject());
}

void BagContent::RemoveItem(int index) {
    if (index < 0 || index >= Count()) return;
    // Copied before the erase, which removes the list's own reference and moves the later panels
    // down one index.
    platform::Ref<CustomItemPanel> panel = _itemPanels[static_cast<size_t>(index)];
    _itemPanels.erase(_itemPanels.begin() + index);
    if (panel) platform::Object::Destroy(panel->gameObject());
}

void BagContent::ClearItemPanel() {
    for (const auto& panel : _itemPanels)
        if (panel) platform::Object::Destroy(panel->gameObject());
    _itemPanels.clear();
}

void BagContent::SetLock(bool flg) {
    for (const auto& panel : _itemPanels)
        if (panel) panel->SetLock(flg);
}

void BagContent::SetEnable(bool flg) {
    for (const auto& panel : _itemPanels)
        if (panel) panel->SetActive(flg);
}

void BagContent::ResetSelect() {
    for (const auto& panel : _itemPanels)
        if (panel) panel->Select = false;
}

void BagContent::ViewUI(const std::vector<ItemFrameComponent*>& frames) {
    // All frames are blanked first, since the pairing below covers only as many as there are
    // panels: with 3 panels and 5 frames, the last two stay in this empty state.
    for (ItemFrameComponent* frame : frames) {
        if (frame == nullptr) continue;
        frame->SetSelect(false);
        frame->SetBring(true);
        frame->SetStrong(0);
        frame->SetEquip(false);
    }
    const size_t n = std::min(frames.size(), _itemPanels.size());
    for (size_t i = 0; i < n; ++i) {
        CustomItemPanel* panel = _itemPanels[i].get();
        ItemFrameComponent* frame = frames[i];
        // A missing panel leaves its frame blank; the panels after it do not move up.
        if (panel == nullptr || frame == nullptr) continue;
        panel->ItemFrame = frame;
        if (platform::RectTransform* locate = frame->GetLocate()) panel->SetParent(locate);
        frame->SetSelect(panel->Select);
        frame->SetBring(panel->ItemData && panel->ItemData->Bring());
        // A use item skips this, so its frame keeps the 0 set above.
        if (!IsUse(*panel)) frame->SetStrong(panel->ItemData ? panel->ItemData->Strong() : 0);
        frame->SetEquip(panel->Equip);
    }
}

// Works on the frames linked by ViewUI without moving a panel. The given panel matters only if it
// holds a use item: its frame is then marked as brought whatever the item says.
void BagContent::ReviewUI(CustomItemPanel* panel) {
    for (const auto& p : _itemPanels) {
        if (!p || !p->ItemFrame) continue;
        ItemFrameComponent* frame = p->ItemFrame.get();
        frame->SetSelect(p->Select);
        frame->SetBring(p->ItemData && p->ItemData->Bring());
        frame->SetEquip(p->Equip);
        if (!IsUse(*p))
            frame->SetStrong(p->ItemData ? p->ItemData->Strong() : 0);
        else if (p.get() == panel)
            frame->SetBring(true);
    }
}

void BagContent::Update() {
    if (_cacheContent == nullptr) return;
    // The copy waits for the counter to reach 1: starting from 0, the first call with a source
    // only counts and the second one copies.
    if (_addCount == 1) {
        for (const auto& source : _cacheContent->_itemPanels) {
            if (!source) continue;
            // The copy shares the item data with its source but gets no control, and its use
            // callback is that of this content. Selection and equip state are carried over by
            // hand.
            ItemPanel* copy = AddItem(source->ItemData, nullptr);
            copy->Select = source->Select;
            copy->Equip = source->Equip;
        }
        // Dropping the source makes later calls return at the top, so the panels are copied once.
        _cacheContent = nullptr;
    }
    ++_addCount;
}

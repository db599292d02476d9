/*
 * Runs the window in which the player picks what to give up when a new item does not fit.
 * Initialize locks the bag and wires the button, SetGetItem shows the new item, and SetViewContent
 * supplies the bag's content. Update then turns a short press into a choice through SetRemoveItem,
 * and OnClickDecide carries it out, reports it, closes the window and unlocks the bag. The chosen
 * panel and its index, -1 for the new item, link those last two steps.
 */
#include "game/dungeon/engine/hud/ItemOverflowWindow.h"

#include "game/core/ResourceSystem.h"
#include "game/core/SoundManager.h"
#include "game/dungeon/engine/hud/BattleDiscardUIBridge.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemBag.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemPanel.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(ItemOverflowWindow, "ItemOverflowWindow") {
    type.Field("_ui", &ItemOverflowWindow::_ui);
}

CustomItemPanel* ItemOverflowWindow::GetItemPanel() const { return _getItem.get(); }
CustomItemPanel* ItemOverflowWindow::RemovePanel() const { return _removePanel.get(); }

void ItemOverflowWindow::Initialize(OnDecideClick onDecide, ItemBagControl::OnLockUnLock onLock,
                                    ItemBagControl::OnLockUnLock onUnLock) {
    _onDecide = std::move(onDecide);
    _onLock = std::move(onLock);
    _onUnLock = std::move(onUnLock);
    // The bag takes no input while the window is open.
    if (_onLock) _onLock();
    BattleDiscardUIBridge* ui = _ui.get();
    if (ui == nullptr) return;
    BattleDiscardUIComponents& c = ui->Components();
    if (c.DecideButton) {
        // Nothing is chosen yet; SetRemoveItem enables the button with the first choice.
        c.DecideButton->SetInteractable(false);
        // The listener holds a Ref, so a click that comes after this component has gone does
        // nothing.
        platform::Ref<ItemOverflowWindow> self(this);
        c.DecideButton->onClick.AddListener([self] {
            if (self) self->OnClickDecide();
        });
    }
    // Clears the marks of the frame before use and puts an empty panel on its holder, for
    // SetGetItem to fill.
    if (ItemFrameComponent* drop = c.DropFrame.get()) {
        drop->SetSelect(false);
        drop->SetStrong(0);
        drop->SetEquip(false);
        _getItem = CustomItemPanel::Instantiate(drop->GetLocate() ? drop->GetLocate()->gameObject() : nullptr,
                                                drop->GetLocate(), ItemPanel::PanelSize, ItemPanel::PanelSize);
    }
    c.QuickDetail.SetItemData(nullptr);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().DialogSe);
}

void ItemOverflowWindow::SetGetItem(std::shared_ptr<ItemData> itemData) {
    if (!itemData) return;
    platform::Ref<ItemOverflowWindow> self(this);
    // Window and panel are looked up again when the picture arrives, since either may have gone by
    // then. Null sprites are accepted: colour, data and detail are still set.
    const auto show = [self, itemData](std::shared_ptr<SpriteResources> sprites) {
        ItemOverflowWindow* w = self.get();
        CustomItemPanel* panel = w != nullptr ? w->_getItem.get() : nullptr;
        if (panel == nullptr) return;
        if (sprites) panel->SetSprite(std::move(sprites));
        panel->SetColor(itemData->Color());
        panel->ItemData = itemData;
        BattleDiscardUIBridge* ui = w->_ui.get();
        ItemFrameComponent* drop = ui != nullptr ? ui->Components().DropFrame.get() : nullptr;
        panel->ItemFrame = drop;
        // Items of type Use get no level; for the others SetStrong hides the mark at level 0.
        if (drop != nullptr && itemData->GetItemType() != ItemData::ItemType::Use) drop->SetStrong(itemData->Strong());
        w->ShowDetail(itemData);
    };
    if (ResourceSystem* resources = ResourceSystem::Get())
        resources->LoadSpriteResources(itemData->ItemPath(), show);
    else
        show(nullptr);
}

// The window shows and edits a copy, while the originals are kept as plain pointers for
// OnClickDecide to remove from. Both must therefore stay alive until the decision.
void ItemOverflowWindow::SetViewContent(ItemBag* bag, BagContent* content) {
    _originBag = bag;
    _originContent = content;
    _content.CopyContent(content);
}

void ItemOverflowWindow::ShowDetail(const std::shared_ptr<ItemData>& item) {
    if (BattleDiscardUIBridge* ui = _ui.get()) {
        ui->Components().QuickDetail.SetItemData(item.get());
        ui->Components().QuickDetail.SetActive(true);
    }
}

void ItemOverflowWindow::Update() {
    if (_dead) return;
    // Counts frames down to below zero. From a _lockTime of 2 the values run 1, 0, -1, so the
    // third Update lifts the lock and goes straight on to read input.
    if (_unlockReq) {
        --_lockTime;
        if (_lockTime < 0) {
            _lock = false;
            _unlockReq = false;
        }
    }
    if (_lock) return;
    BattleDiscardUIBridge* ui = _ui.get();
    _content.Update();
    if (ui != nullptr) _content.ViewUI(ui->Components().ItemFrames);

    // Nothing is chosen while the button is held. Time adds up here, and once past LongPressTime
    // the coming release is marked as no choice.
    if (platform::Input::GetMouseButton(0)) {
        // A long press asks for the detail window, it is not a choice.
        _touchTime += platform::Time::DeltaTime();
        if (_touchTime > LongPressTime) _clickCancel = true;
        return;
    }
    if (!platform::Input::GetMouseButtonUp(0)) return;
    const platform::Vector2 at = platform::Input::MousePosition();
    if (!_clickCancel) {
        // The new item is passed with index -1, which OnClickDecide takes to mean that the bag
        // stays as it is.
        if (CustomItemPanel* got = _getItem.get(); got != nullptr && got->IsTouch(at)) SetRemoveItem(got, -1);
        const auto& panels = _content.ItemPanels();
        for (size_t i = 0; i < panels.size(); ++i) {
            // Slots without a panel are skipped but still counted, so the index matches the
            // position in the content.
            CustomItemPanel* panel = panels[i].get();
            if (panel != nullptr && panel->IsTouch(at)) {
                SetRemoveItem(panel, static_cast<int>(i));
                break;
            }
        }
    }
    // Reset after every release, chosen or not, so that one long press does not spoil the next
    // tap.
    _clickCancel = false;
    _touchTime = 0.0f;
}

void ItemOverflowWindow::SetRemoveItem(CustomItemPanel* panel, int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySelectSe();
    // All earlier marks are taken off first, in the bag, on the frame and on the new item, so that
    // one choice is marked at a time. A null panel stops after this and leaves nothing chosen.
    _content.ResetSelect();
    BattleDiscardUIBridge* ui = _ui.get();
    if (ui != nullptr && ui->Components().DropFrame) ui->Components().DropFrame->SetSelect(false);
    if (_getItem) _getItem->Select = false;
    _removePanel = panel;
    _removeIndex = index;
    if (panel == nullptr) return;
    panel->Select = true;
    if (ItemFrameComponent* frame = panel->ItemFrame.get()) frame->SetSelect(true);
    ShowDetail(panel->ItemData);
    if (ui != nullptr && ui->Components().DecideButton) ui->Components().DecideButton->SetInteractable(true);
}

void ItemOverflowWindow::OnClickDecide() {
    CustomItemPanel* removed = _removePanel.get();
    // The button is live only after a choice; a panel gone since reads as none.
    if (removed == nullptr || _dead) return;
    std::shared_ptr<ItemData> getItem = _getItem ? _getItem->ItemData : nullptr;
    // Holds a share of the item, so it is still there for the callback after the bag has let go of
    // it.
    std::shared_ptr<ItemData> removeItem = removed->ItemData;
    // The callback receives the item to take and then the item given up. Choosing slot 2 removes
    // it from the bag, the content and the copy, and reports the new item with the removed one.
    if (_removeIndex >= 0) {
        if (_originBag != nullptr) _originBag->RemoveItem(removeItem);
        if (_originContent != nullptr) _originContent->RemoveItem(_removeIndex);
        _content.RemoveItem(removed);
        if (_onDecide) _onDecide(getItem, removeItem);
    } else {
        // Here the new item itself is given up: nothing is taken and no slot changes.
        if (_onDecide) _onDecide(nullptr, getItem);
    }
    // From here on Update and further clicks return at once, so the decision is not carried out
    // twice.
    _dead = true;
    if (BattleDiscardUIBridge* ui = _ui.get()) platform::Object::Destroy(ui->gameObject());
    if (_onUnLock) _onUnLock();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
}

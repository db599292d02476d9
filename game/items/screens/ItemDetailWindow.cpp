/*
 * Holds the state of an open detail window and undoes it exactly once. Initialize fills the
 * bridge's blocks, then turns off long presses, calls onLock and locks the direction pad; Restore
 * reverses this. Both OnClickOk and OnDestroy go through Restore, and the _open flag makes the
 * second of them do nothing.
 */
#include "game/items/screens/ItemDetailWindow.h"

#include "game/core/SoundManager.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/UseItem.h"
#include "game/items/screens/ItemDetailUIBridge.h"

PLATFORM_REGISTER_COMPONENT(ItemDetailWindow, "ItemDetailWindow") { type.Field("_ui", &ItemDetailWindow::_ui); }

void ItemDetailWindow::Initialize(std::shared_ptr<ItemData> itemData, std::shared_ptr<ItemData> equipData,
                                  bool viewCost, OnLockUnLock onLock, OnLockUnLock onUnLock) {
    _itemData = std::move(itemData);
    _equipData = std::move(equipData);
    _viewCost = viewCost;
    if (!_ui) _ui = gameObject()->GetComponent<ItemDetailUIBridge>();
    // The item counts as equipped when it is the very same object as equipData, not merely an
    // equal one.
    if (_ui && _ui->ItemDetail) _ui->ItemDetail->SetItemData(_itemData, _itemData && _itemData == _equipData);
    if (_ui && _ui->EquipDetail) {
        if (_equipData) _ui->EquipDetail->SetItemData(_equipData, true);
        _ui->EquipDetail->SetActive(static_cast<bool>(_equipData));
    }
    const bool equip = dynamic_cast<const EquipItem*>(_itemData.get()) != nullptr;
    const bool use = dynamic_cast<const UseItem*>(_itemData.get()) != nullptr;
    // Has to follow SetItemData, which shows the cost of a skill regardless of viewCost. Equip and
    // use items keep what SetItemData chose.
    if (!equip && !use && _ui && _ui->ItemDetail) _ui->ItemDetail->SetActiveCost(_viewCost);

    _onLock = std::move(onLock);
    _onUnLock = std::move(onUnLock);
    CustomItemPanel::ViewDetail = false;
    _open = true;
    if (_onLock) _onLock();
    if (InputController* pad = InputController::Exists() ? InputController::Instance() : nullptr) {
        _lock = pad->InputLock();
        pad->SetInputLock(true);
    }
}

void ItemDetailWindow::Restore() {
    if (!_open) return;
    // Cleared before the callback runs, so a close that comes in from inside it finds nothing left
    // to undo.
    _open = false;
    CustomItemPanel::ViewDetail = true;
    if (_onUnLock) _onUnLock();
    if (InputController* pad = InputController::Exists() ? InputController::Instance() : nullptr)
        pad->SetInputLock(_lock);
}

void ItemDetailWindow::OnClickOk() {
    // A further click that arrives after the first one, before the object is gone, ends here and
    // plays no second sound.
    if (!_open) return;
    Restore();
    platform::Object::Destroy(gameObject());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
}

void ItemDetailWindow::OnDestroy() { Restore(); }

#pragma once
// The discard window's logic: the player picks one bag item to throw away for
// the new one, or the new one itself, and confirms. It holds the bag control
// while it is open, and its own input wakes again only on the third frame
// after an unlock.
#include <functional>
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "game/items/model/BagContent.h"
#include "game/items/model/ItemBagControl.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class BattleDiscardUIBridge;
class CustomItemPanel;
class ItemBag;
class ItemData;

class ItemOverflowWindow : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ItemOverflowWindow);

public:
    static constexpr float LongPressTime = 0.45f;
    // getItem: the new item to add (none when it was thrown away); removeItem: the one thrown away.
    using OnDecideClick = std::function<void(std::shared_ptr<ItemData> getItem, std::shared_ptr<ItemData> removeItem)>;

    void Initialize(OnDecideClick onDecide, ItemBagControl::OnLockUnLock onLock, ItemBagControl::OnLockUnLock onUnLock);
    void SetGetItem(std::shared_ptr<ItemData> itemData);
    // The bag and its full section; the window shows a copy of the section.
    void SetViewContent(ItemBag* bag, BagContent* content);
    void LockUI() { _lock = true; }
    // The lock clears on the third frame after the request.
    void UnLockUI() {
        _unlockReq = true;
        _lockTime = 2;
    }
    bool Lock() const { return _lock; }
    bool IsDead() const { return _dead; }

    void SetRemoveItem(CustomItemPanel* panel, int index);
    void OnClickDecide();

    CustomItemPanel* GetItemPanel() const;
    CustomItemPanel* RemovePanel() const;
    int RemoveIndex() const { return _removeIndex; }
    BagContent& Content() { return _content; }

    platform::Ref<BattleDiscardUIBridge> _ui;

protected:
    void Update() override;

private:
    void ShowDetail(const std::shared_ptr<ItemData>& item);

    platform::Ref<CustomItemPanel> _getItem;
    BagContent _content;
    BagContent* _originContent = nullptr;
    ItemBag* _originBag = nullptr;
    platform::Ref<CustomItemPanel> _removePanel;
    int _removeIndex = -1;
    ItemBagControl::OnLockUnLock _onLock, _onUnLock;
    OnDecideClick _onDecide;
    bool _lock = false;
    bool _unlockReq = false;
    int _lockTime = 0;
    bool _dead = false;
    bool _clickCancel = false;
    float _touchTime = 0.0f;
};

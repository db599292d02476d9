#pragma once
// The behaviour of the detail window: while it is open no other long press
// opens a detail and the dungeon's direction pad is locked; closing gives
// both back as they were.
#include <functional>
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class ItemData;
class ItemDetailUIBridge;

class ItemDetailWindow : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ItemDetailWindow);

public:
    using OnLockUnLock = std::function<void()>;

    void Initialize(std::shared_ptr<ItemData> itemData, std::shared_ptr<ItemData> equipData, bool viewCost,
                    OnLockUnLock onLock, OnLockUnLock onUnLock);
    void OnClickOk();

    const std::shared_ptr<ItemData>& Item() const { return _itemData; }
    const std::shared_ptr<ItemData>& Equip() const { return _equipData; }
    bool ViewCost() const { return _viewCost; }

protected:
    // Gone without a close (its scene went): the switch and the pad come back.
    void OnDestroy() override;

private:
    void Restore();

    platform::Ref<ItemDetailUIBridge> _ui;
    OnLockUnLock _onLock;
    OnLockUnLock _onUnLock;
    bool _lock = false;
    bool _open = false;
    std::shared_ptr<ItemData> _itemData;
    std::shared_ptr<ItemData> _equipData;
    bool _viewCost = true;
};

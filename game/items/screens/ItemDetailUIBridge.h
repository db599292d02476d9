#pragma once
// The item detail window: an item's name, level, colour and description,
// the equipped item of its kind beside it, and its skill cost when asked.
// Its OK button closes it.
#include <functional>
#include <memory>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class ItemData;

class ItemDetailUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemDetailUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemDetailUI";
    using OnLockUnLock = std::function<void()>;
    using OnComplete = std::function<void(ItemDetailUIBridge*)>;

    // equipData none: no comparison. onLock runs when the window opens,
    // onUnLock when OK closes it.
    static void Instantiate(std::shared_ptr<::ItemData> itemData, std::shared_ptr<::ItemData> equipData,
                            bool viewCost, OnLockUnLock onLock, OnLockUnLock onUnLock, OnComplete onComplete);

    const std::shared_ptr<::ItemData>& ItemData() const { return _itemData; }
    const std::shared_ptr<::ItemData>& EquipData() const { return _equipData; }
    bool ViewCost() const { return _viewCost; }
    platform::Button* OkButton() const { return _okButton.get(); }

protected:
    void Awake() override;

private:
    void Show(std::shared_ptr<::ItemData> itemData, std::shared_ptr<::ItemData> equipData, bool viewCost,
              OnLockUnLock onUnLock);

    std::shared_ptr<::ItemData> _itemData;
    std::shared_ptr<::ItemData> _equipData;
    bool _viewCost = true;
    platform::Ref<platform::Button> _okButton;
    OnLockUnLock _onUnLock;
};

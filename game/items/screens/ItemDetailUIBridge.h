#pragma once
// The item detail window: the long-pressed item's detail and, in a run, the
// equipped item of its kind beside it. The close button or a tap on the
// shade closes it.
#include <functional>
#include <memory>

#include "game/core/CustomUIBridge.h"
#include "game/items/screens/ItemDetailComponent.h"
#include "game/items/screens/ItemDetailWindow.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class ItemData;
class ItemDetailWindow;

class ItemDetailUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemDetailUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemDetailUI";
    using OnLockUnLock = std::function<void()>;
    using OnComplete = std::function<void(ItemDetailUIBridge*)>;

    // equipData may be none. The long-press switch of every item picture is
    // off from this call on, so a second long press before the window
    // arrives opens nothing; it comes back when the window closes, goes, or
    // never arrives.
    static void Instantiate(std::shared_ptr<::ItemData> itemData, std::shared_ptr<::ItemData> equipData,
                            bool viewCost, OnLockUnLock onLock, OnLockUnLock onUnLock, OnComplete onComplete);
    void Initialize();

    const std::shared_ptr<::ItemData>& ItemData() const;
    const std::shared_ptr<::ItemData>& EquipData() const;
    bool ViewCost() const;
    ItemDetailWindow* Window() const { return _window.get(); }

    std::unique_ptr<ItemDetailComponent> ItemDetail;
    std::unique_ptr<ItemDetailComponent> EquipDetail;
    platform::Ref<platform::Button> Close;
    platform::Ref<platform::Image> Background;

protected:
    void Awake() override;

private:
    platform::Ref<ItemDetailWindow> _window;
};

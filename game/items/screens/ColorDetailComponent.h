#pragma once
// What the equipment and skill-piece detail panels share: name with level,
// description, the three colour values, the icon place, the lock buttons
// that lock the shown item (with the owner's lock marks kept in step) and
// the magnifier that opens the share card. Built without buttons (the
// enhancement screens) it has a caption label instead.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/data/ColorRGB.h"
#include "game/items/screens/ItemPostOpener.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ItemData;
class TextSetComponent;

class ColorDetailComponent {
public:
    // The new lock flag and the item, after a lock button changed it.
    using OnLockClick = std::function<void(bool lockFlg, std::shared_ptr<ItemData> itemData)>;

    virtual ~ColorDetailComponent();
    ColorDetailComponent(const ColorDetailComponent&) = delete;
    ColorDetailComponent& operator=(const ColorDetailComponent&) = delete;

    void SetItemData(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon, OnLockClick onLock);
    void Reset();
    void Lock();
    void Unlock();
    void OnClickLock();
    void OnClickUnlock();
    void OnClickGlass();
    void SetLockIcon2(platform::GameObject* lockIcon) { _lockIcon2 = lockIcon; }

    const std::shared_ptr<ItemData>& Item() const { return _itemData; }
    bool IsGlassOpen() const { return _glass.IsOpen(); }
    platform::Button* LockOnButton() const { return _lockOnBtn.get(); }
    platform::Button* LockOffButton() const { return _lockOffBtn.get(); }
    platform::Button* GlassButton() const { return _grassBtn.get(); }

    platform::Ref<platform::RectTransform> Root;
    platform::Ref<platform::Image> ItemFrame;

protected:
    ColorDetailComponent(platform::GameObject* layout, const std::string& tag, bool btn);
    // Call at the end of the derived constructor: the label and the first unlocked look.
    void Finish(platform::GameObject* layout, const std::string& tag, bool btn,
                const std::optional<std::string>& label);
    // The preview form of the enhancement screens: given texts, the lock look of itemData.
    void ShowPreview(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon,
                     const std::string& name, const std::string& detail, int strong, const ColorRGB& status);
    static void WriteColor(const platform::Ref<platform::Text> (&texts)[3], const ColorRGB& color);

    // The caption and cost of the kind.
    virtual void ShowKind(const ItemData& item) = 0;
    virtual void ResetKind() = 0;

private:
    void ChangeLock(bool lockFlg);

    std::unique_ptr<TextSetComponent> _detail;
    platform::Ref<platform::Text> _name;
    platform::Ref<platform::Text> _status[3];
    platform::Ref<platform::Button> _lockOnBtn, _lockOffBtn, _grassBtn;
    std::shared_ptr<ItemData> _itemData;
    platform::Ref<platform::GameObject> _lockIcon;
    platform::Ref<platform::GameObject> _lockIcon2;
    ItemPostOpener _glass;
    OnLockClick _onLockClick;
    // Shared with the lock request, which may answer after the panel is gone.
    std::shared_ptr<ColorDetailComponent*> _self;
};

#pragma once
// The item icon: the layered picture of an item with a tap and a long press.
// A long press opens the item's detail window beside the equipped item of
// its kind, unless detail windows are switched off for every panel
// (ViewDetail) or for this one (LocalViewDetail).
#include <functional>
#include <memory>
#include <optional>

#include "game/core/CustomBehaviour.h"
#include "game/core/SpriteResources.h"
#include "game/items/model/PanelImage.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

class ItemBagControl;
class ItemData;
class ItemFrameComponent;

class CustomItemPanel : public CustomBehaviour {
    PLATFORM_REGISTRABLE(CustomItemPanel);

public:
    using OnEvent = std::function<void(std::shared_ptr<::ItemData>)>;

    // A visible panel named "CustomItemPanel"; parent may be none.
    static CustomItemPanel* Instantiate(platform::GameObject* parent, platform::RectTransform* parentRect, int width,
                                        int height);

    void Initialize(platform::GameObject* parent, platform::RectTransform* parentRect, int width, int height);
    void SetParent(platform::Transform* parent);
    void SetActive(bool flg);
    void SetLocalPosition(const platform::Vector3& position);
    platform::Vector3 LocalPosition();
    void SetClickCallback(OnEvent onClick) { _onClick = std::move(onClick); }
    void SetDownCallback(OnEvent onDown) { _onDown = std::move(onDown); }
    void SetViewDetailOption(bool flg) { _viewDetailOption = flg; }
    bool IsTouch(platform::Vector2 screenPosition) const;
    float GetWidth() const;
    float GetHeight() const;
    void SetSprite(std::shared_ptr<SpriteResources> sprites);
    std::shared_ptr<SpriteResources> GetSprite() const;
    void SetColor(const platform::Color& color);
    void SetRaycastTarget(bool flg);
    void SetLock(bool flg);
    PanelImage* Image() { return _panelImage ? &*_panelImage : nullptr; }

    virtual void Use(ItemBagControl* control);
    virtual void OnClick();
    virtual void OnDown();

    bool Select = false;
    bool Equip = false;
    platform::Ref<ItemFrameComponent> ItemFrame;
    std::shared_ptr<::ItemData> ItemData;
    bool ViewCost = true;
    bool LocalViewDetail = true;
    // Long presses are answered at all, on every panel.
    static inline bool ViewDetail = true;

protected:
    // Opens the detail window with the equipped item of the same kind beside it.
    void OpenDetail() const;

    platform::Ref<TouchObject> _touch;
    std::optional<PanelImage> _panelImage;
    OnEvent _onClick;
    OnEvent _onDown;
    bool _viewDetailOption = true;
};

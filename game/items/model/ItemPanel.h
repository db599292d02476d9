#pragma once
// The item icon of the bag and the item screens: a tap drives the bag
// control (equip, set a skill, pick a use item) and then the screen's use
// callback; it stays hidden until its pictures arrive.
#include <functional>
#include <memory>

#include "game/items/model/CustomItemPanel.h"
#include "platform/asset/ComponentRegistry.h"

class ItemPanel : public CustomItemPanel {
    PLATFORM_REGISTRABLE(ItemPanel);

public:
    using OnUse = std::function<void(ItemPanel* panel, std::shared_ptr<::ItemData> data)>;
    // The standard icon size of the screens.
    static inline int PanelSize = 120;

    static ItemPanel* Instantiate(platform::GameObject* parent, platform::RectTransform* parentRect, int width,
                                  int height);

    void SetOnUse(OnUse onUse) { _onUse = std::move(onUse); }
    void SetControl(ItemBagControl* control);
    ItemBagControl* Control() const;

    void Use(ItemBagControl* control) override;
    void OnClick() override;
    void OnDown() override;

private:
    platform::Ref<ItemBagControl> _control;
    OnUse _onUse;
};

#pragma once
// One tab of the three-tab item view: its button and its scrolling grid.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

class CustomItemPanel;
class ItemBagControl;
class ItemData;
class ScrollContent;

class TabUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TabUI);

public:
    // Shows or hides the tab; its button is lit while it is shown.
    void SetEnable(bool flg);
    void AddItem(std::shared_ptr<ItemData> itemData);
    void RemoveItem(CustomItemPanel* panel);
    int GetItemCount() const;
    ::ScrollContent* ScrollContent() const { return _content.get(); }
    void Initialize(ItemBagControl* control);

private:
    platform::Ref<platform::Button> _button;
    platform::Ref<::ScrollContent> _content;
    platform::Ref<ItemBagControl> _control;
};

#pragma once
// A scroll view's grid of item icons, set up in a layout: the content
// rectangle the icons go in and the visible rectangle outside which touches
// do not count. It can copy the items of another grid.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "game/items/model/ScrollContentBody.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

class ItemBagControl;
class ItemData;

class ScrollContent : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ScrollContent);

public:
    const std::vector<platform::Ref<CustomItemPanel>>& ItemPanels() const { return _body.ItemPanels(); }
    ScrollContentBody& Body() { return _body; }
    void SetWidth(int width) { _body.SetWidth(width); }
    void AddItem(std::shared_ptr<ItemData> itemData, ItemBagControl* control);
    void RemoveItem(CustomItemPanel* panel);
    void RemoveItem(int index);
    // The copy happens in the second frame after the call.
    void CopyContent(ScrollContent* content) { _cacheContent = content; }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureContent();

    platform::Ref<platform::RectTransform> _content;
    platform::Ref<platform::RectTransform> _parentRect;
    ScrollContentBody _body;
    platform::Ref<ScrollContent> _cacheContent;
    int _addCount = 0;
};

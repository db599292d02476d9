#pragma once
// Lays item icons out in a centred grid inside a scroll view's content
// rectangle and keeps the content's height in step with the rows.
#include <memory>
#include <vector>

#include "game/items/model/ItemPanel.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"

class ItemBagControl;
class ItemData;

class ScrollContentBody {
public:
    // Where one panel of the grid sits, and the content height the grid needs.
    struct Cell {
        float x, y;
    };
    static int Columns(int width, float panelWidth);
    static Cell CellAt(int index, int width, float panelWidth, float panelHeight);
    static float ContentHeight(int count, int width, float panelWidth, float panelHeight);

    ScrollContentBody();
    ~ScrollContentBody() { _self->body = nullptr; }
    ScrollContentBody(const ScrollContentBody&) = delete;
    ScrollContentBody& operator=(const ScrollContentBody&) = delete;

    void Initialize(platform::RectTransform* content) { _content = content; }
    bool IsInitialized() const { return static_cast<bool>(_content); }
    const std::vector<platform::Ref<CustomItemPanel>>& ItemPanels() const { return _itemPanels; }
    bool IsLoading() const { return !_pending.empty(); }
    void SetOnUse(ItemPanel::OnUse onUse) { *_onUse = std::move(onUse); }
    void SetWidth(int width) { _width = width; }
    int Width() const { return _width; }

    // A 70 x 70 icon; it joins the grid when its pictures have loaded.
    void AddItem(std::shared_ptr<ItemData> itemData, platform::RectTransform* parentRect, ItemBagControl* control,
                 bool raycastTarget);
    void RemoveItem(CustomItemPanel* panel);
    void RemoveItem(int index);
    void ClearItemPanel();
    void SetLock(bool flg);
    void OnUse(ItemPanel* itemPanel, std::shared_ptr<ItemData> itemData);
    void SetAlignment();

private:
    // The icons' load callbacks reach the body through this, which the body
    // empties when it goes.
    struct Shared {
        ScrollContentBody* body;
    };

    platform::Ref<platform::RectTransform> _content;
    std::vector<platform::Ref<CustomItemPanel>> _itemPanels;
    // Icons whose pictures are still loading; emptying the grid drops them too.
    std::vector<platform::Ref<CustomItemPanel>> _pending;
    std::shared_ptr<ItemPanel::OnUse> _onUse;
    int _width = 630;
    std::shared_ptr<Shared> _self;
};

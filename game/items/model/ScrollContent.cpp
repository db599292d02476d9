/*
 * Passes calls on to a ScrollContentBody bound to _content, and copies another grid's items from
 * its own Update.
 */
#include "game/items/model/ScrollContent.h"

#include "game/items/model/ItemData.h"

PLATFORM_REGISTER_COMPONENT(ScrollContent, "ScrollContent") {
    type.Field("_content", &ScrollContent::_content).Field("_parentRect", &ScrollContent::_parentRect);
}

void ScrollContent::Awake() { _body.Initialize(_content.get()); }

void ScrollContent::EnsureContent() {
    // AddItem and RemoveItem can be called before Awake has run, so the body is bound on first
    // use.
    if (!_body.IsInitialized()) _body.Initialize(_content.get());
}

void ScrollContent::AddItem(std::shared_ptr<ItemData> itemData, ItemBagControl* control) {
    EnsureContent();
    _body.AddItem(std::move(itemData), _parentRect.get(), control, true);
}

void ScrollContent::RemoveItem(CustomItemPanel* panel) {
    EnsureContent();
    _body.RemoveItem(panel);
}

void ScrollContent::RemoveItem(int index) {
    EnsureContent();
    _body.RemoveItem(index);
}

void ScrollContent::Update() {
    if (!_cacheContent) return;
    // The first Update with a source only counts; the second copies. The copies get no control, so
    // a tap on them reaches only the use callback.
    if (_addCount == 1) {
        for (const auto& panel : _cacheContent->ItemPanels())
            if (panel) _body.AddItem(panel->ItemData, _parentRect.get(), nullptr, true);
        _body.SetAlignment();
        _cacheContent.Reset();
    }
    ++_addCount;
}

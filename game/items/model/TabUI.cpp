/*
 * Joins a tab's button, grid and bag control. Item calls go to the grid; without one they do
 * nothing and the count is 0.
 */
#include "game/items/model/TabUI.h"

#include "game/items/model/ItemBagControl.h"
#include "game/items/model/ScrollContent.h"

PLATFORM_REGISTER_COMPONENT(TabUI, "TabUI") {
    type.Field("_button", &TabUI::_button).Field("_content", &TabUI::_content);
}

void TabUI::SetEnable(bool flg) {
    gameObject()->SetActive(flg);
    // Only the normal colour is set, white or half grey.
    if (_button) _button->colors.normalColor = flg ? platform::Color{1, 1, 1, 1} : platform::Color{0.5f, 0.5f, 0.5f, 1};
}

void TabUI::AddItem(std::shared_ptr<ItemData> itemData) {
    // The control stored by Initialize goes along with each item.
    if (_content) _content->AddItem(std::move(itemData), _control.get());
}

void TabUI::RemoveItem(CustomItemPanel* panel) {
    if (_content) _content->RemoveItem(panel);
}

int TabUI::GetItemCount() const { return _content ? static_cast<int>(_content->ItemPanels().size()) : 0; }
void TabUI::Initialize(ItemBagControl* control) { _control = control; }

/*
 * Switches the marks of one item cell on and off and reads them back. The references are filled
 * through the registered fields, and each method here tests its reference first, so a cell without
 * a given mark ignores the setter and answers false, an empty text or a default colour. No state
 * is cached: the getters ask the UI objects themselves.
 */
#include "game/dungeon/engine/ItemFrameComponent.h"

PLATFORM_REGISTER_COMPONENT(ItemFrameComponent, "ItemFrameComponent") {
    type.Field("_locate", &ItemFrameComponent::_locate)
        .Field("_select", &ItemFrameComponent::_select)
        .Field("_strong", &ItemFrameComponent::_strong)
        .Field("_equip", &ItemFrameComponent::_equip)
        .Field("_background", &ItemFrameComponent::_background);
}

void ItemFrameComponent::SetSelect(bool flg) {
    if (_select) _select->SetActive(flg);
}

void ItemFrameComponent::SetStrong(int strong) {
    if (!_strong) return;
    // The text is written before the zero test, so at level 0 the hidden marker still holds "＋0"
    // and StrongText returns that.
    _strong->SetText("＋" + std::to_string(strong));
    _strong->gameObject()->SetActive(strong != 0);
}

void ItemFrameComponent::SetEquip(bool flg) {
    if (_equip) _equip->SetActive(flg);
}

void ItemFrameComponent::SetBring(bool flg) {
    if (_background) _background->color = flg ? platform::Color{1, 1, 1, 1} : platform::Color{0.2f, 0.2f, 0.2f, 1};
}

bool ItemFrameComponent::IsSelect() const { return _select && _select->ActiveSelf(); }
bool ItemFrameComponent::IsEquip() const { return _equip && _equip->ActiveSelf(); }
bool ItemFrameComponent::IsStrongShown() const { return _strong && _strong->gameObject()->ActiveSelf(); }
std::string ItemFrameComponent::StrongText() const { return _strong ? _strong->text() : std::string(); }
platform::Color ItemFrameComponent::BackgroundColor() const {
    return _background ? _background->color : platform::Color{};
}

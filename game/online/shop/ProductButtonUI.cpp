/*
 * Shows one product's name on a button and passes its click on. Awake wires the click once, and
 * Initialize supplies the handler and the record.
 */
#include "game/online/shop/ProductButtonUI.h"

#include "game/core/CustomResourceSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/shop/ExchangeRequest.h"

PLATFORM_REGISTER_COMPONENT(ProductButtonUI, "ProductButtonUI") {
    type.Field("_text", &ProductButtonUI::_text).Field("_button", &ProductButtonUI::_button);
}

void ProductButtonUI::Instantiate(std::function<void(ProductButtonUI*)> onComplete) {
    CustomResourceSystem::Instantiate<ProductButtonUI>(PrefabPath, std::move(onComplete));
}

void ProductButtonUI::Awake() {
    platform::Ref<ProductButtonUI> self(this);
    // The handler and record are read at the click, so a later Initialize takes effect without
    // another listener, and a click before the first does nothing.
    if (_button) _button->onClick.AddListener([self] {
        if (self && self->_onClick) self->_onClick(self->_itemData);
    });
    // Names come from the master data; shown as they stand.
    if (_text) _text->supportRichText = false;
}

void ProductButtonUI::Initialize(OnClick onClick, const ExchangeItemDataResponse& item) {
    _onClick = std::move(onClick);
    _itemData = item;
    // Both are already stored here, so a button without a label still reports its clicks.
    if (!_text) return;
    if (ExchangeRequest::IsColorStone(item.ItemId)) {
        _text->SetText(ExchangeRequest::ColorStoneName(item.ItemId));
    } else if (const auto record = MasterData::ConvertItemId(item.ItemId)) {
        _text->SetText(record->ViewNameClass.GetText(MessageTextSystem::Language()));
    } else {
        _text->SetText("");
    }
}

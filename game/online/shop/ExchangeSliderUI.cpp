/*
 * Lets the player pick an amount and reports the choice to a waiting routine. The buttons only
 * raise flags; ExchangeCount polls them once per resume and calls back with the result. Initialize
 * has to run before each wait, since it clears the flags and sets the slider's range.
 */
#include "game/online/shop/ExchangeSliderUI.h"

PLATFORM_REGISTER_COMPONENT(ExchangeSliderUI, "ExchangeSliderUI") {
    type.Field("_slider", &ExchangeSliderUI::_slider)
        .Field("_itemImage", &ExchangeSliderUI::_itemImage)
        .Field("_itemName", &ExchangeSliderUI::_itemName)
        .Field("_itemHasCount", &ExchangeSliderUI::_itemHasCount)
        .Field("_back", &ExchangeSliderUI::_back)
        .Field("_decide", &ExchangeSliderUI::_decide);
}

int ExchangeSliderUI::MaxPieces(int rate, int price, int vezudovStoneCount) {
    if (price <= 0 || rate <= 0 || vezudovStoneCount <= 0) return 0;
    // The division comes first so that only whole exchanges count. With 25 stones, a price of 10
    // and a rate of 3, 25 / 10 gives 2 exchanges and 6 pieces; multiplying first would give 7,
    // which is not a multiple of the rate.
    return vezudovStoneCount / price * rate;
}

void ExchangeSliderUI::Awake() {
    platform::Ref<ExchangeSliderUI> self(this);
    if (_decide) _decide->onClick.AddListener([self] {
        if (self) self->OnDecide();
    });
    if (_back) _back->onClick.AddListener([self] {
        if (self) self->OnCancel();
    });
    for (platform::Text* plain : {_itemName.get(), _itemHasCount.get()})
        if (plain != nullptr) plain->supportRichText = false;
}

void ExchangeSliderUI::Initialize(const std::string& name, const std::string& hasCount, const std::string& label,
                                  int rate, int price, int vezudovStoneCount) {
    // A click left from an earlier opening would otherwise end the next wait at once.
    _clickDecide = _clickCancel = false;
    if (_itemName) _itemName->SetText(name);
    if (_itemHasCount) _itemHasCount->SetText(hasCount);
    if (!_slider) return;
    _slider->SetValue(0);
    _slider->SetLabel(label);
    _slider->SetMinValue(rate);
    _slider->SetMaxRange(static_cast<float>(MaxPieces(rate, price, vezudovStoneCount)));
    _slider->SetValue(0);
}

platform::Routine ExchangeSliderUI::ExchangeCount(OnExchange onExchange) {
    for (;;) {
        // Tested before the decide flag, so cancel wins when both were raised between two polls.
        if (_clickCancel) {
            _clickCancel = _clickDecide = false;
            if (onExchange) onExchange(false, 0);
            co_return;
        }
        if (_clickDecide) {
            _clickDecide = false;
            if (onExchange) onExchange(true, _slider ? _slider->GetValue() : 0);
            co_return;
        }
        co_yield nullptr;
    }
}

#pragma once
// The count popup of the exchange: the product, the held count, the number of
// exchanges with steps of one and ten (at least one), and the rainbow stones
// it costs. The total turns red and the decide button goes dead when the
// player cannot pay it. Closing, or a tap on the darkened background,
// cancels.
#include <functional>
#include <string>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ItemExchangePopupUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemExchangePopupUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemExchangePopupUI";
    using OnExchange = std::function<void(bool exchange, int count)>;

    static void Instantiate(std::function<void(ItemExchangePopupUIBridge*)> onComplete);

    void Initialize(const std::string& name, const std::string& hasCount, int rate, int price, int vezudovStoneCount);
    platform::Routine ExchangeCount(OnExchange onExchange);
    void Step(int delta);
    void SetActive(bool shown);

    int ExchangeCountValue() const { return _exchangeCount; }

    platform::Ref<platform::Text> ItemName, TradeCount, UseStoneR, UseStoneG, UseStoneB, UseStone7, ItemCount;
    platform::Ref<platform::Button> Minus1Btn, Minus10Btn, Plus1Btn, Plus10Btn, DecideBtn, CloseBtn;

protected:
    void Awake() override;

private:
    void UpdatePrice();

    platform::Ref<platform::Button> _back;
    platform::Ref<platform::Image> _decideImage;
    platform::Color _decideColor;
    bool _clickDecide = false;
    bool _clickCancel = false;
    int _price = 1;
    int _exchangeCount = 1;
    int _vezudovCount = 0;
};

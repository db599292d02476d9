#pragma once
// The amount panel of the slider exchange screen: the product, the held
// count and a slider over the pieces the player can pay for, in steps of the
// pieces one exchange gives. The decide button confirms; a release on the
// background cancels.
#include <functional>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/core/SliderUI.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ExchangeSliderUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ExchangeSliderUI);

public:
    using OnExchange = std::function<void(bool exchange, int count)>;

    // The largest amount of pieces the stones pay for, a multiple of the rate.
    static int MaxPieces(int rate, int price, int vezudovStoneCount);

    void Initialize(const std::string& name, const std::string& hasCount, const std::string& label, int rate,
                    int price, int vezudovStoneCount);
    platform::Routine ExchangeCount(OnExchange onExchange);
    void OnDecide() { _clickDecide = true; }
    void OnCancel() { _clickCancel = true; }

    ::SliderUI* Slider() const { return _slider.get(); }
    platform::Text* ItemName() const { return _itemName.get(); }
    platform::Text* ItemHasCount() const { return _itemHasCount.get(); }
    platform::Button* Decide() const { return _decide.get(); }
    platform::Button* Back() const { return _back.get(); }

protected:
    void Awake() override;

private:
    platform::Ref<::SliderUI> _slider;
    platform::Ref<platform::Image> _itemImage;
    platform::Ref<platform::Text> _itemName;
    platform::Ref<platform::Text> _itemHasCount;
    platform::Ref<platform::Button> _back;
    platform::Ref<platform::Button> _decide;
    bool _clickDecide = false;
    bool _clickCancel = false;
};

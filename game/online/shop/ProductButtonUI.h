/*
 * Declares a button that keeps its own copy of an exchange record and hands it to a callback when
 * clicked. Initialize has to run before a click can report anything.
 */
#pragma once
// One product button of the slider exchange screen: a coloured stone's fixed
// name or the master item's name; a click reports its record.
#include <functional>

#include "game/core/CustomBehaviour.h"
#include "game/online/wire/StoneRecords.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ProductButtonUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ProductButtonUI);

public:
    static constexpr const char* PrefabPath = "Prefab/ProductButtonUI";
    using OnClick = std::function<void(const ExchangeItemDataResponse&)>;

    static void Instantiate(std::function<void(ProductButtonUI*)> onComplete);
    void Initialize(OnClick onClick, const ExchangeItemDataResponse& item);

    // False as well when no button is bound, so a caller need not test for one first.
    bool Interactable() const { return _button && _button->interactable(); }
    void SetInteractable(bool flg) {
        if (_button) _button->SetInteractable(flg);
    }
    // Null when the prefab binds no button; Label behaves the same way for the text.
    platform::Button* Button() const { return _button.get(); }
    platform::Text* Label() const { return _text.get(); }
    // Refers to the stored copy, which the next Initialize overwrites.
    const ExchangeItemDataResponse& ItemData() const { return _itemData; }

protected:
    void Awake() override;

private:
    platform::Ref<platform::Text> _text;
    platform::Ref<platform::Button> _button;
    ExchangeItemDataResponse _itemData;
    OnClick _onClick;
};

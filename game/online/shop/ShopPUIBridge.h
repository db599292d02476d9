#pragma once
// One stone pack of the pack list: its icon, name, description and price with
// a currency mark. The row darkens under the finger; a tap buys only while
// the row is interactable and its price is known.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/device/SystemLanguage.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class TouchObject;

class ShopPUIBridge : public CustomPUIBridge {
    PLATFORM_REGISTRABLE(ShopPUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ShopPUI";
    static constexpr const char* IconPath = "Sprite/Item/master/item_dreamcrystal_02";
    // Shown where the store has not given a price.
    static constexpr const char* NoPrice = "--";
    using Action = std::function<void()>;

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static ShopPUIBridge* Instantiate(platform::GameObject* parent, const std::shared_ptr<platform::Template>& rowTemplate,
                                      platform::RectTransform* parentRect);
    // The store's price as written on a row: whole amounts without decimals.
    static std::string FormatPrice(double price);
    // The mark of the device's language; none for other languages.
    static const char* CurrencyMark(platform::SystemLanguage language);

    void Setup(platform::RectTransform* parentRect) override;
    void SetEvents(Action onClick) { _onClick = std::move(onClick); }
    // A row that is not interactable does not follow the pointer either.
    void SetInteractable(bool interactable);
    // A row without a price stays dimmed and takes no taps.
    void SetPrice(std::optional<double> price);
    bool HasPrice() const { return _hasPrice; }
    bool Interactable() const { return _interactable && _hasPrice; }
    void Click();

    platform::Ref<platform::Text> NameText, CommentText, PriceText;
    platform::Ref<platform::RectTransform> CNY, JPY, USD, KRW;
    platform::Ref<platform::RectTransform> ItemFrame;
    platform::Ref<platform::Image> Background;

private:
    void ShowMark(bool shown);
    void Darken();
    void Restore();

    platform::Color _backColor;
    platform::Color _setupColor;
    platform::Ref<TouchObject> _touch;
    bool _interactable = true;
    bool _hasPrice = false;
    Action _onClick;
};

/*
 * Builds one pack row and keeps its look in step with its state. Setup finds the parts, loads the
 * icon and puts a touch object on the background; SetPrice and SetInteractable then decide whether
 * a tap counts. Two colours carry the look: _setupColor is the prefab's own and stays fixed after
 * Setup, while _backColor is the current resting colour, which Darken halves and Restore brings
 * back.
 */
#include "game/online/shop/ShopPUIBridge.h"

#include <cmath>
#include <cstdio>

#include "game/core/MultiText.h"
#include "game/core/TouchObject.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/screens/ItemLabels.h"
#include "game/online/shop/ShopIcon.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ShopPUIBridge, "ShopPUIBridge") { type.Base<CustomPUIBridge>(); }

namespace {
constexpr const char* kPanel = "SafeArea/ShopPUI/Panel/";

void Show(platform::RectTransform* rect, bool shown) {
    if (rect != nullptr) rect->gameObject()->SetActive(shown);
}
}  // namespace

void ShopPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        // Without a loader the callback still runs, with null, so a caller waiting for it is not
        // left hanging.
        onComplete(nullptr);
    }
}

ShopPUIBridge* ShopPUIBridge::Instantiate(platform::GameObject* parent,
                                          const std::shared_ptr<platform::Template>& rowTemplate,
                                          platform::RectTransform* parentRect) {
    return InstantiateRow<ShopPUIBridge>(parent, rowTemplate, parentRect);
}

// 120.0 gives "120", while 0.99 gives "0.99" and 1.5 gives "1.50". Whole amounts from 1e12 up take
// the two-decimal form as well, and snprintf cuts whatever does not fit the buffer.
std::string ShopPUIBridge::FormatPrice(double price) {
    char text[32];
    if (price == std::floor(price) && std::fabs(price) < 1e12)
        std::snprintf(text, sizeof text, "%.0f", price);
    else
        std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

// The strings returned are the ones ShowMark compares with, so a new currency needs a case here
// and a line there.
const char* ShopPUIBridge::CurrencyMark(platform::SystemLanguage language) {
    switch (language) {
        case platform::SystemLanguage::Japanese: return "JPY";
        case platform::SystemLanguage::Korean: return "KRW";
        case platform::SystemLanguage::Chinese: return "CNY";
        case platform::SystemLanguage::English: return "USD";
        default: return nullptr;
    }
}

void ShopPUIBridge::Setup(platform::RectTransform* parentRect) {
    using platform::UILayout;
    CustomPUIBridge::Setup(parentRect);
    platform::GameObject* ui = _ui.get();
    const std::string panel = kPanel;
    NameText = UILayout::Find<platform::Text>(ui, panel + "NameText");
    CommentText = UILayout::Find<platform::Text>(ui, panel + "CommentText");
    PriceText = UILayout::Find<platform::Text>(ui, panel + "NeedPiece/CountText");
    auto* caption = UILayout::Find<platform::Text>(ui, panel + "NeedPiece/TitleText");
    for (platform::Text* text : {NameText.get(), CommentText.get(), PriceText.get(), caption})
        if (text != nullptr) MultiText::Add(text, false);
    if (CommentText) CommentText->lineSpacing = ItemLabels::LineSpacing(CommentText->lineSpacing);
    if (caption != nullptr) caption->SetText(MessageTextSystem::UI_Use());

    ItemFrame = UILayout::FindRect(ui, panel + "ItemFrame/BG");
    if (ItemFrame)
        ShopIcon::Load(ShopIcon::Create(ItemFrame->gameObject()), {IconPath}, platform::Color::White());

    CNY = UILayout::FindRect(ui, panel + "NeedPiece/CNY");
    JPY = UILayout::FindRect(ui, panel + "NeedPiece/JPY");
    USD = UILayout::FindRect(ui, panel + "NeedPiece/USD");
    KRW = UILayout::FindRect(ui, panel + "NeedPiece/KRW");
    ShowMark(true);

    Background = UILayout::Find<platform::Image>(ui, panel + "BG");
    // Without a background the row gets no touch object; _touch stays empty, which is why
    // SetInteractable tests it.
    if (!Background) return;
    _backColor = _setupColor = Background->color;
    auto* touch = Background->gameObject()->AddComponent<TouchObject>();
    touch->SetRaycastTarget(false);
    touch->SetParentRect(Background->rectTransform());
    platform::Ref<ShopPUIBridge> self(this);
    // Wraps a member function in a callback that does nothing once the row has been destroyed.
    auto call = [self](void (ShopPUIBridge::*step)()) {
        return [self, step] {
            if (self) (self.get()->*step)();
        };
    };
    touch->SetEvents(call(&ShopPUIBridge::Click), [] {});
    touch->SetEvents2(call(&ShopPUIBridge::Darken), call(&ShopPUIBridge::Restore), call(&ShopPUIBridge::Darken),
                      call(&ShopPUIBridge::Restore));
    _touch = touch;
}

void ShopPUIBridge::ShowMark(bool shown) {
    const char* mark = shown ? CurrencyMark(platform::Device::Language()) : nullptr;
    // No mark becomes an empty name, which matches none of the four and so hides them all; "KRW"
    // shows that one and hides the other three.
    const std::string name = mark != nullptr ? mark : "";
    Show(CNY.get(), name == "CNY");
    Show(JPY.get(), name == "JPY");
    Show(USD.get(), name == "USD");
    Show(KRW.get(), name == "KRW");
}

void ShopPUIBridge::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (_touch) _touch->SetLock(!interactable);
}

void ShopPUIBridge::SetPrice(std::optional<double> price) {
    _hasPrice = price.has_value();
    if (PriceText) PriceText->SetText(price ? FormatPrice(*price) : NoPrice);
    // No currency beside no price.
    ShowMark(_hasPrice);
    // Dimmed: the row cannot be bought.
    const platform::Color& c = _setupColor;
    // Dims from _setupColor, not from the current _backColor, so repeated calls without a price do
    // not add up: a red of 1.0 stays at 0.6 instead of falling to 0.36 on the second call.
    _backColor = _hasPrice ? c : platform::Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a);
    Restore();
}

void ShopPUIBridge::Click() {
    // Comes before the test, so that a refused tap does not leave the row dark.
    Restore();
    if (!Interactable()) return;
    // Calls a copy, so the running handler stays alive even if it replaces _onClick or destroys
    // the row.
    if (Action action = _onClick) action();
}

void ShopPUIBridge::Darken() {
    // Halves the resting colour, so a dimmed row at 0.6 goes to 0.3. Alpha is set to 1 while
    // pressed, and Restore brings back the resting alpha.
    if (Background) Background->color = platform::Color(_backColor.r / 2, _backColor.g / 2, _backColor.b / 2, 1);
}

void ShopPUIBridge::Restore() {
    if (Background) Background->color = _backColor;
}

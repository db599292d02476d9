/*
 * Lets the player choose a number of exchanges and reports the choice to a waiting routine. Awake
 * finds the prefab's parts, wires the buttons and leaves the popup hidden; its owner shows it,
 * calls Initialize for a product and then runs ExchangeCount. Step changes the count and
 * UpdatePrice redraws what follows from it, while the decide and close buttons raise flags that
 * ExchangeCount reads frame by frame. Initialize has to come before ExchangeCount, because it
 * clears those flags and sets the count back to one.
 */
#include "game/online/shop/ItemExchangePopupUIBridge.h"

#include <algorithm>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemExchangePopupUIBridge, "ItemExchangePopupUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
constexpr const char* kRoot = "SafeArea/ItemExPopUI/";
}

void ItemExchangePopupUIBridge::Instantiate(std::function<void(ItemExchangePopupUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<ItemExchangePopupUIBridge>(PrefabPath, std::move(onComplete));
}

void ItemExchangePopupUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string root = kRoot;
    // Gives null for a label the prefab lacks, so later uses of the stored labels test for null.
    auto text = [&](const std::string& path, bool bold) {
        platform::Text* found = UILayout::Find<platform::Text>(ui, root + path);
        if (found != nullptr) MultiText::Add(found, bold);
        return found;
    };
    auto button = [&](const std::string& path) { return UILayout::Find<platform::Button>(ui, root + path); };
    ItemName = text("NameText", true);
    TradeCount = text("TradePanel/TradeCount/TradeCountText", true);
    for (const char* label : {"TradePanel/-1Button/Text", "TradePanel/-110Button/Text", "TradePanel/+1Button/Text",
                              "TradePanel/+10Button/Text", "TotalPanel/TrueButton/Text"})
        text(label, true);
    if (platform::Text* comment = text("TradePanel/CommentText", true))
        comment->SetText(MessageTextSystem::UI_Exchange_Text2());
    if (platform::Text* caption = text("TotalPanel/Text", false)) caption->SetText(MessageTextSystem::UI_UseStone());
    if (platform::Text* caption = text("ItemCount/Text", false)) caption->SetText(MessageTextSystem::UI_Possession());
    UseStoneR = text("TotalPanel/R/Text", true);
    UseStoneG = text("TotalPanel/G/Text", true);
    UseStoneB = text("TotalPanel/B/Text", true);
    UseStone7 = text("TotalPanel/7/Text", true);
    ItemCount = text("ItemCount/CountText", true);
    // Only the total carries markup of ours; names are shown as they are.
    for (platform::Text* plain : {ItemName.get(), TradeCount.get(), ItemCount.get()})
        if (plain != nullptr) plain->supportRichText = false;
    if (UseStone7) UseStone7->supportRichText = true;

    Minus1Btn = button("TradePanel/-1Button");
    Minus10Btn = button("TradePanel/-110Button");
    Plus1Btn = button("TradePanel/+1Button");
    Plus10Btn = button("TradePanel/+10Button");
    DecideBtn = button("TotalPanel/TrueButton");
    if (auto* look = UILayout::Find<platform::Image>(ui, root + "TotalPanel/TrueButton")) {
        // The colour is saved once here because UpdatePrice overwrites the image's colour and
        // needs the original to shade from.
        _decideImage = look;
        _decideColor = look->color;
    }
    CloseBtn = button("CloseButton");
    _back = button("Black50BG");
    if (auto* back = UILayout::FindObject(ui, root + "Black50BG")) back->AddComponent<FullScreenScale>();

    // The listeners hold a Ref and test it, so a click that arrives after the popup is gone does
    // nothing.
    platform::Ref<ItemExchangePopupUIBridge> self(this);
    auto bindStep = [self](platform::Button* b, int delta) {
        if (b != nullptr) b->onClick.AddListener([self, delta] {
            if (self) self->Step(delta);
        });
    };
    bindStep(Minus1Btn.get(), -1);
    bindStep(Minus10Btn.get(), -10);
    bindStep(Plus1Btn.get(), 1);
    bindStep(Plus10Btn.get(), 10);
    auto cancel = [self] {
        if (self) self->_clickCancel = true;
    };
    if (CloseBtn) CloseBtn->onClick.AddListener(cancel);
    if (_back) _back->onClick.AddListener(cancel);
    if (DecideBtn) DecideBtn->onClick.AddListener([self] {
        if (self) self->_clickDecide = true;
    });
    SetActive(false);
}

void ItemExchangePopupUIBridge::SetActive(bool shown) { gameObject()->SetActive(shown); }

void ItemExchangePopupUIBridge::Initialize(const std::string& name, const std::string& hasCount, int /*rate*/,
                                           int price, int vezudovStoneCount) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().DialogSe);
    _price = price;
    _vezudovCount = vezudovStoneCount;
    _exchangeCount = 1;
    // A click left over from the last showing would otherwise end the next ExchangeCount on its
    // first pass.
    _clickDecide = _clickCancel = false;
    if (ItemName) ItemName->SetText(name);
    if (ItemCount) ItemCount->SetText(hasCount);
    UpdatePrice();
}

void ItemExchangePopupUIBridge::Step(int delta) {
    // From 5, a step of -10 gives -5 and is held at 1. No upper limit applies here: a count that
    // costs too much is still shown, and UpdatePrice disables deciding.
    _exchangeCount = std::max(1, _exchangeCount + delta);
    UpdatePrice();
}

void ItemExchangePopupUIBridge::UpdatePrice() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    if (TradeCount) TradeCount->SetText(std::to_string(_exchangeCount));
    for (platform::Text* zero : {UseStoneR.get(), UseStoneG.get(), UseStoneB.get()})
        if (zero != nullptr) zero->SetText("0");
    // Widened before the multiplication: 50,000 exchanges at a price of 50,000 make 2,500,000,000,
    // more than a 32-bit int holds.
    const long long total = static_cast<long long>(_exchangeCount) * _price;
    // Spending the whole balance is allowed. With a price of 2 and 9 stones, four exchanges cost 8
    // and can be decided; five cost 10 and cannot.
    const bool affordable = total <= _vezudovCount;
    if (UseStone7)
        UseStone7->SetText(affordable ? std::to_string(total) : "<color=red>" + std::to_string(total) + "</color>");
    if (DecideBtn) DecideBtn->SetInteractable(affordable);
    // A dead decide looks dead.
    if (platform::Image* look = _decideImage.get()) {
        const platform::Color& c = _decideColor;
        // A channel of 0.8 becomes 0.36 on each unaffordable update. Shading the image's current
        // colour instead would take it down to 0.162 on the second one.
        look->color = affordable ? c : platform::Color(c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a);
    }
}

// Calls onExchange before it ends, so a routine waiting on this one can read the result as soon as
// it resumes.
platform::Routine ItemExchangePopupUIBridge::ExchangeCount(OnExchange onExchange) {
    for (;;) {
        SoundManager* sound = SoundManager::Instance();
        // Cancel is tested first, so if both flags were raised since the last pass, nothing is
        // exchanged.
        if (_clickCancel) {
            if (sound) sound->PlayCancelSe();
            _clickCancel = _clickDecide = false;
            if (onExchange) onExchange(false, 0);
            co_return;
        }
        if (_clickDecide) {
            if (sound) sound->PlayOkSe();
            _clickDecide = false;
            if (onExchange) onExchange(true, _exchangeCount);
            co_return;
        }
        co_yield nullptr;
    }
}

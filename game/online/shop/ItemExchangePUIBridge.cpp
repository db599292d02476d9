/*
 * Shows one product of the exchange list and reports a tap on it. Setup binds the row's texts,
 * frame and touch area, and Initialize then fills them from a product record and stores the
 * callback. Coloured stones and master items share the name and price texts but get their
 * description and picture in different ways. A press halves the background colour, and a release
 * or a click brings it back.
 */
#include "game/online/shop/ItemExchangePUIBridge.h"

#include <string>

#include "game/core/MultiText.h"
#include "game/core/TouchObject.h"
#include "game/data/ColorRGB.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "game/items/screens/ItemLabels.h"
#include "game/online/shop/ExchangeRequest.h"
#include "game/online/shop/ShopIcon.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemExchangePUIBridge, "ItemExchangePUIBridge") { type.Base<CustomPUIBridge>(); }

namespace {
constexpr const char* kPanel = "SafeArea/ItemExPUI/Panel/";

// The default stands for blue: the function is called only after IsColorStone has passed, so -3 is
// the one id left.
platform::Color StoneTint(int itemId) {
    switch (itemId) {
        case ExchangeRequest::RedStoneId: return {1, 0, 0, 1};
        case ExchangeRequest::GreenStoneId: return {0, 1, 0, 1};
        default: return {0, 0, 1, 1};
    }
}
}  // namespace

// Without a resource system the callback still runs, at once and with null, so a caller waiting
// for it is not left hanging.
void ItemExchangePUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        onComplete(nullptr);
    }
}

ItemExchangePUIBridge* ItemExchangePUIBridge::Instantiate(platform::GameObject* parent,
                                                          const std::shared_ptr<platform::Template>& rowTemplate,
                                                          platform::RectTransform* parentRect) {
    return InstantiateRow<ItemExchangePUIBridge>(parent, rowTemplate, parentRect);
}

// Coloured stones are sold under reserved negative ids, which are mapped here to the master items
// that hold their name and description. Other ids give 0.
int ItemExchangePUIBridge::ColorStoneItemId(int itemId) {
    switch (itemId) {
        case ExchangeRequest::RedStoneId: return 15;
        case ExchangeRequest::GreenStoneId: return 16;
        case ExchangeRequest::BlueStoneId: return 17;
        default: return 0;
    }
}

void ItemExchangePUIBridge::Setup(platform::RectTransform* parentRect) {
    using platform::UILayout;
    CustomPUIBridge::Setup(parentRect);
    platform::GameObject* ui = _ui.get();
    const std::string panel = kPanel;
    NameText = UILayout::Find<platform::Text>(ui, panel + "NameText");
    CommentText = UILayout::Find<platform::Text>(ui, panel + "CommentText");
    CountText = UILayout::Find<platform::Text>(ui, panel + "NeedPiece/CountText");
    auto* caption = UILayout::Find<platform::Text>(ui, panel + "NeedPiece/TitleText");
    // Lookups that found nothing are skipped, so a layout without one of these texts still works.
    for (platform::Text* text : {NameText.get(), CommentText.get(), CountText.get(), caption})
        if (text != nullptr) MultiText::Add(text, false);
    if (CommentText) CommentText->lineSpacing = ItemLabels::LineSpacing(CommentText->lineSpacing);
    if (caption != nullptr) caption->SetText(MessageTextSystem::UI_Use());
    ItemFrame = UILayout::FindRect(ui, panel + "ItemFrame/BG");

    Background = UILayout::Find<platform::Image>(ui, panel + "BG");
    // Without a background there is nothing to touch or tint, and _touch stays unset, which
    // SetLock allows for.
    if (!Background) return;
    // The layout's own colour is kept before any press can change it; Darken and Restore both
    // start from it.
    _backColor = Background->color;
    auto* touch = Background->gameObject()->AddComponent<TouchObject>();
    touch->SetRaycastTarget(false);
    touch->SetParentRect(parentRect);
    platform::Ref<ItemExchangePUIBridge> self(this);
    // Wraps a member function in a handler that does nothing once the row has been destroyed,
    // since the touch object keeps these handlers for later.
    auto call = [self](void (ItemExchangePUIBridge::*step)()) {
        return [self, step] {
            if (self) (self.get()->*step)();
        };
    };
    touch->SetEvents(call(&ItemExchangePUIBridge::Click), [] {});
    touch->SetEvents2(call(&ItemExchangePUIBridge::Darken), call(&ItemExchangePUIBridge::Restore),
                      call(&ItemExchangePUIBridge::Darken), call(&ItemExchangePUIBridge::Restore));
    _touch = touch;
}

void ItemExchangePUIBridge::Initialize(OnClick onClick, const ExchangeItemDataResponse& item) {
    _itemData = item;
    _onClick = std::move(onClick);
    const auto language = MessageTextSystem::Language();
    const bool stone = ExchangeRequest::IsColorStone(item.ItemId);
    // A stone is looked up through its mapped id, so -2 finds item 16; a master item uses its own
    // id.
    const auto record = MasterData::ConvertItemId(stone ? ColorStoneItemId(item.ItemId) : item.ItemId);
    // An unknown item gets an empty name, and the row still shows its rate and price.
    const std::string name = record ? record->ViewNameClass.GetText(language) : "";
    if (NameText) NameText->SetText(name + "\xC3\x97" + std::to_string(item.Rate));
    if (CountText) CountText->SetText(std::to_string(item.Price));
    CustomItemPanel* icon = ItemFrame ? ShopIcon::Create(ItemFrame->gameObject()) : nullptr;
    if (stone) {
        if (record && CommentText) CommentText->SetText(record->DetailClass.GetText(language));
        ShopIcon::Load(icon, {"Sprite/Item/master/item_dreamcrystal_color_01", "Sprite/Item/master/item_dreamcrystal_01"},
                       StoneTint(item.ItemId));
        // Stones stop here, with the tinted sprites as their picture; the runtime item below is
        // for master items only.
        return;
    }
    // Equipment, skill pieces, status and use items make a runtime item;
    // other records keep the placeholder description and no picture.
    std::shared_ptr<::ItemData> made =
        record ? ItemManager::CreateItem(record, 0, ColorRGB(0, 0, 0), false, false, 0, false) : nullptr;
    if (!made) return;
    if (CommentText) CommentText->SetText(made->Detail());
    ShopIcon::Load(icon, made);
}

void ItemExchangePUIBridge::SetLock(bool flg) {
    if (_touch) _touch->SetLock(flg);
}

void ItemExchangePUIBridge::Click() {
    // The colour is put back before the callback, which may lead away from this screen.
    Restore();
    // A copy is called, so the callback stays alive even if the row's own one is replaced during
    // the call.
    if (OnClick action = _onClick) action(_itemData);
}

void ItemExchangePUIBridge::Darken() {
    // Computed from the stored colour and not from the current one, so repeated calls do not
    // darken it further. A background of (1, 0.8, 0.6) becomes (0.5, 0.4, 0.3), with alpha set to
    // 1.
    if (Background) Background->color = platform::Color(_backColor.r / 2, _backColor.g / 2, _backColor.b / 2, 1);
}

void ItemExchangePUIBridge::Restore() {
    if (Background) Background->color = _backColor;
}

/*
 * Loads the shop menu's prefab and prepares it in Awake, which fills in the texts and looks up the
 * two buttons. It attaches no click handlers: the scene that asked for the screen adds them to
 * ExchangeBtn and ShopBtn in its own set-up.
 */
#include "game/online/shop/ShopMenuUIBridge.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ShopMenuUIBridge, "ShopMenuUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
constexpr const char* kRoot = "SafeArea/ShopMenuUI/";

// Takes a path below kRoot, so "TitleText" is looked up as "SafeArea/ShopMenuUI/TitleText"; a text
// that is not found is skipped.
void Label(platform::GameObject* ui, const std::string& path, const std::string& text, bool bold) {
    if (auto* label = platform::UILayout::Find<platform::Text>(ui, kRoot + path)) {
        MultiText::Add(label, bold);
        label->SetText(text);
    }
}
}  // namespace

void ShopMenuUIBridge::Instantiate(std::function<void(ShopMenuUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<ShopMenuUIBridge>(PrefabPath, std::move(onComplete));
}

void ShopMenuUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string root = kRoot;
    if (auto* back = UILayout::FindObject(ui, root + "BG")) back->AddComponent<FullScreenToleSize>();
    Label(ui, "TitleText", MessageTextSystem::UI_Shop(), true);
    Label(ui, "Comment/Text", MessageTextSystem::UI_Shop_Text(), false);
    Label(ui, "ExchangeButton/Text", MessageTextSystem::UI_Shop_Exchange(), true);
    Label(ui, "ShopButton/Text", MessageTextSystem::UI_Shop_Stone(), true);
    // Either reference stays empty when the prefab has no such button, so users test it first.
    ExchangeBtn = UILayout::Find<platform::Button>(ui, root + "ExchangeButton");
    ShopBtn = UILayout::Find<platform::Button>(ui, root + "ShopButton");
}

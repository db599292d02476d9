/*
 * Builds the in-run menu from its prefab, fills in its labels and keeps the retire and close
 * buttons for the owner to bind. Waking looks the controls up by their layout paths, so a renamed
 * node in the prefab leaves its control unset. Showing or hiding the menu also flips a flag shared
 * by the item panels.
 */
#include "game/dungeon/engine/hud/BattleMenuUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(BattleMenuUIBridge, "BattleMenuUIBridge") { type.Base<CustomUIBridge>(); }

namespace {

void Label(platform::Text* text, const std::string& value) {
    if (text == nullptr) return;
    MultiText::Add(text, true);
    text->SetText(value);
}

}  // namespace

void BattleMenuUIBridge::Instantiate(std::function<void(BattleMenuUIBridge*)> onComplete) {
    // With no resource system the callback still runs, with null, so a caller waiting for the menu
    // gets an answer.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomResourceSystem::Instantiate<BattleMenuUIBridge>(PrefabPath, std::move(onComplete));
}

void BattleMenuUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    using platform::UILayout;
    Label(UILayout::Find<platform::Text>(ui, "SafeArea/Menu/Text"), MessageTextSystem::UI_Menu());
    Retire = UILayout::Find<platform::Button>(ui, "SafeArea/Menu/TrueButton");
    Label(UILayout::Find<platform::Text>(ui, "SafeArea/Menu/TrueButton/Text"), MessageTextSystem::UI_Retire());
    Close = UILayout::Find<platform::Button>(ui, "SafeArea/Menu/CloseButton");
    if (platform::GameObject* shadow = UILayout::FindObject(ui, "SafeArea/Menu/20Shadow"))
        shadow->AddComponent<FullScreenScale>();
}

void BattleMenuUIBridge::SetActive(bool flg) {
    // The flag is static and the opposite of the menu's state: showing the menu turns details off.
    // It is written before the UI check, so it changes even when there is no UI.
    CustomItemPanel::ViewDetail = !flg;
    if (platform::GameObject* ui = UI()) ui->SetActive(flg);
}

bool BattleMenuUIBridge::IsActive() const { return UI() != nullptr && UI()->ActiveSelf(); }

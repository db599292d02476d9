/*
 * Creates a menu screen from its prefab and, when it wakes, finds its four buttons by path and
 * writes its captions. Awake runs Setup before it asks for the UI object that the lookups start
 * from. The buttons are only stored here; no click handler is attached to them.
 */
#include "game/items/screens/CustomMenuUIBridge.h"

#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(CustomMenuUIBridge, "CustomMenuUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
// The lookups in Awake all start with this path, so moving the menu within the layout means
// changing it here.
constexpr const char* kPrefix = "SafeArea/CustomMenuUI/";
}  // namespace

void CustomMenuUIBridge::Instantiate(std::function<void(CustomMenuUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<CustomMenuUIBridge>(PrefabPath, std::move(onComplete));
}

void CustomMenuUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string p = kPrefix;
    // The spelling is part of the lookup path and has to match the layout.
    StrongEquipBtn = UILayout::Find<platform::Button>(ui, p + "CoreStrengButton");
    StrongSkillBtn = UILayout::Find<platform::Button>(ui, p + "PieceStrengButton");
    SaleItemBtn = UILayout::Find<platform::Button>(ui, p + "SaleButton");
    ItemListBtn = UILayout::Find<platform::Button>(ui, p + "ItemListButton");
    // A layout without this object is accepted.
    if (platform::GameObject* back = UILayout::FindObject(ui, p + "BG")) back->AddComponent<FullScreenToleSize>();
    // A missing text is skipped, so one absent caption does not stop the others.
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* text = UILayout::Find<platform::Text>(ui, p + path)) {
            MultiText::Add(text, bold);
            text->SetText(value);
        }
    };
    label("TitleText", true, MessageTextSystem::UI_Custom());
    // This is the one caption without the bold flag.
    label("Comment/Text", false, MessageTextSystem::UI_Custom_Text());
    label("CoreStrengButton/Text", true, MessageTextSystem::UI_Custom_EnhanceEquip());
    label("PieceStrengButton/Text", true, MessageTextSystem::UI_Custom_EnhanceSkill());
    label("SaleButton/Text", true, MessageTextSystem::UI_Custom_SaleItem());
    label("ItemListButton/Text", true, MessageTextSystem::UI_Custom_ItemList());
}

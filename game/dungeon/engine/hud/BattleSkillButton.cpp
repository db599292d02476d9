/*
 * Turns a plain layout button into a skill slot by attaching a component that gathers the icon
 * place, the empty label and the caption. Resetting the slot forgets its current skill and brings
 * the empty label back.
 */
#include "game/dungeon/engine/hud/BattleSkillButton.h"

#include <string>

#include "game/core/MultiText.h"
#include "game/items/model/CustomItemPanel.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(BattleSkillButton, "BattleSkillButton") {
    type.Field("Icon", &BattleSkillButton::Icon).Field("Empty", &BattleSkillButton::Empty);
}

BattleSkillButton* BattleSkillButton::Create(platform::GameObject* root, std::string_view path) {
    auto* button = platform::UILayout::Find<platform::Button>(root, path);
    if (button == nullptr) return nullptr;
    platform::GameObject* object = button->gameObject();
    auto* skill = object->GetComponent<BattleSkillButton>();
    // An existing component is reused, so a second call for the same button does not stack another
    // one on it.
    if (skill == nullptr) skill = object->AddComponent<BattleSkillButton>();
    skill->Button = button;
    skill->Icon = platform::UILayout::FindRect(object, "Icon");
    if (auto* empty = platform::UILayout::Find<platform::Text>(object, "EmptyText")) skill->Empty = empty->gameObject();
    skill->Text = platform::UILayout::Find<platform::Text>(object, "Text");
    MultiText::AddWithShadow(skill->Text.get(), {0.0f, -2.0f}, ColorRGB{128.0f, 128.0f, 128.0f});
    return skill;
}

void BattleSkillButton::ResetSkill() {
    // Only the reference is dropped here; the panel it pointed to is not destroyed.
    CurrentSkill.Reset();
    if (Empty) Empty->SetActive(true);
}

/*
 * Binds the button's two layout parts; ResetSkill drops the skill reference and shows the label,
 * leaving Icon alone.
 */
#include "game/dungeon/engine/BattleSkillButton.h"

#include "game/items/model/CustomItemPanel.h"

PLATFORM_REGISTER_COMPONENT(BattleSkillButton, "BattleSkillButton") {
    type.Field("Icon", &BattleSkillButton::Icon).Field("Empty", &BattleSkillButton::Empty);
}

void BattleSkillButton::ResetSkill() {
    CurrentSkill.Reset();
    if (Empty) Empty->SetActive(true);
}

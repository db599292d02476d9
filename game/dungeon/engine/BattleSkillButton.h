#pragma once
// One of the two skill buttons of the battle HUD: the place of the skill
// slot's icon and the label shown while the slot is empty.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

class CustomItemPanel;

class BattleSkillButton : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BattleSkillButton);

public:
    platform::Ref<platform::RectTransform> Icon;
    platform::Ref<platform::GameObject> Empty;
    platform::Ref<CustomItemPanel> CurrentSkill;

    // No current skill; the empty label shows.
    void ResetSkill();
};

#pragma once
// One of the two skill buttons of the battle HUD: the button, the place of the
// skill slot's icon, the label shown while the slot is empty and its caption.
#include <string_view>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class CustomItemPanel;

class BattleSkillButton : public CustomBehaviour {
    PLATFORM_REGISTRABLE(BattleSkillButton);

public:
    // Put on the button at path under root, with its "/Icon", "/EmptyText" and
    // "/Text" children; none when the layout has no such button.
    static BattleSkillButton* Create(platform::GameObject* root, std::string_view path);

    platform::Ref<platform::Button> Button;
    platform::Ref<platform::RectTransform> Icon;
    platform::Ref<platform::GameObject> Empty;
    platform::Ref<platform::Text> Text;
    platform::Ref<CustomItemPanel> CurrentSkill;

    // No current skill; the empty label shows.
    void ResetSkill();
};

#pragma once
// The developer scene's list: one button per development scene, at twice the
// normal size in a scroll view; a press opens that scene.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/ui/immediate/Gui.h"

class DevelopSceneMenu : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(DevelopSceneMenu);

public:
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

private:
    platform::Vector2 _scroll;
};

#pragma once
// The development scene that shows the used memory, read anew at every pass.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/immediate/Gui.h"

class UsedMemoryMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(UsedMemoryMain);

public:
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }
};

#pragma once
// Shows the account and the local server's player and item tables, at twice
// the normal size. The web console of the local server draws the same block.
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/immediate/Gui.h"

class LocalSvViewMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(LocalSvViewMain);

public:
    // The lines of the block: the account, the player table, one per item row.
    static std::vector<std::string> Lines();
    // Draws them as labels where the layout stands.
    static void DrawTables();

    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }
};

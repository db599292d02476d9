#pragma once
// The development scene that resets the local save to a new player's, after
// a confirmation: login, password, flags, name and the save record.
#include "game/core/CustomBehaviour.h"
#include "game/devtools/common/ConfirmButton.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/immediate/Gui.h"

class SaveDataSettingMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(SaveDataSettingMain);

public:
    static constexpr const char* ClearLabel = "Clear GameSaveE07";

    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

private:
    ConfirmButton _clear;
};

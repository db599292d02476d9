/*
 * Holds the options scene's states and its references to the bar, the panel and the export dialog.
 * Update steps the state machine, and the references are filled by creation callbacks in the
 * routines, so the accessors can return null before those have run.
 */
#pragma once
// The options scene: the settings panel under a compact menu bar, the name
// change and the issue of a transfer code.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/screens/ConfigUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/IDTransferUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class SeqOptionSetting : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqOptionSetting);

public:
    // The numbers are not the running order: Init leads to MainUpdate, and a transfer runs
    // IDExport, IDExportIdle, IDExportExec and back to IDExportIdle until the dialog is closed.
    enum class State : int { Init = 0, SaveName = 1, IDExportIdle = 2, IDExport = 3, IDExportExec = 4, MainUpdate = 5 };
    CLASS_ENUM_NAMES(State, Init, SaveName, IDExportIdle, IDExport, IDExportExec, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    ConfigUIBridge* ConfigUI() const { return _configUI.get(); }
    HomeUIBridge* HomeUI() const { return _homeUI.get(); }
    IDExportUIBridge* ExportUI() const { return _exportUI.get(); }

protected:
    void Awake() override;
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine SaveName();
    platform::Routine IDExportIdle();
    platform::Routine IDExport();
    platform::Routine IDExportExec();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqOptionSetting, Init, SaveName, IDExportIdle, IDExport, IDExportExec, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<ConfigUIBridge> _configUI;
    platform::Ref<HomeUIBridge> _homeUI;
    // Set only while the transfer dialog is open; closing it clears the reference.
    platform::Ref<IDExportUIBridge> _exportUI;
    // Means the bar's callback has run, whether or not it delivered a bar.
    bool _homeReady = false;
};

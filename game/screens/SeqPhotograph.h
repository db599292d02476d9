/*
 * Declares a scene driven by a two-state machine: Update advances it, the Init routine fills the
 * two screen references, and the MainUpdate routine then runs without end.
 */
#pragma once
// The camera scene: the camera screen under the menu bar, which hides while
// a shot is taken and previewed.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/PhotographBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class SeqPhotograph : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqPhotograph);

public:
    enum class State : int { Init = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    PhotographBridge* Screen() const { return _photographBridge.get(); }
    HomeUIBridge* MenuBar() const { return _menuBarUI.get(); }

protected:
    void Awake() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqPhotograph, Init, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    // Both references stay null until the callbacks in Init fill them, so Screen and MenuBar can
    // return null early in the scene's life.
    platform::Ref<PhotographBridge> _photographBridge;
    platform::Ref<HomeUIBridge> _menuBarUI;
};

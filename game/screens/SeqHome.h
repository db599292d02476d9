#pragma once
// The home scene: the menu bar over the world-tree background, the home
// music, and once after the first-clear epilogue the extra-open notice.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/MainBGBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class SeqHome : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqHome);

public:
    enum class State : int { Init = 0, MainUpdate = 1, FailNetwork = 2 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, FailNetwork)

    // Set by the epilogue after the first clear: the next home scene shows the
    // extra-open notice once and clears it.
    static inline bool _extraOpen = false;

    State CurrentState() const { return _stateMachine.Current(); }
    HomeUIBridge* HomeUI() const { return _homeUI.get(); }
    MainBGBridge* MainBg() const { return _mainBg.get(); }

protected:
    void Awake() override;
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine FailNetwork();
    ROUTINE_METHODS(SeqHome, Init, MainUpdate, FailNetwork)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<HomeUIBridge> _homeUI;
    platform::Ref<MainBGBridge> _mainBg;
};

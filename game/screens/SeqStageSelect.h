#pragma once
// The stage selection scene: the dungeon list over dust, after a check that
// the player's stock has room for what a run brings back. A full stock is
// sent to the customise hub instead.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class DungeonUIBridge;

class SeqStageSelect : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqStageSelect);

public:
    enum class State : int { Init = 0, MainUpdate = 1, ItemOverflow = 2 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, ItemOverflow)

    State CurrentState() const { return _stateMachine.Current(); }
    DungeonUIBridge* Screen() const { return _dungeonUI.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine ItemOverflow();
    ROUTINE_METHODS(SeqStageSelect, Init, MainUpdate, ItemOverflow)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<DungeonUIBridge> _dungeonUI;
};

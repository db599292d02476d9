#pragma once
// The ranking scene: the dungeons the player may look up rankings of, under
// the compact menu bar. The list is built from the player's clear data.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/ranking/RankingListUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"


class SeqRanking : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqRanking);

public:
    enum class State : int { Init = 0, MainUpdate = 1 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    RankingListUIBridge* Screen() const { return _rankingListUI.get(); }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqRanking, Init, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    platform::Ref<RankingListUIBridge> _rankingListUI;
};

#pragma once
// The ranking view scene: one dungeon's ranking under the compact menu bar,
// on the total tab at every entry; the monthly and last-month tabs load their
// own. One load runs at a time. Started without a dungeon (a scene restored
// with no parameter) it goes home instead.
#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/ranking/RankingUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"


class SeqRankingView : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqRankingView);

public:
    enum class State : int { Init = 0, MainUpdate = 1, TotalRanking = 2, MonthlyRanking = 3, LastMonthlyRanking = 4 };
    CLASS_ENUM_NAMES(State, Init, MainUpdate, TotalRanking, MonthlyRanking, LastMonthlyRanking)
    // Sent unchanged as the request's mode.
    enum class RankingMode : int { Total = 0, Monthly = 1, Last = 2 };

    platform::Routine LoadRanking(RankingMode mode, int dungeonId);

    State CurrentState() const { return _stateMachine.Current(); }
    RankingMode CurrentMode() const { return _rankingMode; }
    int SelectDungeonId() const { return _selectDungeonId; }
    RankingUIBridge* Screen() const { return _rankingUI.get(); }

protected:
    void Awake() override;
    // The fade-in waits for the set-up routine's grant.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine MainUpdate();
    platform::Routine TotalRanking();
    platform::Routine MonthlyRanking();
    platform::Routine LastMonthlyRanking();
    ROUTINE_METHODS(SeqRankingView, Init, MainUpdate, TotalRanking, MonthlyRanking, LastMonthlyRanking)

    platform::Routine Show(RankingMode mode);
    // A tab's handler: taken only while idle.
    bool OnTab(State next);

    StateMachine<State> _stateMachine{State::Init};
    int _selectDungeonId = 0;
    bool _hasDungeon = false;
    RankingMode _rankingMode = RankingMode::Total;
    platform::Ref<RankingUIBridge> _rankingUI;
};

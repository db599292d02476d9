#pragma once
// A development scene that generates and discards every floor of every
// dungeon three times over, to catch master data the floor generator cannot
// build. It shows nothing; the counts tell a test or a debugger how it went.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class DungeonJsonData;
class FloorData;

class DungeonMakeCheckerMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DungeonMakeCheckerMain);

public:
    enum class State : int { Init = 0, FullCheck = 1, Finish = 2 };
    CLASS_ENUM_NAMES(State, Init, FullCheck, Finish)
    static constexpr int PassCount = 3;

    // Builds one floor with the dungeon's own pattern, then destroys it.
    platform::Routine InitializeMapCoroutine(std::shared_ptr<DungeonJsonData> dungeonData,
                                             std::shared_ptr<FloorData> floorData);

    State CurrentState() const { return _stateMachine.Current(); }
    int BuiltCount() const { return _built; }
    int FailedCount() const { return _failed; }

protected:
    void Start() override { _stateMachine.RegisterCoroutineThis(*this); }
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine Init();
    platform::Routine FullCheck();
    platform::Routine Finish();
    ROUTINE_METHODS(DungeonMakeCheckerMain, Init, FullCheck, Finish)

    StateMachine<State> _stateMachine{State::Init};
    int _built = 0;
    int _failed = 0;
};

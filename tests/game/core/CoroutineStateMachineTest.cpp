/*
 * Pins down, Update by Update, when the routine runner and the state machine run, switch and drop
 * their work. Each scenario in a table drives a fresh harness, whose routines and state actions
 * write events stamped with the frame into one shared log; the whole log is then compared, so a
 * changed order or a lost or extra event fails. Separate tests bind an owner's methods to its
 * states by name, check that wrong use throws and leaves the state alone, and check the enum name
 * table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/Coroutine.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "platform/object/Time.h"
#include "platform/routine/Routine.h"

namespace {

using platform::Routine;

enum class TestState { A, B, C };
ENUM_NAMES(TestState, A, B, C)

// Drives a bare runner or a machine frame by frame and records what happened
// as "event@frame"; frame n is the n-th Update, 0 before the first.
struct Harness {
    // Declared first: routines dropped with the runner still write to it.
    std::vector<std::string> log;
    int frame = 0;
    Coroutine runner;
    StateMachine<TestState> machine{TestState::A};

    // Game time is global, so it is reset on both sides of a scenario; otherwise one scenario's
    // clock would carry into the next.
    Harness() { platform::Time::Reset(); }
    ~Harness() { platform::Time::Reset(); }

    void Log(const std::string& event) { log.push_back(event + "@" + std::to_string(frame)); }
    void LogFinish() { Log(runner.IsFinish() ? "finish" : "running"); }
    void LogCurrent() {
        // The state's number serves as the index, which holds only while the names are listed in
        // the order the values are declared.
        Log(std::string("current=") + std::string(EnumNames<TestState>()[int(machine.Current())].Name));
    }

    void UpdateRunner(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The count goes up before the Update, so events of the first Update read "@1".
            // Whatever happens between Updates, such as in Start or Next, carries the number of
            // the Update before it.
            ++frame;
            runner.Update();
        }
    }
    // One runner Update per game time, set before the Update as the back end does.
    void UpdateRunnerAt(std::initializer_list<float> gameTimes) {
        for (float t : gameTimes) {
            platform::Time::SetGameTime(t);
            UpdateRunner(1);
        }
    }
    void UpdateMachine(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            machine.Update();
        }
    }
};

// Logs when dropped, to show when the runner lets a routine go.
struct DropLog {
    Harness* h;
    std::string name;
    // As a local of a routine it is destroyed with the routine's frame. It exists only from the
    // routine's first step on, so a routine dropped before that logs nothing.
    ~DropLog() { h->Log(name + " dropped"); }
};

// Keeps waiting for a given number of checks.
class CountdownWait : public platform::CustomYieldInstruction {
public:
    explicit CountdownWait(int checks) : _checks(checks) {}
    // The count drops after the comparison: 2 answers true, true, false, and 0 answers false on
    // the first check.
    bool keepWaiting() override { return _checks-- > 0; }

private:
    int _checks;
};

Routine EmptyYields(Harness& h, int count) {
    h.Log("begin");
    for (int i = 0; i < count; ++i) co_yield nullptr;
    h.Log("end");
}

// The name is taken by value because the body runs after the call has returned, when a reference
// to a temporary would dangle. The harness may be a reference, as it outlives its own runner.
Routine Returns(Harness& h, std::string name) {
    h.Log(name);
    co_return;
}

Routine YieldsThenReturns(Harness& h, std::string name) {
    h.Log(name);
    co_yield nullptr;
    h.Log(name + " done");
}

// The nested routine is made before this one starts, yet "outer" is logged first: making a routine
// runs none of its body. A routine is moved into the yield, which hands it to the runner.
Routine Outer(Harness& h, Routine nested) {
    h.Log("outer");
    co_yield std::move(nested);
    h.Log("outer done");
}

Routine Middle(Harness& h) {
    h.Log("middle");
    co_yield YieldsThenReturns(h, "inner");
    h.Log("middle done");
}

Routine Timed(Harness& h, float seconds) {
    h.Log("begin");
    co_yield platform::WaitForSeconds{seconds};
    h.Log("end");
}

Routine EndOfFrame(Harness& h) {
    h.Log("begin");
    co_yield platform::WaitForEndOfFrame{};
    h.Log("end");
}

Routine Custom(Harness& h, std::shared_ptr<CountdownWait> wait) {
    h.Log("begin");
    co_yield std::move(wait);
    h.Log("end");
}

Routine Number(Harness& h) {
    h.Log("begin");
    co_yield 42;
    h.Log("end");
}

// It never finishes by itself, so a "dropped" entry can only come from the runner or machine
// letting it go.
Routine Forever(Harness& h, std::string name) {
    DropLog drop{&h, name};
    for (;;) {
        h.Log(name + " step");
        co_yield nullptr;
    }
}

// Switches state from inside its own step, then yields a long wait that must
// not hold up the next state.
Routine SwitchesToB(Harness& h) {
    DropLog drop{&h, "A"};
    h.Log("A step");
    // Next is called while this routine is still running, so its frame must survive until the next
    // yield. The log shows this: "A after Next" comes before "A dropped".
    h.machine.Next(TestState::B);
    h.Log("A after Next");
    co_yield platform::WaitForSeconds{5.0f};
    h.Log("A resumed");
}

// Logging in the factory as well as in the routine tells the moment the machine makes a routine
// from the moment it first steps it. The name is captured by value because the machine keeps the
// factory after this call.
StateMachine<TestState>::CoroutineUpdate Factory(Harness& h, std::string name) {
    return [&h, name] {
        h.Log(name + " factory");
        return Forever(h, name);
    };
}

StateMachine<TestState>::Action Note(Harness& h, std::string event) {
    return [&h, event] { h.Log(event); };
}

struct Scenario {
    const char* name;
    std::function<void(Harness&)> run;
    std::vector<std::string> expected;
};

const std::vector<Scenario> kScenarios = {
    // Runner: what each kind of yield costs.
    {"three empty yields cost three frames",
     [](Harness& h) {
         h.runner.Start(EmptyYields(h, 3));
         // Update 1 logs "begin" and stops at the first yield, Updates 2 and 3 reach the other
         // two, and Update 4 logs "end". The two spare Updates show that nothing follows.
         h.UpdateRunner(6);
     },
     {"begin@1", "end@4"}},
    {"a nested routine that finishes without a yield continues in the same frame",
     [](Harness& h) {
         h.runner.Start(Outer(h, Returns(h, "inner")));
         h.UpdateRunner(2);
     },
     {"outer@1", "inner@1", "outer done@1"}},
    {"three deep is advanced from the innermost outwards within one Update",
     [](Harness& h) {
         h.runner.Start(Outer(h, Middle(h)));
         // Only the innermost routine yields, so the whole chain costs one frame: Update 2
         // finishes inner, middle and outer in turn.
         h.UpdateRunner(3);
     },
     {"outer@1", "middle@1", "inner@1", "inner done@2", "middle done@2", "outer done@2"}},
    {"a 0.5 s wait from 10.0 ends in the first Update at 10.5, continuing in it",
     [](Harness& h) {
         // This Update with nothing started moves the count to 1 and the clock to 9.0. The wait is
         // measured from 10.0, when the yield is reached in Update 2, and not from Start: 10.4999
         // in Update 4 is too early, 10.5 in Update 5 ends it.
         h.UpdateRunnerAt({9.0f});
         h.runner.Start(Timed(h, 0.5f));
         h.UpdateRunnerAt({10.0f, 10.25f, 10.4999f, 10.5f, 10.75f});
     },
     {"begin@2", "end@5"}},
    {"a timed wait ends in the first Update past its time when frames overshoot",
     [](Harness& h) {
         h.runner.Start(Timed(h, 0.5f));
         platform::Time::SetGameTime(10.0f);
         // The yield is reached at 10.3. At 10.6 only 0.3 s have passed; at 10.9 it is 0.6 s, so
         // the third Update ends the wait.
         for (int i = 0; i < 4; ++i) {
             platform::Time::Advance(0.3f);
             h.UpdateRunner(1);
         }
     },
     {"begin@1", "end@3"}},
    {"a zero wait still costs one frame",
     [](Harness& h) {
         h.runner.Start(Timed(h, 0.0f));
         // The clock stands still, so the frame spent here comes from the yield and not from
         // elapsed time.
         h.UpdateRunnerAt({1.0f, 1.0f, 1.0f});
     },
     {"begin@1", "end@2"}},
    {"an end-of-frame wait costs exactly one Update",
     [](Harness& h) {
         h.runner.Start(EndOfFrame(h));
         h.UpdateRunner(3);
     },
     {"begin@1", "end@2"}},
    {"a custom wait already over costs no frame",
     [](Harness& h) {
         h.runner.Start(Custom(h, std::make_shared<CountdownWait>(0)));
         h.UpdateRunner(2);
     },
     {"begin@1", "end@1"}},
    {"a custom wait costs the frames it keeps waiting",
     [](Harness& h) {
         h.runner.Start(Custom(h, std::make_shared<CountdownWait>(2)));
         // The first check falls in the Update that yields: true in 1, true in 2, false in 3, and
         // the routine goes on in that third Update.
         h.UpdateRunner(4);
     },
     {"begin@1", "end@3"}},
    {"a null custom wait costs one frame, as nothing does",
     [](Harness& h) {
         h.runner.Start(Custom(h, nullptr));
         h.UpdateRunner(3);
     },
     {"begin@1", "end@2"}},
    {"yielding a number costs one frame",
     [](Harness& h) {
         h.runner.Start(Number(h));
         h.UpdateRunner(3);
     },
     {"begin@1", "end@2"}},
    {"Start does not advance; a finished outermost routine keeps IsFinish false until Stop",
     [](Harness& h) {
         h.LogFinish();
         h.runner.Start(Returns(h, "step"));
         h.LogFinish();
         // The routine ends in the first of these Updates, yet the runner still reports running
         // after the third. Code that polls IsFinish has to call Stop once the work is done.
         h.UpdateRunner(3);
         h.LogFinish();
         h.runner.Stop();
         h.LogFinish();
         h.UpdateRunner(1);
     },
     {"finish@0", "running@0", "step@1", "running@3", "finish@3"}},
    {"Stop and Start drop a waiting routine at once",
     [](Harness& h) {
         h.runner.Start(Forever(h, "first"));
         h.UpdateRunner(1);
         // The first routine is dropped inside Start, before any further Update, which is why its
         // entry still reads "@1".
         h.runner.Start(Forever(h, "second"));
         h.UpdateRunner(1);
         h.runner.Stop();
         h.UpdateRunner(1);
     },
     {"first step@1", "first dropped@1", "second step@2", "second dropped@2"}},

    // Machine: entering, switching, per-frame actions.
    {"Current answers the first state before the first Update; that Update enters it and steps its routine",
     [](Harness& h) {
         h.machine.RegisterCoroutine(TestState::A, Factory(h, "A"), Note(h, "A enter"), Note(h, "A leave"));
         h.LogCurrent();
         h.UpdateMachine(2);
         h.LogCurrent();
     },
     {"current=A@0", "A enter@1", "A factory@1", "A step@1", "A step@2", "current=A@2"}},
    {"Next stops the old routine, runs old leave, new enter, then starts the new routine",
     [](Harness& h) {
         h.machine.RegisterCoroutine(TestState::A, Factory(h, "A"), Note(h, "A enter"), Note(h, "A leave"));
         h.machine.RegisterCoroutine(TestState::B, Factory(h, "B"), Note(h, "B enter"), Note(h, "B leave"));
         h.UpdateMachine(1);
         // Everything up to "B factory" happens inside this call, so it all reads "@1"; B's first
         // step waits for the next Update.
         h.machine.Next(TestState::B);
         h.LogCurrent();
         h.UpdateMachine(1);
     },
     {"A enter@1", "A factory@1", "A step@1", "A dropped@1", "A leave@1", "B enter@1", "B factory@1",
      "current=B@1", "B step@2"}},
    {"Next to the current state neither leaves nor re-enters it",
     [](Harness& h) {
         h.machine.RegisterCoroutine(TestState::A, Factory(h, "A"), Note(h, "A enter"), Note(h, "A leave"));
         h.UpdateMachine(1);
         h.machine.Next(TestState::A);
         h.UpdateMachine(1);
     },
     {"A enter@1", "A factory@1", "A step@1", "A step@2"}},
    {"Next before the first Update enters that state instead of the first one",
     [](Harness& h) {
         h.machine.RegisterCoroutine(TestState::A, Factory(h, "A"), Note(h, "A enter"));
         h.machine.RegisterCoroutine(TestState::B, Factory(h, "B"), Note(h, "B enter"));
         // The first state is never entered here, so its enter action does not run. B is entered
         // inside the call, at frame 0.
         h.machine.Next(TestState::B);
         h.UpdateMachine(1);
     },
     {"B enter@0", "B factory@0", "B step@1"}},
    {"a switch inside a per-frame action takes effect at once; the new routine steps in the same Update",
     [](Harness& h) {
         h.machine.RegisterUpdate(
             TestState::A,
             [&h] {
                 h.Log("A update");
                 // The switch comes from the action in Update 2. B's routine steps in that same
                 // Update, unlike after a switch from within a routine.
                 if (h.frame == 2) h.machine.Next(TestState::B);
             },
             Note(h, "A enter"), Note(h, "A leave"));
         h.machine.RegisterCoroutine(TestState::B, Factory(h, "B"), Note(h, "B enter"));
         h.UpdateMachine(3);
     },
     {"A enter@1", "A update@1", "A update@2", "A leave@2", "B enter@2", "B factory@2", "B step@2",
      "B step@3"}},
    {"a switch inside a routine: the new routine steps next Update, the old one's last wait is dropped",
     [](Harness& h) {
         h.machine.RegisterCoroutine(
             TestState::A, [&h] { return SwitchesToB(h); }, nullptr, Note(h, "A leave"));
         h.machine.RegisterCoroutine(TestState::B, Factory(h, "B"), Note(h, "B enter"));
         h.UpdateMachine(2);
     },
     {"A step@1", "A leave@1", "B enter@1", "B factory@1", "A after Next@1", "A dropped@1", "B step@2"}},
    {"a state whose routine has finished stays active, and each entry runs a fresh routine",
     [](Harness& h) {
         h.machine.RegisterCoroutine(TestState::A, [&h] { return Returns(h, "A routine"); });
         h.machine.RegisterUpdate(TestState::B, Note(h, "B update"));
         h.UpdateMachine(3);
         h.LogCurrent();
         // B is entered and left again with no Update between, so its per-frame action never logs.
         // Coming back to A calls the factory again, and the new routine runs in Update 4.
         h.machine.Next(TestState::B);
         h.machine.Next(TestState::A);
         h.UpdateMachine(1);
     },
     {"A routine@1", "current=A@3", "A routine@4"}},
};

TEST(CoroutineAndStateMachine, FrameSemantics) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        Harness h;
        scenario.run(h);
        // The comparison comes before the harness is destroyed, so routines dropped by its
        // destructor add nothing to the checked log.
        EXPECT_EQ(h.log, scenario.expected);
    }
}

// An owner binding its routine methods by state name: private enum, private
// methods, one static, one state without a method.
class Owner {
public:
    explicit Owner(std::vector<std::string>& log) : _log(log) {}

    void Awake() {
        _state.RegisterUpdate(State::Intro, [this] { _log.push_back("Intro update"); });
        _state.RegisterCoroutineThis(*this);
    }
    void Update() { _state.Update(); }
    // The state type is private, so tests pass its number: 0 Intro, 1 Idle, 2 Main, 3 Outro.
    void Next(int state) { _state.Next(static_cast<State>(state)); }

    // A static method has no owner to reach the log through, so this must be set before Outro
    // runs.
    static inline std::vector<std::string>* staticLog = nullptr;

private:
    enum class State { Intro, Idle, Main, Outro };
    CLASS_ENUM_NAMES(State, Intro, Idle, Main, Outro)

    Routine Intro() {
        _log.push_back("Intro routine");
        co_return;
    }
    Routine Main() {
        _log.push_back("Main routine");
        co_return;
    }
    static Routine Outro() {
        staticLog->push_back("Outro routine");
        co_return;
    }
    // Named like no state: never bound.
    Routine Helper() { co_return; }
    // The order differs from the enum's on purpose of the check: binding goes by name, not by
    // position.
    ROUTINE_METHODS(Owner, Outro, Main, Intro, Helper)

    std::vector<std::string>& _log;
    StateMachine<State> _state{State::Intro};
};

TEST(StateMachine, RegisterCoroutineThisBindsOwnMethodsByStateName) {
    std::vector<std::string> log;
    Owner::staticLog = &log;
    Owner owner(log);
    owner.Awake();
    owner.Update();  // Intro: the routine replaced the per-frame action
    owner.Next(2);   // Main
    owner.Update();
    owner.Next(3);  // Outro, a static method
    owner.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"Intro routine", "Main routine", "Outro routine"}));
    // The throw comes from Next itself, with no Update needed.
    EXPECT_THROW(owner.Next(1), std::logic_error);  // Idle has no method, so it was never registered
}

TEST(StateMachine, ProgrammingErrorsFailAtOnceAndChangeNothing) {
    StateMachine<TestState> machine{TestState::A};
    int leaves = 0;
    machine.RegisterUpdate(TestState::A, nullptr, nullptr, [&] { ++leaves; });
    // A second registration of the same state is refused, even with an empty action. The next pair
    // shows the same for a state that already has a routine.
    EXPECT_THROW(machine.RegisterUpdate(TestState::A, nullptr), std::logic_error);

    machine.RegisterCoroutine(TestState::B, [] { return Routine(); });
    EXPECT_THROW(machine.RegisterUpdate(TestState::B, nullptr), std::logic_error);

    machine.Update();
    // The missing state is noticed before A is left, so the leave count stays 0 and A remains
    // current.
    EXPECT_THROW(machine.Next(TestState::C), std::logic_error);
    EXPECT_EQ(machine.Current(), TestState::A);
    EXPECT_EQ(leaves, 0);

    // A first state that was never registered is accepted by the constructor and fails only when
    // the first Update has to enter it.
    StateMachine<TestState> empty{TestState::C};
    EXPECT_THROW(empty.Update(), std::logic_error);
}

TEST(EnumNames, ListsValuesInTheGivenOrder) {
    constexpr auto names = EnumNames<TestState>();
    // These checks run at compile time, so they also prove that the name table is usable in
    // constant expressions.
    static_assert(names.size() == 3);
    static_assert(names[1].Value == TestState::B && names[1].Name == "B");
    EXPECT_EQ(names[2].Name, "C");
}

}  // namespace

#pragma once
// A state machine over an enumeration of states. Each state has either a
// per-frame action or a routine (run by the machine's own Coroutine), plus
// optional enter and leave actions. Scene controllers and screens use it so:
//
//   class SeqHome : public SeqBasic {
//       enum class State { Init, Main, Exit };
//       CLASS_ENUM_NAMES(State, Init, Main, Exit)
//
//       StateMachine<State> _state{State::Init};
//
//       platform::Routine Init();   // bound to State::Init by name
//       platform::Routine Main();   // bound to State::Main by name
//       ROUTINE_METHODS(SeqHome, Init, Main)
//
//       void Awake() override {
//           _state.RegisterCoroutineThis(*this);             // Exit has no routine: skipped
//           _state.RegisterUpdate(State::Exit, [this] { UpdateExit(); });
//       }
//       void Update() override { _state.Update(); }
//   };
//
// The first Update enters the first state and, in the same frame, runs its
// per-frame action and its routine's first step. Next switches at once: the old
// routine is stopped, the old leave action runs, then the new enter action, then
// the new state's routine is started (its first step runs in the next runner
// Update, which is this very frame when Next was called from a per-frame action).
// Programming errors (Next to a state never registered, RegisterUpdate twice for
// one state) throw std::logic_error.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/core/Coroutine.h"
#include "game/core/EnumNames.h"
#include "game/core/ForEachMacro.h"
#include "platform/routine/Routine.h"

// One entry of an owner's routine table: a parameterless routine method (or
// static function) of the owner's own class, under the method's name.
template <class Owner>
class RoutineMethod {
public:
    constexpr RoutineMethod(std::string_view name, platform::Routine (Owner::*method)())
        : Name(name), _method(method) {}
    constexpr RoutineMethod(std::string_view name, platform::Routine (*function)())
        : Name(name), _function(function) {}

    std::function<platform::Routine()> Bind(Owner& owner) const {
        if (_method) return [&owner, method = _method] { return (owner.*method)(); };
        return _function;
    }

    std::string_view Name;

private:
    platform::Routine (Owner::*_method)() = nullptr;
    platform::Routine (*_function)() = nullptr;
};

template <class T>
class StateMachine {
public:
    using Action = std::function<void()>;
    // Called at each entry into the state, so every entry runs a fresh routine.
    using CoroutineUpdate = std::function<platform::Routine()>;

    class StateUnit {
    public:
        StateUnit(T state, Action onUpdate, CoroutineUpdate coroutineUpdate, Action onEnter, Action onLeave)
            : _state(state),
              _onEnter(std::move(onEnter)),
              _onLeave(std::move(onLeave)),
              _onUpdate(std::move(onUpdate)),
              _coroutineUpdate(std::move(coroutineUpdate)) {}
        T State() const { return _state; }

    private:
        friend class StateMachine;
        T _state;
        Action _onEnter;
        Action _onLeave;
        Action _onUpdate;
        CoroutineUpdate _coroutineUpdate;
    };

    explicit StateMachine(T firstKey) : _firstKey(firstKey) {}

    // The active state, or the first state while none has been entered.
    T Current() const { return _activeState ? _activeState->State() : _firstKey; }

    void RegisterUpdate(T state, Action onUpdate, Action onEnter = nullptr, Action onLeave = nullptr) {
        if (_states.contains(state)) Fail("RegisterUpdate for a state already registered", state);
        _states.emplace(state, std::make_shared<StateUnit>(state, std::move(onUpdate), nullptr, std::move(onEnter),
                                                           std::move(onLeave)));
    }

    // Replaces any earlier registration of the state. If that state is active,
    // the unit entered stays in charge until it is left.
    void RegisterCoroutine(T state, CoroutineUpdate coroutineUpdate, Action onEnter = nullptr,
                           Action onLeave = nullptr) {
        _states.insert_or_assign(state, std::make_shared<StateUnit>(state, nullptr, std::move(coroutineUpdate),
                                                                    std::move(onEnter), std::move(onLeave)));
    }

    // Registers, for each value of T in its order, the owner's routine method
    // of that name (see ROUTINE_METHODS); values without one are skipped.
    template <class Owner>
    void RegisterCoroutineThis(Owner& owner) {
        static_assert(HasEnumNames<T>, "the state enumeration needs ENUM_NAMES or CLASS_ENUM_NAMES");
        static_assert(requires { Owner::RoutineMethods(); }, "the owner needs ROUTINE_METHODS");
        static_assert(std::same_as<typename decltype(Owner::RoutineMethods())::value_type, RoutineMethod<Owner>>,
                      "ROUTINE_METHODS must be declared by the owner's own class, not inherited");
        const auto methods = Owner::RoutineMethods();
        for (const auto& state : EnumNames<T>()) {
            for (const auto& method : methods) {
                if (method.Name == state.Name) {
                    RegisterCoroutine(state.Value, method.Bind(owner));
                    break;
                }
            }
        }
    }

    void Next(T state) {
        if (_activeState && _activeState->State() == state) return;
        const auto found = _states.find(state);
        if (found == _states.end()) Fail("Next to a state never registered", state);
        // Units are held while their actions run: an action may re-register its
        // own state or switch again.
        if (const std::shared_ptr<StateUnit> leaving = _activeState) {
            _coroutine.Stop();
            if (leaving->_onLeave) leaving->_onLeave();
        }
        const std::shared_ptr<StateUnit> entering = found->second;
        _activeState = entering;
        if (entering->_onEnter) entering->_onEnter();
        if (entering->_coroutineUpdate) _coroutine.Start(entering->_coroutineUpdate());
    }

    void Update() {
        if (!_activeState) Next(_firstKey);
        if (const std::shared_ptr<StateUnit> unit = _activeState; unit->_onUpdate) unit->_onUpdate();
        _coroutine.Update();
    }

private:
    [[noreturn]] static void Fail(const char* what, T state) {
        throw std::logic_error(std::string("StateMachine: ") + what + " (" +
                               std::to_string(static_cast<long long>(state)) + ")");
    }

    T _firstKey;
    Coroutine _coroutine;
    std::map<T, std::shared_ptr<StateUnit>> _states;
    std::shared_ptr<StateUnit> _activeState;
};

#define QM_ROUTINE_METHOD_ENTRY(Owner, name) RoutineMethod<Owner>{#name, &Owner::name},

// Inside the owner's class, after (or before) the methods it names; works in any
// access section. The names must be the state names the methods stand for.
#define ROUTINE_METHODS(Owner, ...)                                                 \
    template <class>                                                                \
    friend class ::StateMachine;                                                    \
    static constexpr auto RoutineMethods() {                                        \
        return std::array{QM_FOR_EACH(QM_ROUTINE_METHOD_ENTRY, Owner, __VA_ARGS__)}; \
    }

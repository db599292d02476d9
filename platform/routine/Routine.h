#pragma once
// Resumable routines: C++20 coroutines that co_yield what they wait for.
//   co_yield nullptr;                      one frame
//   co_yield platform::WaitForSeconds{s};  timed wait in game time
//   co_yield platform::WaitForEndOfFrame{};
//   co_yield std::make_shared<MyWait>();   custom wait (keepWaiting)
//   co_yield OtherRoutine();               nested routine
//   co_yield 42;                           anything else: one frame
// The platform only carries these values; the runners that interpret them
// (the game's Coroutine, the component routine runner) decide what they mean.
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

struct WaitForSeconds {
    float Seconds = 0.0f;
};

struct WaitForEndOfFrame {};

// A wait that asks the routine to stay put while keepWaiting() answers true.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

// Marks a yielded value that is none of the known kinds.
struct YieldOther {};

class Routine;
using YieldValue = std::variant<std::monostate, WaitForSeconds, WaitForEndOfFrame,
                                std::shared_ptr<CustomYieldInstruction>, std::shared_ptr<Routine>, YieldOther>;

class Routine {
public:
    struct promise_type {
        YieldValue current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds w) noexcept {
            current = w;
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame w) noexcept {
            current = w;
            return {};
        }
        template <class W>
            requires std::is_base_of_v<CustomYieldInstruction, W>
        std::suspend_always yield_value(std::shared_ptr<W> w) noexcept {
            current = std::shared_ptr<CustomYieldInstruction>(std::move(w));
            return {};
        }
        std::suspend_always yield_value(Routine&& nested) {
            current = std::make_shared<Routine>(std::move(nested));
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<Routine> nested) noexcept {
            current = std::move(nested);
            return {};
        }
        // A named routine must be moved in; copying it is impossible and
        // treating it as "anything else" would silently skip it.
        std::suspend_always yield_value(Routine& nested) = delete;
        std::suspend_always yield_value(const Routine& nested) = delete;
        template <class T>
        std::suspend_always yield_value(T&&) noexcept {
            current = YieldOther{};
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Runs to the next yield. True when the routine yielded, false when it has
    // finished (or holds nothing). An exception thrown inside is rethrown here.
    bool MoveNext() {
        if (!_handle || _handle.done()) return false;
        _handle.promise().current = std::monostate{};
        _handle.resume();
        if (auto error = _handle.promise().error) {
            _handle.promise().error = nullptr;
            std::rethrow_exception(error);
        }
        return !_handle.done();
    }

    // The value of the last yield; none once finished.
    const YieldValue& Current() const {
        static const YieldValue none;
        return _handle ? _handle.promise().current : none;
    }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    // Destroying the frame runs the destructors of the routine's locals.
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

}  // namespace platform

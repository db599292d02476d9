#include "game/core/Coroutine.h"

#include <utility>
#include <variant>

#include "platform/object/Time.h"

namespace {

platform::Routine KeepWaiting(std::shared_ptr<platform::CustomYieldInstruction> wait) {
    while (wait->keepWaiting()) co_yield nullptr;
}

// The start is taken at the first step, not when the wait was created.
platform::Routine WaitGameTime(float seconds) {
    const float start = platform::Time::GameTime();
    co_yield nullptr;
    while (platform::Time::GameTime() - start < seconds) co_yield nullptr;
}

platform::Routine WaitOneUpdate() { co_yield nullptr; }

}  // namespace

void Coroutine::Start(platform::Routine routine) {
    Stop();
    Push(std::move(routine));
}

void Coroutine::Stop() {
    _stack.clear();
    ++_generation;
}

void Coroutine::Push(platform::Routine routine) {
    _stack.push_back(std::make_shared<platform::Routine>(std::move(routine)));
}

void Coroutine::Update() {
    while (!_stack.empty()) {
        // Held here so that a step which stops or restarts this runner (a state
        // switch) does not destroy the routine while it is still running.
        const std::shared_ptr<platform::Routine> top = _stack.back();
        const std::uint64_t generation = _generation;
        const bool yielded = top->MoveNext();
        // The routine that stepped was dropped; whatever it yielded belongs to
        // nobody, and the new routine takes its first step next Update.
        if (generation != _generation) return;

        if (!yielded) {
            if (_stack.size() < 2) return;
            _stack.pop_back();
            continue;
        }

        const platform::YieldValue value = top->Current();
        if (const auto* wait = std::get_if<std::shared_ptr<platform::CustomYieldInstruction>>(&value)) {
            if (!*wait) return;
            Push(KeepWaiting(*wait));
        } else if (const auto* nested = std::get_if<std::shared_ptr<platform::Routine>>(&value)) {
            if (!*nested) return;
            _stack.push_back(*nested);
        } else if (const auto* seconds = std::get_if<platform::WaitForSeconds>(&value)) {
            Push(WaitGameTime(seconds->Seconds));
        } else if (std::holds_alternative<platform::WaitForEndOfFrame>(value)) {
            Push(WaitOneUpdate());
        } else {
            // Nothing, or a value of no known kind: one frame.
            return;
        }
    }
}

#pragma once
// A routine runner that its owner advances by hand, once per frame.
//
//   Coroutine _coroutine;
//   _coroutine.Start(MainUpdate());   // first step runs in the next Update
//   ... every frame: _coroutine.Update();
//
// Nested routines are kept on an explicit stack: a yielded routine takes its
// first step at once, and when it finishes the routine waiting for it goes on
// in the same frame. What a yield costs:
//   nullptr, or any value of no known kind    one frame
//   WaitForEndOfFrame                         one frame
//   WaitForSeconds{s}                         at least one frame; goes on in the
//                                             Update in which s seconds of game
//                                             time have passed
//   a custom wait                             nothing if it is already over,
//                                             else the frames it keeps waiting
//   a nested routine                          whatever the nested routine costs
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"

class Coroutine {
public:
    // Replaces whatever runs with this routine, without advancing it.
    void Start(platform::Routine routine);
    void Stop();
    // True only before the first Start and after Stop: a finished outermost
    // routine stays on the stack until then.
    bool IsFinish() const { return _stack.empty(); }
    void Update();

private:
    void Push(platform::Routine routine);

    std::vector<std::shared_ptr<platform::Routine>> _stack;
    // Counts Start and Stop, so Update sees a step that restarted the runner.
    std::uint64_t _generation = 0;
};

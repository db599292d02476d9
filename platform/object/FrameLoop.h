#pragma once
#include <functional>

namespace platform {

// One frame, the same for every back end:
//   1 clock   2 input sample   3 UI and device dispatch   4 starts   5 updates
//   6 routines   7 draw   8 end-of-frame routines   9 deferred destroys
//   10 requested scene load
// Input, UI and drawing plug in through hooks, so their owners need not touch the loop.
class FrameLoop {
public:
    enum class Hook { InputSample, Dispatch, Draw };

    // Hooks of a phase run in the order they were added. Answers an id for RemoveHook.
    static int AddHook(Hook phase, std::function<void()> hook);
    static void RemoveHook(int id);

    // Runs one frame of `delta` seconds.
    static void RunFrame(float delta);
};

}  // namespace platform

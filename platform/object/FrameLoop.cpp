/*
 * Drives a frame by running registered hooks and World steps in a fixed order. Hooks of all phases
 * share one list, and each pass picks out its own phase.
 */
#include "platform/object/FrameLoop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace platform {

namespace {
struct Entry {
    int id;
    FrameLoop::Hook phase;
    std::function<void()> hook;
};
std::vector<Entry>& Hooks() {
    static std::vector<Entry> hooks;
    return hooks;
}
int gNextId = 1;

void RunHooks(FrameLoop::Hook phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<Entry> hooks = Hooks();
    // A hook removed earlier in this pass still runs from the copy, and one added waits for the
    // next pass.
    for (const Entry& e : hooks)
        if (e.phase == phase) e.hook();
}
}  // namespace

int FrameLoop::AddHook(Hook phase, std::function<void()> hook) {
    int id = gNextId++;
    Hooks().push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const Entry& e) { return e.id == id; }),
                hooks.end());
}

void FrameLoop::RunFrame(float delta) {
    Time::Advance(delta);
    RunHooks(Hook::InputSample);
    RunHooks(Hook::Dispatch);
    World::RunStarts();
    World::RunUpdates();
    World::RunRoutines();
    RunHooks(Hook::Draw);
    World::RunEndOfFrameRoutines();
    // Destroys follow drawing and end-of-frame routines, so an object destroyed during the updates
    // still exists for both.
    World::ProcessDestroys();
    World::ProcessSceneLoad();
}

}  // namespace platform

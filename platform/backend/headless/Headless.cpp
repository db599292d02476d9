#include "platform/backend/headless/Headless.h"

#include "platform/asset/Resources.h"
#include "platform/object/FrameLoop.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace platform {

void Headless::Step(float delta) {
    FrameLoop::RunFrame(delta);
}

void Headless::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

void Headless::Reset() {
    World::Reset();
    Time::Reset();
    Resources::Reset();
    // A launch hook of an earlier test may have switched logging off.
    Log::SetEnabled(true);
}

}  // namespace platform

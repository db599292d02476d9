/*
 * Checks at which point of a frame a component's coroutine runs and what makes it stop. Host's
 * Update, the draw hook and several routines write to one shared log, so the order of its entries
 * is the order of the frame's phases; the other routines report a frame number, a time or a count
 * through pointers. StartCoroutine runs a routine up to its first wait, and Headless steps then
 * advance it. The log is global, so it is cleared before each test, and Drain empties it between
 * checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/object/FrameLoop.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/routine/Routine.h"
#include "support/KernelTest.h"

namespace {

using platform::FrameLoop;
using platform::GameObject;
using platform::Headless;
using platform::Routine;
using platform::Time;

std::vector<std::string> gLog;

class Host : public platform::Component {
public:
    std::function<void(Host&)> onUpdate;

protected:
    void Update() override {
        gLog.push_back("update");
        // The slot is emptied before the call, so the callback runs in one update only and may set
        // a new one without losing it.
        if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
    }
};

struct Guard {
    int* released;
    ~Guard() { ++*released; }
};

// The co_return is what makes this a coroutine; without it the body would be a plain function that
// returns no value.
Routine Empty() {
    co_return;
}

Routine Steps(long* endFrame) {
    gLog.push_back("first");
    co_yield nullptr;
    co_yield nullptr;
    co_yield nullptr;
    *endFrame = Time::FrameCount();
}

Routine Nested() {
    co_yield Empty();  // finishes without a yield: the outer goes on in the same step
    gLog.push_back("after nested");
    co_yield nullptr;
    gLog.push_back("end");
}

Routine Timed(float* resumedAt) {
    co_yield platform::WaitForSeconds{0.5f};
    *resumedAt = Time::GameTime();
}

Routine EndOfFrame() {
    co_yield platform::WaitForEndOfFrame{};
    gLog.push_back("end of frame");
}

struct Flag : platform::CustomYieldInstruction {
    bool wait = true;
    // The wait lasts while this returns true, so clearing the flag lets the routine go on at its
    // next advance.
    bool keepWaiting() override { return wait; }
};

// The routine holds its own share of the flag, while the test keeps another through which it ends
// the wait.
Routine Custom(std::shared_ptr<Flag> flag) {
    co_yield flag;
    gLog.push_back("released");
}

// The loop has no end, so the guard's count rises only when the routine's frame is destroyed.
// Steps goes up before each yield and so counts the first run as well as each resume.
Routine Forever(int* released, int* steps) {
    Guard guard{released};
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

class ComponentRoutines : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        gLog.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
        drawHook = FrameLoop::AddHook(FrameLoop::Hook::Draw, [] { gLog.push_back("draw"); });
    }
    void TearDown() override {
        // The hook goes before the world is torn down, so the next test does not log its draws
        // twice.
        FrameLoop::RemoveHook(drawHook);
        WorldTest::TearDown();
    }
    std::string Drain() {
        std::string s;
        for (auto& line : gLog) s += (s.empty() ? "" : ", ") + line;
        gLog.clear();
        return s;
    }
    Host* host = nullptr;
    int drawHook = 0;
    // Members, not locals: routines still running at tear-down write to them.
    int released = 0;
    int steps = 0;
};

TEST_F(ComponentRoutines, FirstStepInsideTheCallThenOneStepPerFrame) {
    long endFrame = -1;
    host->StartCoroutine(Steps(&endFrame));
    EXPECT_EQ(Drain(), "first");
    // The first yield was already reached inside the call. Two frames reach the second and third
    // yields, and the third frame runs on to write the frame number.
    long start = Time::FrameCount();
    Headless::StepFrames(3);
    EXPECT_EQ(endFrame, start + 3);  // three empty yields cost three frames
}

TEST_F(ComponentRoutines, NestedRoutineWithoutYieldContinuesInTheSameStep) {
    host->StartCoroutine(Nested());
    EXPECT_EQ(Drain(), "after nested");
    Headless::Step();
    EXPECT_EQ(Drain(), "update, end, draw");  // routines advance after the updates, before drawing
}

TEST_F(ComponentRoutines, TimedWaitCountsGameTime) {
    Time::SetGameTime(10.0f);
    float resumedAt = -1.0f;
    host->StartCoroutine(Timed(&resumedAt));
    float previous = Time::GameTime();
    // The frame limit ends the loop if the routine never resumes; the checks below then fail
    // instead of the test hanging.
    while (resumedAt < 0.0f && Time::FrameCount() < 100) {
        previous = Time::GameTime();
        Headless::Step();
    }
    EXPECT_GE(resumedAt, 10.5f);
    EXPECT_LT(previous, 10.5f);  // the first frame at 10.5 or later
}

TEST_F(ComponentRoutines, EndOfFrameWaitResumesAfterDrawing) {
    Headless::Step();
    Drain();
    // Starting from inside Update puts the whole wait within one frame: it begins before the draw
    // and ends after it.
    host->onUpdate = [](Host& h) { h.StartCoroutine(EndOfFrame()); };
    Headless::Step();
    EXPECT_EQ(Drain(), "update, draw, end of frame");
}

TEST_F(ComponentRoutines, CustomWaitHoldsUntilReleased) {
    auto flag = std::make_shared<Flag>();
    host->StartCoroutine(Custom(flag));
    Headless::StepFrames(3);
    // Draining here also empties the log, so the exact text expected below covers just the one
    // frame after the release.
    EXPECT_EQ(Drain().find("released"), std::string::npos);
    flag->wait = false;
    Headless::Step();
    EXPECT_EQ(Drain(), "update, released, draw");
}

TEST_F(ComponentRoutines, StartedDuringUpdateAdvancesFromTheNextFrame) {
    host->onUpdate = [this](Host& h) { h.StartCoroutine(Forever(&released, &steps)); };
    Headless::Step();
    // The single step is the run inside StartCoroutine. The routine phase later in the same frame
    // does not advance it again.
    EXPECT_EQ(steps, 1);
    Headless::Step();
    EXPECT_EQ(steps, 2);
}

TEST_F(ComponentRoutines, StopsWhenItsComponentIsDestroyed) {
    host->StartCoroutine(Forever(&released, &steps));
    Headless::Step();
    EXPECT_EQ(steps, 2);
    platform::Object::Destroy(host->gameObject());
    Headless::Step();
    EXPECT_EQ(steps, 2);     // not advanced after the destroy call
    EXPECT_EQ(released, 1);  // its frame (and the guard) destroyed with the component
}

TEST_F(ComponentRoutines, StopAllDropsTheRoutines) {
    host->StartCoroutine(Forever(&released, &steps));
    host->StopAllCoroutines();
    Headless::Step();
    // The one step was taken inside StartCoroutine; the frame after the stop adds none.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(released, 1);
}

}  // namespace

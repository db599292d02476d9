/*
 * Tests FunctionCurve, which interpolates between keys placed on a frame axis. Keys are added
 * first, then SetFrame puts the position through the loop mode and stores it in Frame, and
 * GetValue reads the curve at that stored position. A table covers the modes and boundaries;
 * separate tests cover advancing by time, resetting, and positions written straight to Frame.
 */
#include "game/core/FunctionCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/object/Time.h"

namespace {

using Mode = FunctionCurve::InterpolateMode;
using Loop = FunctionCurve::LoopType;
using Key = FunctionCurve::FunctionKey;

// One row of the table: the keys and loop mode to set up, the position asked for, and the state
// expected afterwards.
struct CurveCase {
    const char* name;
    std::vector<Key> keys;
    Loop loop;
    float setFrame;
    float frame;  // Frame after SetFrame
    float value;  // GetValue there
    // True only where Clamp had to pull the position back from outside the keys; landing exactly
    // on the last key does not count as the end.
    bool end;
};

// Values ten times the frame, so a wrapped position shows in the value too.
const std::vector<Key> kTenTimes = {{Mode::Linear, 0.0f, 0.0f}, {Mode::Linear, 3.2f, 32.0f}};

// Halfway through a segment t is 0.5. Accel weighs it as 0.5^2 = 0.25, so 1 to 0 gives 0.75; Decel
// weighs it as 1 - 0.5^2 = 0.75 and gives 0.25. Repeat wraps by the length of the keys, 3.2: 7.0 -
// 2 * 3.2 = 0.6, and -1.0 + 3.2 = 2.2. The end itself wraps to the start, and a length of zero
// stays on the first key. Endless keeps the slope of the outer segment, so 2.0 on a slope of 10
// gives 20.
const std::vector<CurveCase> kCases = {
    {"linear halfway",
     {{Mode::Linear, 0.0f, 1.0f}, {Mode::Linear, 1.7f, 0.0f}},
     Loop::Clamp,
     0.85f,
     0.85f,
     0.5f,
     false},
    {"accel halfway (w = 0.25)",
     {{Mode::Accel, 0.0f, 1.0f}, {Mode::Linear, 1.7f, 0.0f}},
     Loop::Clamp,
     0.85f,
     0.85f,
     0.75f,
     false},
    {"decel halfway (w = 0.75)",
     {{Mode::Decel, 0.0f, 1.0f}, {Mode::Linear, 1.7f, 0.0f}},
     Loop::Clamp,
     0.85f,
     0.85f,
     0.25f,
     false},
    {"the second segment uses its own first key's mode",
     {{Mode::Linear, 0.0f, 0.0f}, {Mode::Accel, 1.0f, 0.0f}, {Mode::Linear, 3.0f, 8.0f}},
     Loop::Clamp,
     2.0f,
     2.0f,
     2.0f,
     false},
    {"clamp past the end", kTenTimes, Loop::Clamp, 5.0f, 3.2f, 32.0f, true},
    {"clamp exactly on the end", kTenTimes, Loop::Clamp, 3.2f, 3.2f, 32.0f, false},
    {"clamp before the start", kTenTimes, Loop::Clamp, -1.0f, 0.0f, 0.0f, true},
    {"repeat past the end", kTenTimes, Loop::Repeat, 7.0f, 0.6f, 6.0f, false},
    {"repeat before the start", kTenTimes, Loop::Repeat, -1.0f, 2.2f, 22.0f, false},
    {"repeat exactly on the end", kTenTimes, Loop::Repeat, 3.2f, 0.0f, 0.0f, false},
    {"repeat with a single key", {{Mode::Linear, 1.5f, 4.0f}}, Loop::Repeat, 9.0f, 1.5f, 4.0f, false},
    {"repeat with all keys on one position",
     {{Mode::Linear, 1.5f, 4.0f}, {Mode::Linear, 1.5f, 6.0f}},
     Loop::Repeat,
     -3.0f,
     1.5f,
     4.0f,
     false},
    {"endless extends the last segment",
     {{Mode::Linear, 0.0f, 0.0f}, {Mode::Linear, 1.0f, 10.0f}},
     Loop::Endless,
     2.0f,
     2.0f,
     20.0f,
     false},
    {"endless extends the first segment",
     {{Mode::Linear, 0.0f, 0.0f}, {Mode::Linear, 1.0f, 10.0f}},
     Loop::Endless,
     -0.5f,
     -0.5f,
     -5.0f,
     false},
    {"two keys on one position answer the later segment's start",
     {{Mode::Linear, 0.0f, 1.0f}, {Mode::Linear, 1.0f, 5.0f}, {Mode::Linear, 1.0f, 9.0f}},
     Loop::Clamp,
     1.0f,
     1.0f,
     5.0f,
     false},
    {"no keys: the position is only stored", {}, Loop::Clamp, 4.0f, 4.0f, 0.0f, false},
};

TEST(FunctionCurve, SetFrameAndGetValue) {
    for (const CurveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FunctionCurve curve;
        // Must be set before SetFrame, which applies the loop mode at the moment of the call.
        curve.LoopMode = c.loop;
        for (const Key& key : c.keys) curve.AddKey(key);
        curve.SetFrame(c.setFrame);
        // The value gets a wider tolerance than the position, since a slope of ten also multiplies
        // the rounding error of a wrapped position by ten.
        EXPECT_NEAR(curve.Frame, c.frame, 1e-5f);
        EXPECT_NEAR(curve.GetValue(), c.value, 1e-4f);
        EXPECT_EQ(curve.IsEnd(), c.end);
    }
}

TEST(FunctionCurve, PowerIsSharedAndExecuteAdvancesByScaledFrameTime) {
    FunctionCurve curve;
    curve.AddKey({Mode::Accel, 0.0f, 0.0f});
    curve.AddKey({Mode::Linear, 2.0f, 8.0f});
    curve.Power = 3.0f;
    platform::Time::Reset();
    // The frame time is 0.25 s and Execute scales it by 4, so the curve moves by 1.0, half of its
    // segment.
    platform::Time::Advance(0.25f);
    curve.Execute(4.0f);
    EXPECT_FLOAT_EQ(curve.Frame, 1.0f);
    EXPECT_FLOAT_EQ(curve.GetValue(), 1.0f);  // (1/2)^3 of the way to 8
    // The clock is static, so it is put back for the tests that follow.
    platform::Time::Reset();
}

TEST(FunctionCurve, ResetKeepsKeysAndClearDropsThem) {
    FunctionCurve curve;
    curve.AddKey({Mode::Linear, 0.0f, 2.0f});
    curve.AddKey({Mode::Linear, 1.0f, 4.0f});
    // Past the last key at 1.0, so the position is clamped and the end flag is raised; Reset has
    // something to undo.
    curve.SetFrame(3.0f);
    ASSERT_TRUE(curve.IsEnd());

    curve.Reset();
    EXPECT_FALSE(curve.IsEnd());
    EXPECT_EQ(curve.Frame, 0.0f);
    EXPECT_EQ(curve.GetEndFrame(), 1.0f);

    // Raises the end flag again, so that Clear is seen to drop it along with the keys.
    curve.SetFrame(3.0f);
    curve.Clear();
    EXPECT_FALSE(curve.IsEnd());
    EXPECT_EQ(curve.Frame, 0.0f);
    EXPECT_EQ(curve.GetValue(), 0.0f);
}

// Writing Frame directly skips the loop mode; a repeat far out, or infinite,
// still lands inside the keys instead of looping for ever.
TEST(FunctionCurve, DirectFrameAndFarRepeat) {
    FunctionCurve curve;
    for (const Key& key : kTenTimes) curve.AddKey(key);
    // 0.8 past the last key. The value follows the last segment's slope of 10 instead of stopping
    // at 32.
    curve.Frame = 4.0f;
    EXPECT_NEAR(curve.GetValue(), 40.0f, 1e-4f);

    curve.LoopMode = Loop::Repeat;
    for (float far :
         {1e9f, -1e9f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(far);
        curve.SetFrame(far);
        // A NaN position, the usual result of a remainder of infinity, would fail both
        // comparisons.
        EXPECT_GE(curve.Frame, 0.0f);
        EXPECT_LT(curve.Frame, 3.2f);
    }
}

}  // namespace

/*
 * Checks the opacity curves of three banner fades and the moments at which their actions run. Time
 * moves only when a test advances it, and each advance is followed by an Update, so a case can
 * stop a fade at a chosen second or feed it very long frames. The actions count their calls, which
 * shows both a missed and a repeated run.
 */
#include <gtest/gtest.h>

#include "game/dungeon/engine/run/CustomFade.h"
#include "platform/object/Time.h"
#include "tests/support/KernelTest.h"

namespace {
class BannerFades : public testsupport::WorldTest {
protected:
    // Advances the fade by `seconds` in frames of `frame` seconds.
    static void Run(CustomFade& fade, float seconds, float frame) {
        // The small margin absorbs float error in the summed time. Without it, 0.6 s in steps of
        // 0.05 s could take a thirteenth frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) {
            platform::Time::Advance(frame);
            fade.Update();
        }
    }
};
}  // namespace

TEST_F(BannerFades, AlphaCurves) {
    struct Case {
        const char* Name;
        int Kind;  // 0 start, 1 in, 2 out
        float At;
        float Back, Text;
    };
    // The fade-in clears the text before the background, while the fade-out brings the background
    // up first and the text after it.
    const Case cases[] = {
        {"fade-in at 0.1 s", 1, 0.1f, 1.0f, 0.5f}, {"fade-in at 0.6 s", 1, 0.6f, 0.5f, 0.0f},
        {"start at 0.6 s", 0, 0.6f, 1.0f, 0.5f},   {"out at 0.4 s", 2, 0.4f, 0.5f, 0.0f},
        {"out at 0.9 s", 2, 0.9f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        FadeStart start;
        ::FadeIn in;
        FadeOut out;
        CustomFade* fades[] = {&start, &in, &out};
        CustomFade& fade = *fades[c.Kind];
        fade.Reset();
        Run(fade, c.At, 0.05f);
        EXPECT_NEAR(fade.GetBackAlpha(), c.Back, 1e-3f) << c.Name;
        EXPECT_NEAR(fade.GetTextAlpha(), c.Text, 1e-3f) << c.Name;
    }
}

// With frames of 0.7 s the first action is due at 1.0 s but can only run at 1.4 s, and the second,
// due at 2.0 s, runs at 2.1 s. Hence the upper limits allow one frame of delay.
TEST_F(BannerFades, CompletionActionsRunOnceEvenWithLongFrames) {
    struct Case {
        float Frame;
    };
    for (const Case c : {Case{1.0f / 60.0f}, Case{0.7f}}) {
        FadeOut out;
        int completes = 0, fadeIns = 0;
        float completeAt = -1.0f, fadeInAt = -1.0f, t = 0.0f;
        out.SetComplete([&] {
            ++completes;
            completeAt = t;
        });
        out.SetFadeIn([&] {
            ++fadeIns;
            fadeInAt = t;
        });
        out.Reset();
        for (int i = 0; i < 400; ++i) {
            t += c.Frame;
            platform::Time::Advance(c.Frame);
            out.Update();
        }
        EXPECT_EQ(completes, 1) << c.Frame;
        EXPECT_EQ(fadeIns, 1) << c.Frame;
        EXPECT_GE(completeAt, 1.0f - 1e-4f) << c.Frame;
        EXPECT_LE(completeAt, 1.0f + c.Frame + 1e-3f) << c.Frame;
        EXPECT_GE(fadeInAt, 2.0f - 1e-4f) << c.Frame;
        EXPECT_LE(fadeInAt, 2.0f + c.Frame + 1e-3f) << c.Frame;

        // The card is made once and reused: Reset rewinds it.
        out.Reset();
        // The actions are not set again, so the second count also proves that Reset keeps them.
        for (int i = 0; i < 400; ++i) {
            platform::Time::Advance(c.Frame);
            out.Update();
        }
        EXPECT_EQ(completes, 2) << c.Frame;
        EXPECT_EQ(fadeIns, 2) << c.Frame;
    }
    FadeStart start;
    int done = 0;
    start.SetComplete([&] { ++done; });
    // Both calls act on the same fade and their time adds up: nothing has run at 1.6 s, and the
    // action has run once by 2.0 s.
    Run(start, 1.6f, 0.1f);
    EXPECT_EQ(done, 0);
    Run(start, 0.4f, 0.1f);
    EXPECT_EQ(done, 1);
}

/*
 * Tests the fade image that SceneSystem owns: direct writes of its amount, and the routines that
 * move that amount over game time. The fixture builds a SceneSystem from a template and takes the
 * fade from it, so every test works on the same object the routines change. A routine does nothing
 * by itself: a Coroutine holds it, and each step is a Frame() to advance time followed by an
 * Update() to resume it. Callbacks count the endings, and those counters also stop the loops.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BootTestSupport.h"
#include "game/core/Coroutine.h"
#include "game/core/FadeImage.h"
#include "game/core/SceneSystem.h"

namespace {

class FadeImageTest : public LaunchFixture {
protected:
    // The base fixture has to be up before the template is instantiated, and Fade() is read only
    // after that. A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a
    // null fade.
    void SetUp() override {
        LaunchFixture::SetUp();
        auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
            {"type":"SceneSystem","_fadeCanvasPrefab":"Prefab/UI/FadeCanvas"}]}]})");
        ASSERT_TRUE(resident);
        resident->InstantiateAll(nullptr);
        fade = SceneSystem::Instance()->Fade();
        ASSERT_NE(fade, nullptr);
    }
    FadeImage* fade = nullptr;
};

TEST_F(FadeImageTest, HiddenAtZeroVisibleForAnyPositiveAmount) {
    const platform::Image* image = fade->gameObject()->GetComponent<platform::Image>();
    // Zero comes back after 1.0 to show that hiding works from a visible state too. The amount is
    // not clamped on its way to the material: -0.2 is expected to write 1.2.
    const float amounts[] = {0.0f, 0.001f, 0.5f, 1.0f, 0.0f, -0.2f};
    for (float amount : amounts) {
        fade->SetRange(amount);
        const bool visible = amount > 0.0f;
        EXPECT_EQ(fade->enabled(), visible) << amount;
        EXPECT_EQ(image->enabled(), visible) << amount;
        EXPECT_FLOAT_EQ(fade->material()->GetFloat("_Range"), 1.0f - amount);
    }
    fade->SetRange(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
}

TEST_F(FadeImageTest, FadesRunOverGameTimeAndEndExactly) {
    SceneSystem::Instance()->SetColor(platform::Color{1, 1, 1, 1});
    Frame();  // started: the material takes the colour and mask
    EXPECT_EQ(fade->material()->GetColor("_Color"), (platform::Color{1, 1, 1, 1}));
    Coroutine runner;
    int ended = 0;
    runner.Start(SceneSystem::Instance()->FadeOut(0.5f, [&] { ++ended; }));
    int frames = 0;
    // Starts below the lowest amount, so the first comparison holds even when the range is still
    // 0.
    float last = -1.0f;
    // The frame limit keeps a fade that never calls back from hanging the test.
    while (ended == 0 && frames < 100) {
        Frame();
        runner.Update();
        EXPECT_GE(fade->Range(), last);
        last = fade->Range();
        ++frames;
    }
    EXPECT_EQ(fade->Range(), 1.0f);
    // Half a second at 1/60 s a frame is 30 frames; the upper bound leaves two more for starting,
    // finishing and float rounding.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    runner.Start(SceneSystem::Instance()->FadeIn([&] { ++ended; }));
    // The frame counter is not set back, so the limit of 200 covers both fades together.
    while (ended == 1 && frames < 200) {
        Frame();
        runner.Update();
        ++frames;
    }
    EXPECT_EQ(fade->Range(), 0.0f);
    EXPECT_FALSE(fade->enabled());
}

// The range of every frame of each fade routine, pinned: a fade that ends a
// frame early or late, or steps differently, shows on screen.
TEST_F(FadeImageTest, EveryFadeRoutineStepsTheSameFramesOverGameTime) {
    SceneSystem* scenes = SceneSystem::Instance();
    // Samples the range after each update until the callback has raised the counter, so the last
    // entry belongs to the frame in which the routine ended. The counter is passed by pointer
    // because the callback changes it while the loop reads it.
    auto record = [&](platform::Routine routine, int* calls) {
        std::vector<float> ranges;
        Coroutine runner;
        runner.Start(std::move(routine));
        for (int frame = 0; frame < 40 && *calls == 0; ++frame) {
            Frame();
            runner.Update();
            ranges.push_back(scenes->CutoutRange());
        }
        EXPECT_EQ(*calls, 1);
        return ranges;
    };
    const platform::Color black{0, 0, 0, 1};
    int out = 0, in = 0, solo = 0, half = 0, whole = 0;
    const std::vector<float> fadeOut = record(scenes->FadeOut(0.1f, [&] { ++out; }), &out);
    const std::vector<float> fadeIn = record(scenes->FadeIn(0.1f, [&] { ++in; }), &in);
    const std::vector<float> made = record(scenes->InstantiateFadeIn(0.1f, black, [&] { ++solo; }), &solo);
    // Recording stops on the second callback; the first one fires on the way and is checked
    // separately below.
    const std::vector<float> both =
        record(scenes->InstantiateFadeInOut(0.1f, black, [&] { ++half; }, [&] { ++whole; }), &whole);
    EXPECT_EQ(half, 1);
    auto expectFrames = [](const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
        // Stops at unequal sizes before the loop could index past the shorter list. Inside a
        // lambda, ASSERT leaves only the lambda, so the other routines are still compared.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " frame " << i;
    };
    // 0.1 s holds six frames of 1/60 s, so each step is 1/6. The first sample is the untouched
    // start value, and the end value stays for one more frame before the callback: 1 + 6 + 1 = 8
    // samples. The made fade-in below calls back on the frame that reaches 0 and has 7.
    expectFrames(fadeOut, {0, 0.1666667f, 0.3333334f, 0.5f, 0.6666667f, 0.8333334f, 1, 1}, "fade-out");
    expectFrames(fadeIn, {1, 0.8333333f, 0.6666666f, 0.5f, 0.3333333f, 0.1666667f, 0, 0}, "fade-in");
    expectFrames(made, {1, 0.8333331f, 0.6666663f, 0.4999995f, 0.3333327f, 0.1666659f, 0}, "made fade-in");
    // Six steps up and six down share the single sample at 1, and the final 0 is held once more,
    // which gives 14 samples.
    expectFrames(both,
                 {0, 0.1666669f, 0.3333337f, 0.5000005f, 0.6666673f, 0.8333341f, 1, 0.8333337f, 0.6666672f,
                  0.5000007f, 0.3333342f, 0.1666677f, 0, 0},
                 "made fade-out and in");
}

}  // namespace

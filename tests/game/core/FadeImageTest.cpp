#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "game/core/Coroutine.h"
#include "game/core/FadeImage.h"
#include "game/core/SceneSystem.h"

namespace {

class FadeImageTest : public LaunchFixture {
protected:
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
    float last = -1.0f;
    while (ended == 0 && frames < 100) {
        Frame();
        runner.Update();
        EXPECT_GE(fade->Range(), last);
        last = fade->Range();
        ++frames;
    }
    EXPECT_EQ(fade->Range(), 1.0f);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    runner.Start(SceneSystem::Instance()->FadeIn([&] { ++ended; }));
    while (ended == 1 && frames < 200) {
        Frame();
        runner.Update();
        ++frames;
    }
    EXPECT_EQ(fade->Range(), 0.0f);
    EXPECT_FALSE(fade->enabled());
}

}  // namespace

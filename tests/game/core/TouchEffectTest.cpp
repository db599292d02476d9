/*
 * Feeds pointer frames to a canvas with a TouchEffectUIBridge and checks the effects it spawns as
 * children. The Frame calls give the button state, the pointer position and the time step, so
 * presses and lifetimes can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "../../platform/ui/UiFixture.h"
#include "game/core/TouchEffect.h"
#include "game/core/TouchEffectUIBridge.h"

namespace {

class TouchEffectTest : public UiFixture {};

TEST_F(TouchEffectTest, EachPressShowsAnEffectAtThePointerForTwoSeconds) {
    canvasObject->AddComponent<TouchEffectUIBridge>();
    Frame(true, {100, 200}, 0.5f);
    // The button is still down, so this is no new press: no second effect appears, and the first
    // does not follow the pointer.
    Frame(true, {300, 200}, 0.5f);
    ASSERT_EQ(canvasObject->ChildCount(), 1);
    platform::GameObject* effect = canvasObject->Children()[0];
    ASSERT_NE(effect->GetComponent<TouchEffect>(), nullptr);
    EXPECT_EQ(Rect(effect)->Position(), (platform::Vector3{100, 200, 0}));

    // The release is needed for the next frame to count as a new press.
    Frame(false, {300, 200}, 0.5f);
    Frame(true, {500, 900}, 0.5f);
    ASSERT_EQ(canvasObject->ChildCount(), 2);
    EXPECT_EQ(Rect(canvasObject->Children()[1])->Position(), (platform::Vector3{500, 900, 0}));

    // The first has shown for 2 s exactly after its fourth update; it goes after the fifth.
    platform::Ref<platform::GameObject> first(effect);
    // Four frames have passed but the time is 1.5, as the frame of the press adds nothing. The
    // next brings it to 2.0, where the effect still stands, and the one after that goes past 2 and
    // removes it.
    EXPECT_FLOAT_EQ(effect->GetComponent<TouchEffect>()->Time(), 1.5f);
    Frame(false, {0, 0}, 0.5f);
    EXPECT_TRUE(first);
    Frame(false, {0, 0}, 0.5f);
    EXPECT_FALSE(first);
    EXPECT_EQ(canvasObject->ChildCount(), 1);
}

TEST_F(TouchEffectTest, TheEffectsParticlesComeFromItsTemplateAndPlay) {
    canvasObject->AddComponent<TouchEffectUIBridge>();
    Frame(true, {100, 200}, 0.25f);
    ASSERT_EQ(canvasObject->ChildCount(), 1);
    auto* effect = canvasObject->Children()[0]->GetComponent<TouchEffect>();
    ASSERT_EQ(effect->Particles().size(), 1u);
    platform::ParticleSystem* particles = effect->Particles()[0].get();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    // Another frame with time in it lets the playing system emit, so the count is read after it.
    Frame(false, {0, 0}, 0.25f);
    EXPECT_GT(particles->particleCount(), 0);
}

}  // namespace

/*
 * Instantiates the dust, snow and title-star overlays and checks that they come complete.
 * Instantiate answers through a callback, so the Create helper steps a few frames and turns that
 * answer into a return value, which the tests then inspect. One test reads the SafeArea child of
 * the dust and snow overlays, and the other lets time pass and looks for live particles in all
 * three.
 */
#include "game/core/ParticleUIBridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../platform/ui/UiFixture.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SafeArea.h"
#include "game/core/TitleStarUIBridge.h"
#include "platform/render/ParticleSystem.h"

namespace {

class ParticleUIBridgeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::GameObject::Create("ResourceSystem")->AddComponent<ResourceSystem>();
    }
    // The lambda holds references to the two locals, so the callback has to come within the three
    // frames stepped here. The count catches a second callback as well as a missing one; without a
    // callback the result is null.
    template <class T>
    T* Create() {
        T* got = nullptr;
        int calls = 0;
        T::Instantiate([&](T* c) {
            got = c;
            ++calls;
        });
        platform::Headless::StepFrames(3);
        EXPECT_EQ(calls, 1);
        return got;
    }
};

TEST_F(ParticleUIBridgeTest, OverlaysComeFromTheirTemplatesFittedToTheSafeArea) {
    // The casts give the braced list one element type, since the two Create calls return different
    // pointer types.
    for (ParticleUIBridge* overlay : {static_cast<ParticleUIBridge*>(Create<DustUIBridge>()),
                                      static_cast<ParticleUIBridge*>(Create<SnowUIBridge>())}) {
        ASSERT_NE(overlay, nullptr);
        platform::GameObject* safe = overlay->gameObject()->Find("SafeArea");
        ASSERT_NE(safe, nullptr);
        EXPECT_NE(safe->GetComponent<SafeArea::SafeAreaAdjuster>(), nullptr);
        EXPECT_EQ(Rect(safe)->Pivot(), (platform::Vector2{0.5f, 0.5f}));
        // With zero offsets the rectangle's edges lie exactly on its anchors, so the anchors alone
        // decide its size.
        EXPECT_EQ(Rect(safe)->OffsetMin(), (platform::Vector2{0, 0}));
        EXPECT_EQ(Rect(safe)->OffsetMax(), (platform::Vector2{0, 0}));
        EXPECT_EQ(Rect(safe)->AnchorMax(), (platform::Vector2{1, 1}));
    }
    EXPECT_NE(Create<TitleStarUIBridge>(), nullptr);
}

}  // namespace

namespace {

TEST_F(ParticleUIBridgeTest, EveryOverlayCarriesPlayingParticles) {
    std::vector<platform::GameObject*> overlays{Create<DustUIBridge>()->gameObject(),
                                                Create<SnowUIBridge>()->gameObject(),
                                                Create<TitleStarUIBridge>()->gameObject()};
    // Sixty steps of 1/30 second make two seconds of simulated time, so the emitters have run
    // before the particles are counted.
    platform::Headless::StepFrames(60, 1.0f / 30.0f);
    for (platform::GameObject* overlay : overlays) {
        auto* particles = overlay->GetComponentInChildren<platform::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << overlay->Name();
        EXPECT_TRUE(particles->isPlaying());
        EXPECT_GT(particles->particleCount(), 0) << overlay->Name();
    }
}

}  // namespace

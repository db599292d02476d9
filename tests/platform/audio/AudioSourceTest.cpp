/*
 * Checks an audio source against a mixer that plays on game time: the volume is limited to 1,
 * playback begins at the time set before Play and moves with the frames, and destroying the object
 * gives the voice back. The fixture puts a fresh mixer in place for each test, after the world is
 * set up, and removes it after the world's teardown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/asset/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/Headless.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "support/KernelTest.h"

namespace {

class AudioSourceTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        platform::AudioMixer::Install(mixer);
    }
    void TearDown() override {
        WorldTest::TearDown();
        platform::AudioMixer::Install(nullptr);
    }
    std::shared_ptr<platform::NullMixer> mixer = std::make_shared<platform::NullMixer>();
    std::shared_ptr<platform::AudioClip> clip =
        std::make_shared<platform::AudioClip>("Sound/Bgm/Title", 3.0f);
};

TEST_F(AudioSourceTest, StartsWhereTimeWasSetAndAdvancesWithFrames) {
    auto* object = platform::GameObject::Create("Sound");
    auto* source = object->AddComponent<platform::AudioSource>();
    source->SetClip(clip);
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetTime(1.0f);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // Sixty frames make one second, so the start at 1.0 becomes 2.0; 61 more pass the clip's end
    // at 3.0, where the source stops and rewinds to 0.
    platform::Headless::StepFrames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 2.0f, 1e-3f);
    platform::Headless::StepFrames(61);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectFreesTheVoice) {
    auto* object = platform::GameObject::Create("Sound");
    auto* source = object->AddComponent<platform::AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_EQ(mixer->VoiceCount(), 1);
    platform::Object::Destroy(object);
    // Run a frame before counting again: the voice is expected back once the step is over.
    platform::Headless::Step();
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

}  // namespace

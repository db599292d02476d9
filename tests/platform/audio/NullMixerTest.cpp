/*
 * Checks a mixer whose voices move with game time: the tests advance the clock by hand and read
 * back position, volume and state. The clock and the list of clips played are shared beyond one
 * mixer, so the fixture resets the clock around each test and the test of the list clears it
 * before and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/asset/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/object/Time.h"

namespace {

class NullMixerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Time::Reset(); }
    void TearDown() override { platform::Time::Reset(); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product a little under a whole number loses
        // no frame: 0.6 s gives 36 frames, 2.5 s gives 150.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            platform::Time::Advance(1.0f / 60.0f);
    }
    platform::NullMixer mixer;
    std::shared_ptr<platform::AudioClip> clip = std::make_shared<platform::AudioClip>("Sound/Se/x", 2.0f);
};

TEST_F(NullMixerTest, PositionFollowsGameTimeAndStopsAtTheEnd) {
    const int v = mixer.CreateVoice();
    mixer.Play(v, clip, 0.5f, 0.75f, false);
    Run(1.0f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(mixer.Position(v), 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(mixer.Volume(v), 0.75f);
    // 1.5 + 0.6 passes the end of the 2 s clip.
    Run(0.6f);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_FLOAT_EQ(mixer.Position(v), 0.0f);
}

TEST_F(NullMixerTest, LoopingWrapsSeekMovesStopRewinds) {
    const int v = mixer.CreateVoice();
    mixer.Play(v, clip, 0.0f, 1.0f, true);
    // 2.5 s into a 2 s loop is 0.5; further down, 1.9 + 0.2 wraps to 0.1.
    Run(2.5f);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(mixer.Position(v), 0.5f, 1e-3f);
    mixer.Seek(v, 1.9f);
    Run(0.2f);
    EXPECT_NEAR(mixer.Position(v), 0.1f, 1e-3f);
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_FLOAT_EQ(mixer.Position(v), 0.0f);
}

TEST_F(NullMixerTest, EveryClipPlayedIsNotedOnceInTheOrderFirstPlayed) {
    platform::AudioMixer::ClearPlayed();
    auto other = std::make_shared<platform::AudioClip>("Sound/Bgm/y", 2.0f);
    const int a = mixer.CreateVoice();
    const int b = mixer.CreateVoice();
    mixer.Play(a, other, 0.0f, 1.0f, true);
    mixer.Play(b, clip, 0.0f, 1.0f, false);
    mixer.Play(b, clip, 0.0f, 1.0f, false);
    // Playing no clip adds nothing to the list.
    mixer.Play(b, nullptr, 0.0f, 1.0f, false);
    mixer.Play(a + b + 1, other, 0.0f, 1.0f, false);  // no such voice: nothing plays
    EXPECT_EQ(platform::AudioMixer::Played(), (std::vector<std::string>{"Sound/Bgm/y", "Sound/Se/x"}));
    platform::AudioMixer::ClearPlayed();
    EXPECT_TRUE(platform::AudioMixer::Played().empty());
}

TEST_F(NullMixerTest, VoicesAreIndependentAndReused) {
    const int a = mixer.CreateVoice();
    const int b = mixer.CreateVoice();
    mixer.Play(a, clip, 0.0f, 1.0f, false);
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    mixer.DestroyVoice(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_EQ(mixer.VoiceCount(), 1);
    // The freed number is given out again, so a number kept after DestroyVoice may come to mean
    // another voice.
    EXPECT_EQ(mixer.CreateVoice(), a);
}

}  // namespace

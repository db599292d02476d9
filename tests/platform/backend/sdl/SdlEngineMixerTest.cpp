// Sound on the desktop: clips with a sound file play through SDL2_mixer (the
// dummy audio driver in tests); clips without one, or a machine without an
// audio device, keep the same state silently.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/asset/AudioClip.h"
#include "platform/asset/Resources.h"
#include "platform/asset/SourceAssets.h"
#include "platform/backend/sdl/SdlEngineMixer.h"
#include "platform/backend/sdl/SdlChannelMixer.h"
#include "platform/object/Time.h"

namespace platform {
namespace {

// A mono 8-bit WAV of `seconds` of silence.
void WriteWav(const std::filesystem::path& file, float seconds) {
    // One byte per sample in mono, so the sample count is also the byte count of the data: 2.0
    // seconds give 44100.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Integers go out as they lie in memory, which is the little-endian order WAV wants on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples, hence 36 + samples. With one byte per frame the byte rate equals
    // the sample rate, and the block size is 1.
    out.write("RIFF", 4), u32(36 + samples), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate), u16(1), u16(8), out.write("data", 4), u32(samples);
    // 8-bit WAV samples are unsigned, so the middle value 128 is silence, not 0.
    for (uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
}

class SdlEngineMixerTest : public testing::Test {
protected:
    // The folder has to exist before WriteWav, since an output stream creates a file but no
    // directories.
    void SetUp() override {
        std::filesystem::create_directories(root / "Sound");
        WriteWav(root / "Sound" / "tone.wav", 2.0f);
        Resources::SetRoot(root);
        Time::Reset();
    }
    // The resource root and the clock are static state that outlives a test, so both are put back
    // here, before the fixture's members are destroyed.
    void TearDown() override {
        Resources::Reset();
        Time::Reset();
    }
    // Must stay declared above root, which is initialised from its path; members are built in
    // declaration order.
    TemporaryDirectory _folder;
    std::filesystem::path root{_folder.Path()};
};

TEST_F(SdlEngineMixerTest, AClipWithASoundFilePlaysAndSeeks) {
    SdlChannelMixer device;
    ASSERT_TRUE(device.Open()) << SDL_GetError();
    SdlEngineMixer mixer(device);
    const int voice = mixer.CreateVoice();
    // The record of played clips is static, so it is emptied first for the exact comparison below
    // to see this Play alone.
    AudioMixer::ClearPlayed();
    mixer.Play(voice, std::make_shared<AudioClip>("Sound/tone", 2.0f), 0.0f, 0.5f, false);
    EXPECT_TRUE(mixer.IsAudible(voice));
    EXPECT_EQ(AudioMixer::Played(), (std::vector<std::string>{"Sound/tone"}));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // The game clock is not advanced in this test, so the bounds on the position are loose ones,
    // leaving room for playback that moves on between the calls.
    EXPECT_LT(mixer.Position(voice), 0.5f);
    mixer.Seek(voice, 1.5f);
    EXPECT_NEAR(mixer.Position(voice), 1.5f, 0.1f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.DestroyVoice(voice);
}

TEST_F(SdlEngineMixerTest, AClipWithoutSamplesKeepsItsStateOnTheGameClock) {
    SdlChannelMixer device;
    ASSERT_TRUE(device.Open());
    SdlEngineMixer mixer(device);
    const int voice = mixer.CreateVoice();
    mixer.Play(voice, std::make_shared<AudioClip>("Sound/none", 1.0f), 0.25f, 1.0f, true);
    EXPECT_FALSE(mixer.IsAudible(voice));
    // Starting at 0.25, half a second leads to 0.75; another half gives 1.25, which wraps to 0.25
    // in the looping clip of length 1.0.
    Time::Advance(0.5f);
    EXPECT_NEAR(mixer.Position(voice), 0.75f, 1e-4f);
    Time::Advance(0.5f);
    EXPECT_NEAR(mixer.Position(voice), 0.25f, 1e-4f) << "wraps at the clip's end";
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST_F(SdlEngineMixerTest, NoAudioDeviceMeansSilenceNotFailure) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards `before` serves
    // only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    // Has to precede Open, as SDL reads the variable when it starts its audio.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlChannelMixer device;
        EXPECT_FALSE(device.Open());
        EXPECT_TRUE(device.IsSilent());
        SdlEngineMixer mixer(device);
        const int voice = mixer.CreateVoice();
        mixer.Play(voice, std::make_shared<AudioClip>("Sound/tone", 2.0f), 0.0f, 1.0f, false);
        EXPECT_FALSE(mixer.IsAudible(voice));
        EXPECT_TRUE(mixer.IsPlaying(voice));
        // 2.5 seconds pass the clip's 2.0, and without loop the voice must then report its end.
        Time::Advance(2.5f);
        EXPECT_FALSE(mixer.IsPlaying(voice)) << "a clip without loop ends after its length";
    }
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SdlEngineMixerTest, DetachedVoicesLiveOnSilently) {
    SdlChannelMixer device;
    ASSERT_TRUE(device.Open());
    SdlEngineMixer mixer(device);
    const int voice = mixer.CreateVoice();
    mixer.Play(voice, std::make_shared<AudioClip>("Sound/tone", 2.0f), 0.0f, 1.0f, true);
    // The voice number stays valid after this: Play, IsPlaying and DestroyVoice are still called
    // with it.
    mixer.Detach();
    EXPECT_FALSE(mixer.IsAudible(voice));
    mixer.Play(voice, std::make_shared<AudioClip>("Sound/tone", 2.0f), 0.0f, 1.0f, true);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.DestroyVoice(voice);
}

// Every sound the game ships decodes on the desktop, to the length the store
// reads from its headers, and is no silence.
TEST(ShippedSounds, EveryFileDecodesToItsLengthAndIsNotSilent) {
    SdlChannelMixer device;
    ASSERT_TRUE(device.Open()) << SDL_GetError();
    Resources::Reset();
    Resources::SetRoot("");
    const std::filesystem::path sounds = SourceAssetDirectory() / "Sound";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        const auto ext = entry.path().extension();
        if (ext != ".ogg" && ext != ".wav") continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto sound = device.Decode(bytes);
        ASSERT_TRUE(sound) << entry.path();
        // Resources are named relative to the asset directory and without extension: Sound/a/b.ogg
        // loads as "Sound/a/b".
        std::string path = entry.path().lexically_relative(SourceAssetDirectory()).replace_extension().generic_string();
        auto clip = Resources::Load<AudioClip>(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->Length(), 0.04f) << path;
        EXPECT_NEAR(sound->Length(), clip->Length(), 0.05f) << path;
        const auto* samples = reinterpret_cast<const int16_t*>(sound->Chunk()->abuf);
        // alen is in bytes, so it is divided by the sample size; samples of all channels are
        // counted together.
        const size_t count = sound->Chunk()->alen / sizeof(int16_t);
        int16_t peak = 0;
        for (size_t i = 0; i < count; ++i) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(samples[i])));
        EXPECT_GT(peak, 3000) << path << " is silent";
    }
    // Without this, a folder with no sound files would pass, because the loop would check nothing.
    EXPECT_GT(files, 0) << sounds;
    Resources::Reset();
}

}  // namespace
}  // namespace platform

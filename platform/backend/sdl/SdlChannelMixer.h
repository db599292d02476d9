#pragma once
// The device's channel mixer under the engine's mixer (SdlEngineMixer).
// Real sound for the desktop: every clip is decoded once into the device's
// sample format, and each playing source owns a mixer channel, so any number
// play at once and each can start at any position. Without an audio device
// the mixer is silent: every call still succeeds and keeps its state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

// A decoded clip in the device format.
class SdlSound {
public:
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    float Length() const { return _length; }
    Mix_Chunk* Chunk() const { return _chunk; }
    // Bytes per second and per frame of the decoded samples.
    uint32_t ByteRate() const { return _byteRate; }
    uint32_t FrameBytes() const { return _frameBytes; }

private:
    friend class SdlChannelMixer;
    SdlSound() = default;
    Mix_Chunk* _chunk = nullptr;
    float _length = 0.0f;
    uint32_t _byteRate = 0;
    uint32_t _frameBytes = 0;
};

class SdlChannelMixer {
public:
    SdlChannelMixer() = default;
    ~SdlChannelMixer();
    SdlChannelMixer(const SdlChannelMixer&) = delete;
    SdlChannelMixer& operator=(const SdlChannelMixer&) = delete;

    // Opens the audio device; false (and silent from then on) when there is none.
    bool Open();
    bool IsSilent() const { return !_open; }

    // Decodes an encoded file (WAV, OGG, MP3, FLAC); none when it cannot, or
    // when the mixer is silent.
    std::shared_ptr<SdlSound> Decode(const std::vector<uint8_t>& bytes);

    // A voice is one source's channel.
    int CreateVoice();
    void DestroyVoice(int voice);

    void Play(int voice, std::shared_ptr<SdlSound> sound, float position, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetLoop(int voice, bool loop);
    // Restarts the voice's clip from `position` when it plays.
    void Seek(int voice, float position);
    bool IsPlaying(int voice) const;
    // Seconds into the clip, by the clock since the voice started.
    float Position(int voice) const;

    // Once per frame: a looping voice started mid-clip goes on from the start.
    void Update();

private:
    struct Voice {
        bool used = false;
        std::shared_ptr<SdlSound> sound;
        Mix_Chunk* part = nullptr;  // the clip from a position on; points into the sound's samples
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        bool fromStart = true;
        float startPosition = 0.0f;
        uint64_t startTicks = 0;
    };
    void Halt(Voice& v, int channel);
    void Start(Voice& v, int channel, float position);

    bool _open = false;
    bool _audioStarted = false;
    std::vector<Voice> _voices;
};

}  // namespace platform

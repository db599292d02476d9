#pragma once
// The sound output behind every AudioSource. A back end installs its mixer;
// until then (tests, tools, the headless runner) the NullMixer keeps each
// voice's state without making a sound.
//
// A voice is one source's channel. Positions are seconds into the clip.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    // Starts the clip at `position`; a voice that plays is restarted.
    virtual void Play(int voice, std::shared_ptr<AudioClip> clip, float position, float volume,
                      bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    // Moves a playing voice to `position`.
    virtual void Seek(int voice, float position) = 0;
    // False once a voice without loop has reached the end of its clip.
    virtual bool IsPlaying(int voice) const = 0;
    virtual float Position(int voice) const = 0;

    static AudioMixer& Current();
    static std::shared_ptr<AudioMixer> CurrentShared();
    // Replaces the mixer; sources made before keep their voices in the old one,
    // so a back end installs its mixer before the first scene.
    static void Install(std::shared_ptr<AudioMixer> mixer);

    // The clip paths any mixer was asked to play, each once, in the order
    // first played: tests check that each has a sound behind it.
    static const std::vector<std::string>& Played();
    static void ClearPlayed();

protected:
    static void NotePlayed(const AudioClip& clip);
};

// Keeps state only: a playing voice's position follows game time
// (platform::Time), wrapping at the clip's end when it loops and stopping
// there when it does not.
class NullMixer final : public AudioMixer {
public:
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, std::shared_ptr<AudioClip> clip, float position, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void Seek(int voice, float position) override;
    bool IsPlaying(int voice) const override;
    float Position(int voice) const override;

    float Volume(int voice) const;
    int VoiceCount() const;

private:
    struct Voice {
        bool used = false;
        float length = 0.0f;
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
        float startPosition = 0.0f;
        float startTime = 0.0f;
    };
    const Voice* Find(int voice) const;
    Voice* Find(int voice);
    // Where a playing voice is now, and whether it still plays.
    static void Advance(const Voice& v, float& position, bool& playing);

    std::vector<Voice> _voices;
};

}  // namespace platform

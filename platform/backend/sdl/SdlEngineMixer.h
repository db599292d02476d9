#pragma once
// The desktop's AudioMixer: a clip whose sound file exists next to the assets
// ("Sound/bgm/title" -> Sound/bgm/title.ogg, .wav, .mp3 or .flac) plays through
// SDL2_mixer; a clip without samples, or any clip when there is no audio
// device, keeps its state on the game clock like the headless mixer, so the
// game behaves the same with or without sound.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace platform {

class SdlChannelMixer;
class SdlSound;

class SdlEngineMixer final : public AudioMixer {
public:
    explicit SdlEngineMixer(SdlChannelMixer& mixer) : _mixer(&mixer) {}

    // The device is going away: what plays stops, and voices live on silently
    // (sources on persistent objects may outlive the window).
    void Detach();

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, std::shared_ptr<AudioClip> clip, float position, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void Seek(int voice, float position) override;
    bool IsPlaying(int voice) const override;
    float Position(int voice) const override;

    // Whether the voice's current clip plays real sound.
    bool IsAudible(int voice) const;

private:
    struct Voice {
        bool used = false;
        int sdl = -1;
        int state = -1;
        bool audible = false;
    };
    const Voice* Find(int voice) const;
    std::shared_ptr<SdlSound> SoundFor(const AudioClip& clip);

    SdlChannelMixer* _mixer;
    NullMixer _silent;
    std::vector<Voice> _voices;
    // Decoded sounds by clip path; none for a path without a sound file.
    std::unordered_map<std::string, std::shared_ptr<SdlSound>> _sounds;
};

}  // namespace platform

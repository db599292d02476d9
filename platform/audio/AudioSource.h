#pragma once
// A component that plays one clip through the installed mixer. Nothing starts
// by itself: the owner sets the clip, volume, loop and time, then Play. A
// source on a persistent object plays on across scene loads; a source that is
// destroyed falls silent.
#include <memory>

#include "platform/object/Component.h"

namespace platform {

class AudioClip;

class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Changing the clip stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _volume; }
    // Clamped to 0..1 and applied at once.
    void SetVolume(float volume);

    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    // Seconds into the clip: where it plays now, or where the next Play starts.
    float time() const;
    void SetTime(float seconds);

    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnDestroy() override;

private:
    int Voice();
    void Release();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    float _startTime = 0.0f;
    int _voice = -1;
    // The mixer the voice belongs to, so a later Install cannot misroute it.
    std::shared_ptr<class AudioMixer> _mixer;
};

}  // namespace platform

#pragma once
// One playing sound on its own persistent object named "Sound": it owns an
// audio source, does its own fades and loop-point jump, and destroys itself
// once it has fallen silent (never while muted or waiting to fade in).
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

class SoundBasic : public CustomBehaviour {
public:
    static SoundBasic* Instantiate(std::shared_ptr<platform::AudioClip> clip, float volume, bool loop,
                                   float start, bool fadeIn, float delay);

    virtual void Initialize(std::shared_ptr<platform::AudioClip> clip, float volume, bool loop, float start,
                            bool fadeIn, float delay);

    bool IsPlaying() const;
    void Stop();
    void FadeOut(float speed);
    // The source's volume now; the volume to return to is left alone.
    void SetVolume(float volume);
    void SetMute(bool fade);
    void SetResume();
    void SetIntroLoop(float loopPos);

    platform::AudioSource* Audio() const { return _audio.get(); }
    bool IsMute() const { return _mute; }

protected:
    void Update() override;

private:
    platform::Ref<platform::AudioSource> _audio;
    bool _loop = false;
    float _length = 0.0f;
    float _delay = 0.0f;
    bool _fadeIn = false;
    bool _fadeOut = false;
    float _fadeSpeed = 0.6f;
    bool _introLoop = false;
    float _introPos = 0.0f;
    bool _mute = false;
    float _volume = 0.0f;
    bool _resume = false;
};

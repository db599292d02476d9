/*
 * Keeps a source's settings itself and takes a mixer voice only at the first Play, so a source
 * that never plays holds none. Setters store their value and pass it on if a voice exists; Play
 * hands over the whole set. A voice number of zero or more implies that `_mixer` is set, which the
 * other methods rely on.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/asset/AudioClip.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::OnDestroy() {
    Release();
}

// Runs from both OnDestroy and the destructor; resetting the number makes the second call
// harmless.
void AudioSource::Release() {
    if (_voice >= 0 && _mixer) _mixer->DestroyVoice(_voice);
    _voice = -1;
    _mixer.reset();
}

int AudioSource::Voice() {
    if (_voice < 0) {
        _mixer = AudioMixer::CurrentShared();
        _voice = _mixer->CreateVoice();
    }
    return _voice;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Stop also clears the start time, so a SetTime meant for the new clip has to come after
    // SetClip.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice >= 0) _mixer->SetVolume(_voice, _volume);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice >= 0) _mixer->SetLoop(_voice, loop);
}

float AudioSource::time() const {
    if (_voice >= 0 && _mixer->IsPlaying(_voice)) return _mixer->Position(_voice);
    return _startTime;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    if (_voice >= 0 && _mixer->IsPlaying(_voice))
        _mixer->Seek(_voice, seconds);
    else
        _startTime = seconds;
}

void AudioSource::Play() {
    if (!_clip) return;
    // Voice() comes first because it is what sets `_mixer`.
    const int voice = Voice();
    _mixer->Play(voice, _clip, _startTime, _volume, _loop);
    // The start time serves one Play: after SetTime(3) the first Play begins at 3 s, the next at
    // 0.
    _startTime = 0.0f;
}

void AudioSource::Stop() {
    if (_voice >= 0) _mixer->Stop(_voice);
    _startTime = 0.0f;
}

bool AudioSource::isPlaying() const {
    return _voice >= 0 && _mixer->IsPlaying(_voice);
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::AudioSource, "AudioSource") {
    type.Property("volume",
                  [](platform::AudioSource& s, const platform::Json& j) {
                      float v = 1.0f;
                      // A value that can't be read leaves the source's volume as it was.
                      if (!platform::FromJson(j, v)) return false;
                      s.SetVolume(v);
                      return true;
                  })
        .Property("loop", [](platform::AudioSource& s, const platform::Json& j) {
            bool v = false;
            if (!platform::FromJson(j, v)) return false;
            s.SetLoop(v);
            return true;
        });
}

/*
 * Plays one clip on an object that survives scene loads. Initialize starts the source; the fade,
 * mute, resume and loop-point calls mostly set flags, which Update turns into small volume steps
 * or a jump each frame. Update's last test decides whether the object destroys itself.
 */
#include "game/core/SoundBasic.h"

#include "platform/object/GameObject.h"
#include "platform/object/Time.h"

SoundBasic* SoundBasic::Instantiate(std::shared_ptr<platform::AudioClip> clip, float volume, bool loop,
                                    float start, bool fadeIn, float delay) {
    platform::GameObject* object = platform::GameObject::Create("Sound");
    platform::Object::DontDestroyOnLoad(object);
    SoundBasic* sound = object->AddComponent<SoundBasic>();
    sound->Initialize(std::move(clip), volume, loop, start, fadeIn, delay);
    return sound;
}

void SoundBasic::Initialize(std::shared_ptr<platform::AudioClip> clip, float volume, bool loop, float start,
                            bool fadeIn, float delay) {
    _delay = delay;
    _fadeIn = fadeIn;
    platform::AudioSource* audio = gameObject()->AddComponent<platform::AudioSource>();
    _audio = audio;
    _length = clip ? clip->Length() : 0.0f;
    audio->SetClip(std::move(clip));
    audio->SetVolume(fadeIn ? 0.0f : volume);
    audio->SetLoop(loop);
    audio->SetTime(start);
    audio->Play();
    _loop = loop;
    _volume = volume;
}

bool SoundBasic::IsPlaying() const {
    return _audio && _audio->isPlaying();
}

void SoundBasic::Stop() {
    if (_audio) _audio->Stop();
}

void SoundBasic::FadeOut(float speed) {
    _fadeOut = true;
    _fadeSpeed = speed;
}

void SoundBasic::SetVolume(float volume) {
    if (_audio) _audio->SetVolume(volume);
}

void SoundBasic::SetMute(bool fade) {
    _mute = true;
    // The volume at this moment becomes the level that SetResume climbs back to.
    _volume = _audio ? _audio->volume() : 0.0f;
    if (fade)
        FadeOut(1.0f);
    else
        SetVolume(0.0f);
}

void SoundBasic::SetResume() {
    if (!_mute) return;
    _resume = true;
    // A fade-out still running would pull against the rise.
    _fadeOut = false;
}

void SoundBasic::SetIntroLoop(float loopPos) {
    _introLoop = true;
    _introPos = loopPos;
}

void SoundBasic::Update() {
    platform::AudioSource* audio = _audio.get();
    if (audio == nullptr) return;
    const float dt = platform::Time::DeltaTime();

    // Jumps 0.1 s early, before the source reaches its end and stops or restarts from zero. A 60 s
    // clip with loop point 12 goes from 59.9 to 12.
    if (_introLoop && audio->time() >= _length - 0.1f) audio->SetTime(_introPos);

    if (_fadeOut) {
        // Speed is volume per second: from 0.5 at speed 1.0 the fade takes about half a second.
        const float lowered = audio->volume() - dt * _fadeSpeed;
        if (lowered < 0.0f) {
            audio->SetVolume(0.0f);
            _delay = 0.0f;
            // A muted source keeps running silently, so the music resumes further on instead of
            // from the start.
            if (!_mute) audio->Stop();
            _fadeOut = false;
        } else {
            audio->SetVolume(lowered);
        }
    } else if (_fadeIn) {
        _delay -= dt;
        if (_delay < 0.0f) {
            const float raised = audio->volume() + dt * _fadeSpeed;
            audio->SetVolume(raised > _volume ? _volume : raised);
        }
    }

    if (_resume) {
        const float raised = audio->volume() + dt * _fadeSpeed;
        if (raised > _volume) {
            audio->SetVolume(_volume);
            _resume = false;
            _mute = false;
        } else {
            audio->SetVolume(raised);
        }
    }

    // _mute is cleared only once the resume has reached its target, so a player rising from zero
    // is not destroyed here. A positive _delay likewise protects a fade-in that has not begun.
    if (!_mute && _delay <= 0.0f && (!audio->isPlaying() || audio->volume() <= 0.0f))
        platform::Object::Destroy(gameObject());
}

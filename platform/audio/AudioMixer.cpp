#include "platform/audio/AudioMixer.h"

#include "platform/audio/VoiceSlots.h"

#include <algorithm>
#include <cmath>

#include "platform/asset/AudioClip.h"
#include "platform/object/Time.h"

namespace platform {
namespace {

// Starts out with a NullMixer and, as Install swaps null for a new one, never holds null; Current
// can therefore dereference it unchecked.
std::shared_ptr<AudioMixer>& Installed() {
    static std::shared_ptr<AudioMixer> mixer = std::make_shared<NullMixer>();
    return mixer;
}

std::vector<std::string>& PlayedPaths() {
    static std::vector<std::string> played;
    return played;
}

}  // namespace

const std::vector<std::string>& AudioMixer::Played() {
    return PlayedPaths();
}

void AudioMixer::ClearPlayed() {
    PlayedPaths().clear();
}

void AudioMixer::NotePlayed(const AudioClip& clip) {
    auto& played = PlayedPaths();
    if (std::find(played.begin(), played.end(), clip.Path()) == played.end()) played.push_back(clip.Path());
}

AudioMixer& AudioMixer::Current() {
    return *Installed();
}

std::shared_ptr<AudioMixer> AudioMixer::CurrentShared() {
    return Installed();
}

void AudioMixer::Install(std::shared_ptr<AudioMixer> mixer) {
    Installed() = mixer ? std::move(mixer) : std::make_shared<NullMixer>();
}

// Null for a negative number, one past the end or a freed slot, which makes calls on such a voice
// do nothing or answer zero or false.
const NullMixer::Voice* NullMixer::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(_voices.size()) || !_voices[voice].used) return nullptr;
    return &_voices[voice];
}

NullMixer::Voice* NullMixer::Find(int voice) {
    return const_cast<Voice*>(static_cast<const NullMixer*>(this)->Find(voice));
}

int NullMixer::CreateVoice() { return TakeVoiceSlot(_voices, Voice{}); }

// Clearing `used` frees the slot, and the next CreateVoice may hand out the same number, so a
// caller must forget it here.
void NullMixer::DestroyVoice(int voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void NullMixer::Play(int voice, std::shared_ptr<AudioClip> clip, float position, float volume, bool loop) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    if (clip) NotePlayed(*clip);
    v->length = clip ? clip->Length() : 0.0f;
    v->playing = clip != nullptr;
    v->loop = loop;
    v->volume = volume;
    v->startPosition = position < 0.0f ? 0.0f : position;
    v->startTime = Time::GameTime();
}

void NullMixer::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->startPosition = 0.0f;
    }
}

void NullMixer::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void NullMixer::SetLoop(int voice, bool loop) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    // Re-anchor first, so the change applies from now on.
    float position = 0.0f;
    bool playing = false;
    // Take a looping 2 s clip 5 s after its start: the anchor becomes 1 s, so with loop off it
    // plays one more second. Without the new anchor it would count as 5 s in and end at once.
    Advance(*v, position, playing);
    v->playing = playing;
    v->startPosition = position;
    v->startTime = Time::GameTime();
    v->loop = loop;
}

void NullMixer::Seek(int voice, float position) {
    Voice* v = Find(voice);
    // Asks IsPlaying rather than the `playing` flag, which stays true after a clip runs out; a
    // seek must not revive an ended voice.
    if (v == nullptr || !IsPlaying(voice)) return;
    v->startPosition = position < 0.0f ? 0.0f : position;
    v->startTime = Time::GameTime();
}

void NullMixer::Advance(const Voice& v, float& position, bool& playing) {
    playing = v.playing;
    position = v.startPosition;
    if (!v.playing) return;
    position = v.startPosition + (Time::GameTime() - v.startTime);
    if (position < v.length) return;
    // With a 2.5 s clip started at 1 s, 5 s later the position is 6, which wraps to 1. A clip of
    // length zero counts as ended even when looping, since fmod by zero gives no number.
    if (v.loop && v.length > 0.0f) {
        position = std::fmod(position, v.length);
        return;
    }
    // A clip that has ended reads as stopped at its start.
    playing = false;
    position = 0.0f;
}

bool NullMixer::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr) return false;
    float position = 0.0f;
    bool playing = false;
    Advance(*v, position, playing);
    return playing;
}

float NullMixer::Position(int voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr) return 0.0f;
    float position = 0.0f;
    bool playing = false;
    Advance(*v, position, playing);
    return position;
}

float NullMixer::Volume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

int NullMixer::VoiceCount() const {
    int count = 0;
    for (const Voice& v : _voices) count += v.used ? 1 : 0;
    return count;
}

}  // namespace platform

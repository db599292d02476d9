/*
 * Gives each voice two possible outputs: the SDL channel mixer for clips that have a sound, and a
 * silent mixer that only keeps state. Play chooses the side by whether SoundFor returns a sound,
 * and the audible flag remembers the choice so that Seek, IsPlaying and Position ask the side that
 * has the clip. Stop, SetVolume and SetLoop go to both sides. The flag is set only while _mixer is
 * attached and Detach clears it, which is why the audible branches use _mixer without a null
 * check.
 */
#include "platform/backend/sdl/SdlEngineMixer.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/asset/AudioClip.h"
#include "platform/asset/Resources.h"
#include "platform/audio/VoiceSlots.h"
#include "platform/backend/sdl/SdlChannelMixer.h"

namespace platform {

namespace {

std::vector<uint8_t> ReadSoundFile(const std::string& path) {
    // The path is the store's, so it was checked not to leave the asset folder.
    if (!Resources::IsValidPath(path)) return {};
    // The order is a preference: with both title.ogg and title.wav present, the .ogg is read and
    // the .wav ignored.
    for (const char* ext : {".ogg", ".wav", ".mp3", ".flac"}) {
        const auto file = Resources::Root() / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return {};
}

}  // namespace

const SdlEngineMixer::Voice* SdlEngineMixer::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(_voices.size()) || !_voices[voice].used) return nullptr;
    return &_voices[voice];
}

void SdlEngineMixer::Detach() {
    if (!_mixer) return;
    for (auto& v : _voices)
        if (v.used) {
            // The voice's _silent state was stopped when an audible clip began, so from here on it
            // answers from that stopped state. A clip that was already silent carries on.
            _mixer->DestroyVoice(v.sdl);
            v.sdl = -1;
            v.audible = false;
        }
    _sounds.clear();
    _mixer = nullptr;
}

int SdlEngineMixer::CreateVoice() {
    Voice v;
    v.sdl = _mixer ? _mixer->CreateVoice() : -1;
    v.state = _silent.CreateVoice();
    return TakeVoiceSlot(_voices, v);
}

void SdlEngineMixer::DestroyVoice(int voice) {
    const Voice* v = Find(voice);
    if (!v) return;
    if (_mixer) _mixer->DestroyVoice(v->sdl);
    _silent.DestroyVoice(v->state);
    // Resetting the entry clears used, so Find rejects the old handle from now on.
    _voices[voice] = Voice{};
}

std::shared_ptr<SdlSound> SdlEngineMixer::SoundFor(const AudioClip& clip) {
    if (!_mixer || _mixer->IsSilent()) return nullptr;
    // The result is stored even when it is null, so a clip without a file costs one disk lookup
    // and not one per Play. Detach empties the map.
    auto it = _sounds.find(clip.Path());
    if (it == _sounds.end())
        it = _sounds.emplace(clip.Path(), _mixer->Decode(ReadSoundFile(clip.Path()))).first;
    return it->second;
}

void SdlEngineMixer::Play(int voice, std::shared_ptr<AudioClip> clip, float position, float volume,
                         bool loop) {
    if (!Find(voice)) return;
    Voice& v = _voices[voice];
    // The old sound is stopped before the new clip's side is known; otherwise it would play on
    // when the new clip is silent.
    if (_mixer) _mixer->Stop(v.sdl);
    auto sound = clip ? SoundFor(*clip) : nullptr;
    v.audible = sound != nullptr;
    if (v.audible) {
        NotePlayed(*clip);
        _silent.Stop(v.state);
        _mixer->Play(v.sdl, std::move(sound), position, volume, loop);
    } else {
        // A null clip also lands here, so the voice's state is then wholly the silent mixer's.
        _silent.Play(v.state, std::move(clip), position, volume, loop);
    }
}

void SdlEngineMixer::Stop(int voice) {
    if (const Voice* v = Find(voice)) {
        if (_mixer) _mixer->Stop(v->sdl);
        _silent.Stop(v->state);
    }
}

void SdlEngineMixer::SetVolume(int voice, float volume) {
    if (const Voice* v = Find(voice)) {
        if (_mixer) _mixer->SetVolume(v->sdl, volume);
        _silent.SetVolume(v->state, volume);
    }
}

void SdlEngineMixer::SetLoop(int voice, bool loop) {
    if (const Voice* v = Find(voice)) {
        if (_mixer) _mixer->SetLoop(v->sdl, loop);
        _silent.SetLoop(v->state, loop);
    }
}

void SdlEngineMixer::Seek(int voice, float position) {
    if (const Voice* v = Find(voice)) {
        // Only the side that has the clip is moved; the other holds no position worth keeping.
        if (v->audible)
            _mixer->Seek(v->sdl, position);
        else
            _silent.Seek(v->state, position);
    }
}

bool SdlEngineMixer::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    return v->audible ? _mixer->IsPlaying(v->sdl) : _silent.IsPlaying(v->state);
}

float SdlEngineMixer::Position(int voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0.0f;
    return v->audible ? _mixer->Position(v->sdl) : _silent.Position(v->state);
}

bool SdlEngineMixer::IsAudible(int voice) const {
    const Voice* v = Find(voice);
    return v && v->audible;
}

}  // namespace platform

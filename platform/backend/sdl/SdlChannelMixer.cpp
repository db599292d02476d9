/*
 * Plays decoded clips on SDL_mixer channels, using a voice's index in _voices as its channel
 * number. Play, Seek, SetLoop and Update all go through Start, which halts the channel, notes the
 * start position and tick count, and hands SDL_mixer either the whole chunk or a part of it.
 * Position is worked out from those two notes, not asked of the device, so it also advances when
 * no device is open. Update has to run regularly, since it notices finished channels and carries
 * looping voices on.
 */
#include "platform/backend/sdl/SdlChannelMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/VoiceSlots.h"

namespace platform {

namespace {

// Out-of-range volumes are clamped first; with MIX_MAX_VOLUME at 128, 0.5 gives 64 and 1.7 gives
// 128.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlSound::~SdlSound() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

SdlChannelMixer::~SdlChannelMixer() {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].used) Halt(_voices[i], static_cast<int>(i));
    // Drops the voices' hold on their sounds, so chunks that only a voice still owned are freed
    // before the mixer closes.
    _voices.clear();
    if (_open) Mix_CloseAudio();
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlChannelMixer::Open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Set before the device is opened, so the destructor shuts the subsystem down even when
    // Mix_OpenAudio fails.
    _audioStarted = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    _open = true;
    return true;
}

std::shared_ptr<SdlSound> SdlChannelMixer::Decode(const std::vector<uint8_t>& bytes) {
    if (!_open || bytes.empty()) return nullptr;
    // Reads the caller's bytes in place; the load below converts them into a chunk of its own, so
    // they are needed only during this call.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return nullptr;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::shared_ptr<SdlSound> sound(new SdlSound());
    sound->_chunk = chunk;
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes and a second 176400, so a chunk of 352800
    // bytes lasts 2 seconds.
    sound->_frameBytes = static_cast<uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    sound->_byteRate = sound->_frameBytes * static_cast<uint32_t>(frequency);
    sound->_length =
        sound->_byteRate ? static_cast<float>(chunk->alen) / static_cast<float>(sound->_byteRate) : 0.0f;
    return sound;
}

int SdlChannelMixer::CreateVoice() {
    const size_t channels = _voices.size();
    const int voice = TakeVoiceSlot(_voices, Voice{});
    // Channels are allocated only when the slot list has grown; a reused slot already has its
    // channel.
    if (_open && _voices.size() != channels) Mix_AllocateChannels(static_cast<int>(_voices.size()));
    return voice;
}

void SdlChannelMixer::DestroyVoice(int voice) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return;
    Halt(_voices[voice], voice);
    // The slot is emptied but not erased, which keeps the other voices' indices valid.
    _voices[voice] = Voice{};
}

void SdlChannelMixer::Halt(Voice& v, int channel) {
    // Halting is synchronous with the audio thread, so the samples may go after it.
    if (_open) Mix_HaltChannel(channel);
    // Frees only the part's header: Mix_QuickLoad_RAW borrows the samples, which stay with the
    // sound.
    if (v.part) Mix_FreeChunk(v.part);
    v.part = nullptr;
    v.playing = false;
}

void SdlChannelMixer::Start(Voice& v, int channel, float position) {
    Halt(v, channel);
    if (!v.sound) return;
    const float length = v.sound->Length();
    position = std::clamp(position, 0.0f, length);
    v.startPosition = position;
    v.startTicks = SDL_GetTicks64();
    // State is set before the device check, so a silent voice counts as playing too.
    v.playing = true;
    v.fromStart = position <= 0.0f;
    if (!_open || !v.sound->Chunk()) return;
    Mix_Chunk* whole = v.sound->Chunk();
    Mix_Chunk* chunk = whole;
    if (!v.fromStart) {
        const uint32_t frame = std::max<uint32_t>(1, v.sound->FrameBytes());
        // Double keeps large byte offsets exact. The offset is then cut to a whole frame, or the
        // channels would be misaligned: 0.33333 s at 176400 bytes per second gives 58799, cut to
        // 58796 for 4-byte frames.
        uint32_t offset = static_cast<uint32_t>(static_cast<double>(position) * v.sound->ByteRate());
        offset -= offset % frame;
        if (offset >= whole->alen) {
            v.playing = false;
            return;
        }
        v.part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        chunk = v.part;
    }
    if (!chunk) return;
    Mix_Volume(channel, ToMixVolume(v.volume));
    // A part played once; Update continues a looping voice from the start.
    Mix_PlayChannel(channel, chunk, v.loop && v.fromStart ? -1 : 0);
}

void SdlChannelMixer::Play(int voice, std::shared_ptr<SdlSound> sound, float position, float volume, bool loop) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size()) || !_voices[voice].used) return;
    Voice& v = _voices[voice];
    v.sound = std::move(sound);
    v.volume = volume;
    v.loop = loop;
    Start(v, voice, position);
}

void SdlChannelMixer::Stop(int voice) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return;
    Halt(_voices[voice], voice);
}

void SdlChannelMixer::SetVolume(int voice, float volume) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return;
    _voices[voice].volume = volume;
    // The stored value matters too: Start sets the channel's volume from it on each restart.
    if (_open) Mix_Volume(voice, ToMixVolume(volume));
}

void SdlChannelMixer::SetLoop(int voice, bool loop) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return;
    Voice& v = _voices[voice];
    if (v.loop == loop) return;
    v.loop = loop;
    // The channel's repeat count is fixed at play time: restart where we are.
    if (v.playing) Start(v, voice, Position(voice));
}

void SdlChannelMixer::Seek(int voice, float position) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return;
    Voice& v = _voices[voice];
    if (v.playing) {
        Start(v, voice, position);
    } else if (v.sound) {
        v.startPosition = std::clamp(position, 0.0f, v.sound->Length());
    }
}

bool SdlChannelMixer::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return false;
    const Voice& v = _voices[voice];
    if (!v.playing) return false;
    // A looping voice whose part has run out still counts as playing until Update restarts it.
    if (_open) return Mix_Playing(voice) != 0 || v.loop;
    // Silent: a clip plays for its length.
    return v.loop || Position(voice) < (v.sound ? v.sound->Length() : 0.0f);
}

float SdlChannelMixer::Position(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return 0.0f;
    const Voice& v = _voices[voice];
    if (!v.sound) return 0.0f;
    if (!v.playing) return v.startPosition;
    const float length = v.sound->Length();
    const float elapsed = static_cast<float>(SDL_GetTicks64() - v.startTicks) / 1000.0f;
    float position = v.startPosition + elapsed;
    if (length <= 0.0f) return 0.0f;
    // A 2-second loop started at 1.5 reads 0.5 after 3 seconds: 4.5 wrapped by 2.
    if (v.loop) return std::fmod(position, length);
    return std::min(position, length);
}

void SdlChannelMixer::Update() {
    for (size_t i = 0; i < _voices.size(); ++i) {
        Voice& v = _voices[i];
        if (!v.used || !v.playing) continue;
        const int channel = static_cast<int>(i);
        if (_open && Mix_Playing(channel)) continue;
        // A silent looping voice matches neither branch; Position wraps it by the clock alone.
        if (v.loop && _open) {
            // The part after a seek ran out: loop the whole clip from here on.
            Start(v, channel, 0.0f);
        } else if (!v.loop && (_open || Position(channel) >= v.sound->Length())) {
            Halt(v, channel);
            v.startPosition = 0.0f;
        }
    }
}

}  // namespace platform

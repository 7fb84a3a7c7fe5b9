/*
 * Keeps SDL_mixer channels in step with the world's audio sources. The constructor opens the sound
 * device or, failing that, the dummy driver, and installs a decoder that turns file bytes into
 * clips. Sync then drops sources that are gone, starts queued one-shots, and compares the state of
 * each source with what it recorded last time to start, pause, resume or halt a channel. Clips are
 * wrapped as mixer chunks once, shared by clip id, and held until the destructor has halted the
 * mixer.
 */
#include "platform/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavDecoder.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace backends {
namespace {

constexpr int FREQUENCY = audio::CLIP_FREQUENCY;
constexpr int CHANNELS = audio::CLIP_CHANNELS;
// Sources and one-shots share these channels. When all 32 are busy, Mix_PlayChannel returns -1 and
// the sound does not start.
constexpr int MIXER_CHANNELS = 32;

// The formats other than WAV (audio/WavDecoder.h decodes those).
std::shared_ptr<audio::AudioClip> DecodeWithMixer(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The mixer converts to its own format: 16-bit stereo at FREQUENCY, as opened.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return nullptr;
    auto clip = std::make_shared<audio::AudioClip>();
    clip->frequency = FREQUENCY;
    clip->channels = CHANNELS;
    // `alen` counts bytes while samples are 16-bit, so 4 bytes make 2 samples, one stereo frame.
    // The samples are copied because the chunk is freed below.
    clip->samples.resize(chunk->alen / sizeof(std::int16_t));
    std::memcpy(clip->samples.data(), chunk->abuf, clip->samples.size() * sizeof(std::int16_t));
    // Length in seconds. The sample count covers both channels, so at 44100 Hz stereo 88200
    // samples last one second.
    clip->length = static_cast<float>(clip->samples.size()) / (FREQUENCY * CHANNELS);
    Mix_FreeChunk(chunk);
    return clip;
}

// Turns a volume of 0 to 1 into the mixer's 0 to 128: 0.5 gives 64, and 1.5 is clamped to 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudio::Impl {
    // `open` says that the mixer runs, `device` that the first attempt to open it succeeded; the
    // silent fallback sets only `open`.
    bool open = false;
    bool device = false;
    struct Chunk {
        std::shared_ptr<const audio::AudioClip> clip;  // owns the samples the chunk points at
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::uint64_t, Chunk> chunks;
    struct Playing {
        engine::Ref<audio::AudioSource> source;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        // The source's play count at the last Sync. A different count means a new Play, even while
        // the old sound is still running.
        int playCount = 0;
        bool paused = false;
    };
    // The pointer serves only as a key here; whether the source still exists is asked of the Ref
    // in the entry.
    std::map<const audio::AudioSource*, Playing> playing;

    // Gives the one chunk shared by all users of a clip, or null for a missing, empty or wrongly
    // formatted clip. An entry that has a clip but no chunk marks a rejected format, so its
    // warning is logged once.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const audio::AudioClip>& clip) {
        if (!clip || clip->samples.empty()) return nullptr;
        auto& entry = chunks[clip->id];
        if (!entry.chunk) {
            const bool first = !entry.clip;
            entry.clip = clip;
            // Mixer chunks play at the mixer's format; other clips would play at the wrong
            // pitch, so they are left silent rather than wrong.
            if (clip->frequency != FREQUENCY || clip->channels != CHANNELS) {
                if (first)
                    engine::Log::Warning("Sound " + clip->name +
                                         " is not 44100 Hz stereo; it stays silent");
                return nullptr;
            }
            // The chunk points straight at the clip's samples, which is why the entry must hold
            // the clip for as long as the chunk exists.
            entry.chunk = Mix_QuickLoad_RAW(
                reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data())),
                static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
        }
        return entry.chunk;
    }
    // A channel number alone proves nothing, since the mixer hands a finished channel to the next
    // sound. Comparing the chunk as well keeps a source from halting or changing a channel that
    // another clip has taken over.
    bool Owns(const Playing& p) const {
        return p.channel >= 0 && Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk;
    }
};

SdlAudio::SdlAudio(bool useDevice) : m_impl(std::make_unique<Impl>()) {
    // Headless runs ask for no sound at all: no device, no mixer, no audio thread to start and
    // to wait for at exit. Clips still decode (WAV needs no mixer) and sources keep time.
    if (!useDevice) return;
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, CHANNELS, 1024) != 0) {
        reason = Mix_GetError();
        // Balances the successful start above, so the fallback below starts the subsystem afresh
        // with the other driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        m_impl->open = m_impl->device = true;
    }
    if (!m_impl->device) {
        engine::Log::Warning("No audio device (" + reason + "): sound is silent");
        // The silent driver keeps channel timing the same as with a device.
        // Through the environment, not a hint: hints stay allocated until SDL_Quit.
        const char* chosen = std::getenv("SDL_AUDIODRIVER");
        // Copied now, because the pointer from getenv may no longer be valid once setenv changes
        // the variable.
        const std::string previous = chosen ? chosen : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (chosen)
            setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        if (started) {
            if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, CHANNELS, 1024) == 0)
                m_impl->open = true;
            else
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (m_impl->open) {
        Mix_AllocateChannels(MIXER_CHANNELS);
        audio::SetAudioDecoder(DecodeWithMixer);
    }
}

SdlAudio::~SdlAudio() {
    if (m_impl->open) audio::SetAudioDecoder(nullptr);
    if (m_impl->open) {
        // All channels stop before the chunks are freed, and the chunks are freed before the mixer
        // closes. The samples go last, with Impl.
        Mix_HaltChannel(-1);
        for (auto& [id, c] : m_impl->chunks)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    if (m_impl->open) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::hasDevice() const {
    return m_impl->device;
}

void SdlAudio::Sync(engine::World& world) {
    Impl& s = *m_impl;
    if (!s.open) return;
    std::vector<audio::AudioSource*> sources = world.FindObjectsOfType<audio::AudioSource>(true);
    // Sources that are gone fall silent.
    for (auto it = s.playing.begin(); it != s.playing.end();) {
        audio::AudioSource* src = it->second.source.get();
        if (src && !src->isDestroyed()) {
            ++it;
            continue;
        }
        if (s.Owns(it->second)) Mix_HaltChannel(it->second.channel);
        it = s.playing.erase(it);
    }
    for (audio::AudioSource* src : sources) {
        const float category = src->isMusic ? audio::AudioSettings::musicVolume()
                                            : audio::AudioSettings::effectsVolume();
        // One-shots are not recorded in `playing`, so they run to their end at the volume set
        // here, even if the source is paused or destroyed meanwhile.
        for (const auto& shot : src->TakeOneShots())
            if (Mix_Chunk* chunk = s.ChunkFor(shot.clip)) {
                const int channel = Mix_PlayChannel(-1, chunk, 0);
                if (channel >= 0) Mix_Volume(channel, MixVolume(shot.volume * category));
            }

        auto [it, added] = s.playing.try_emplace(src);
        Impl::Playing& p = it->second;
        if (added) p.source = src;
        const bool active = src->isActiveAndEnabled();
        if (src->isPlaying() && active) {
            // Starts on a new play count, or when the source should be sounding but has lost its
            // channel. The second case lets a loop that found no free channel try again on the
            // next Sync.
            if (p.playCount != src->playCount() || (!s.Owns(p) && !p.paused)) {
                const bool restart = p.playCount != src->playCount();
                if (s.Owns(p)) Mix_HaltChannel(p.channel);
                p.chunk = s.ChunkFor(src->clip);
                // A finished one-time clip stays finished until the next Play.
                p.channel = p.chunk && (restart || src->loop)
                                ? Mix_PlayChannel(-1, p.chunk, src->loop ? -1 : 0)
                                : -1;
                p.playCount = src->playCount();
            } else if (p.paused && s.Owns(p)) {
                Mix_Resume(p.channel);
            }
            p.paused = false;
            // Set on every Sync, so changes to the source or category volume reach a sound that is
            // already playing.
            if (s.Owns(p)) Mix_Volume(p.channel, MixVolume(src->volume * category));
        } else if (src->isPaused() && active) {
            if (!p.paused && s.Owns(p)) Mix_Pause(p.channel);
            p.paused = true;
        } else {
            if (s.Owns(p)) Mix_HaltChannel(p.channel);
            p.channel = -1;
            p.paused = false;
            // Taking over the count here keeps reactivation from looking like a new Play: a loop
            // then starts again from its beginning, while a one-time clip stays silent until its
            // count changes.
            p.playCount = src->playCount();
        }
    }
}

}  // namespace backends

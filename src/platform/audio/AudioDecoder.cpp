/*
 * Decodes sound bytes on the loader's workers, choosing by content rather than by file extension:
 * WAV data goes to DecodeWav, other data to the installed backend decoder. Two locks divide the
 * work: g_mutex is held just long enough to copy or replace the installed function, while
 * g_decoding is held for a whole backend decode. WAV data takes neither, so several such files can
 * decode in parallel.
 */
#include "platform/audio/AudioDecoder.h"

#include <filesystem>
#include <mutex>

#include "platform/audio/WavDecoder.h"
#include "platform/engine/AssetLoader.h"
#include "platform/engine/Log.h"

namespace audio {
namespace {
std::mutex g_mutex;
AudioDecoder g_decoder;
// The backend's decoder is a sound library's, which promises nothing about being called from
// two threads at once: the asset workers take turns with it.
std::mutex g_decoding;

std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& address) {
    if (IsWav(bytes)) {
        std::string error;
        auto clip = DecodeWav(bytes, error);
        if (!clip) engine::Log::Error("Cannot decode sound " + address + ": " + error);
        return clip;
    }
    AudioDecoder decoder;
    {
        std::lock_guard lock(g_mutex);
        // Working on a copy lets SetAudioDecoder replace the decoder without waiting for a decode
        // to end.
        decoder = g_decoder;
    }
    if (!decoder) return nullptr;
    std::lock_guard turn(g_decoding);
    return decoder(bytes);
}

}  // namespace

void SetAudioDecoder(AudioDecoder decoder) {
    std::lock_guard lock(g_mutex);
    g_decoder = std::move(decoder);
}

void LoadAudioClipAsync(engine::AssetLoader& loader, const std::string& address,
                        std::function<void(std::shared_ptr<AudioClip>)> done) {
    loader.Load<AudioClip>(
        address,
        [address](const engine::Bytes& bytes) -> std::shared_ptr<AudioClip> {
            auto clip = Decode(bytes, address);
            // The address "sounds/click.ogg" gives the name "click".
            if (clip) clip->name = std::filesystem::path(address).stem().string();
            return clip;
        },
        [address, done = std::move(done)](std::shared_ptr<AudioClip> clip) {
            if (!clip) engine::Log::Error("Sound not found or unreadable: " + address);
            if (done) done(std::move(clip));
        });
}

}  // namespace audio

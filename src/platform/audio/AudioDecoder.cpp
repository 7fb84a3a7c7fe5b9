#include "platform/audio/AudioDecoder.h"

#include <filesystem>
#include <mutex>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/Log.h"

namespace audio {
namespace {
std::mutex g_mutex;
AudioDecoder g_decoder;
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
            AudioDecoder decoder;
            {
                std::lock_guard lock(g_mutex);
                decoder = g_decoder;
            }
            auto clip = decoder ? decoder(bytes) : nullptr;
            if (clip) clip->name = std::filesystem::path(address).stem().string();
            return clip;
        },
        [address, done = std::move(done)](std::shared_ptr<AudioClip> clip) {
            if (!clip) engine::Log::Error("Sound not found or unreadable: " + address);
            if (done) done(std::move(clip));
        });
}

}  // namespace audio

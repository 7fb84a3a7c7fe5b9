#pragma once
// Sound files to clips (WAV, OGG, MP3 as the backend reads them), decoded on the asset loader's
// workers. The backend installs the decoder.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {
class AssetLoader;
}

namespace audio {

using AudioDecoder = std::function<std::shared_ptr<AudioClip>(std::span<const std::uint8_t>)>;

void SetAudioDecoder(AudioDecoder decoder);

// `done` gets the clip, or null with an error line, on the main thread.
void LoadAudioClipAsync(engine::AssetLoader& loader, const std::string& address,
                        std::function<void(std::shared_ptr<AudioClip>)> done);

}  // namespace audio

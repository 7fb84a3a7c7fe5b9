#pragma once
// Sound files to clips, decoded on the asset loader's workers. WAV files are decoded here
// (audio/WavDecoder.h), with or without a sound device; the backend installs the decoder for
// the other formats (OGG, MP3 as it reads them), which the workers call one at a time.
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

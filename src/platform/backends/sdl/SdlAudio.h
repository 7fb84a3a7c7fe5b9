#pragma once
// Sound through SDL_mixer: one mixer channel per playing source, one-shots on free channels.
// Where there is no sound device it opens SDL's silent driver, says so in the log, and the game
// runs the same. Installs the decoder for the sound formats other than WAV.
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace backends {

class SdlAudio final : public audio::AudioOutput {
public:
    // Without `useDevice` (headless runs) it opens nothing and says nothing: clips still decode
    // and sources still keep time, and nothing plays.
    explicit SdlAudio(bool useDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const;  // false: silent
    void Sync(engine::World& world) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace backends

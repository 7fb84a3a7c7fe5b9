#pragma once
// The window backend: a resizable SDL window (the game refits its layout to any size), the GPU
// renderer (the software renderer where there is no GPU), the mouse as finger 0 and real
// touches as further fingers, Escape (and a phone's back key) as the back key, typed text for
// text fields.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace audio {
class AudioOutput;
}

namespace backends {

struct SdlWindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Quillora";
    bool softwareRenderer = false;  // skip the GPU renderer
};

class SdlBackend final : public engine::Backend {
public:
    // Null, with a log line saying why, when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> Create(const SdlWindowOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollEvents(engine::Engine& engine) override;
    void Render(engine::Engine& engine) override;

    bool CaptureScreenshot(const std::filesystem::path& file) override;
    // Written once the `frames`-th frame from now is drawn (1: the next frame); `done` then
    // hears whether the file was written.
    void RequestScreenshot(std::filesystem::path file, int frames = 1,
                           std::function<void(bool written)> done = {});
    std::string rendererName() const;
    void SetAudio(audio::AudioOutput* audio);

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace backends

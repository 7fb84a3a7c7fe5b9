#pragma once
// The sound device as the backends see it: once per frame, after drawing, it follows the
// states of the world's audio sources (play, pause, stop, loop, volume) with its own channels.
namespace engine {
class World;
}

namespace audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Sync(engine::World& world) = 0;
};

}  // namespace audio

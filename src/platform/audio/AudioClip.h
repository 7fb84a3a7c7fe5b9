#pragma once
// Sound data. `samples` holds interleaved 16-bit PCM at `frequency` Hz; the audio backend may
// also keep its own decoded copy keyed by `id`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    int frequency = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples;
    std::uint64_t id = NextId();

    static std::uint64_t NextId();
};

}  // namespace audio

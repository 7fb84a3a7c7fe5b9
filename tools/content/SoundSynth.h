#pragma once
// The game's sounds, synthesised: the play music, the win, tap and wrong-stroke effects, the
// looping drawing sound. Written as 16-bit PCM WAV, which every SDL_mixer build plays.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

inline constexpr int SAMPLE_RATE = 44100;

struct SoundFile {
    std::string name;            // file name without ".wav"
    std::vector<float> samples;  // mono, -1..1
};

std::vector<SoundFile> SynthesiseSounds();
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);

struct WavInfo {
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    double seconds = 0;
    double peak = 0;  // of the samples, 0..1
};
// Nullopt with the reason in `error` for a file that is not a PCM WAV.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string* error);

}  // namespace content

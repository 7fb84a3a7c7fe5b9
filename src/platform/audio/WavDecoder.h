#pragma once
// WAV files to clips, with no sound device and no shared state: a pure function of the file's
// bytes, so any number of asset workers may decode at once. Clips come out in the mixer's
// format, 16-bit stereo at 44.1 kHz, whatever the file holds.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace audio {

inline constexpr int CLIP_FREQUENCY = 44100;
inline constexpr int CLIP_CHANNELS = 2;
// Longer sounds are refused: a clip is decoded whole into memory (10 minutes are 100 MiB).
inline constexpr int MAX_CLIP_SECONDS = 600;

bool IsWav(std::span<const std::uint8_t> bytes);

// PCM of 8, 16, 24 or 32-bit integers or 32-bit floats, at any rate from 1 kHz to 384 kHz, with
// one or more channels (the first two are kept; one is played on both sides). Null, with the
// reason in `error`, for anything else or a damaged file.
std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace audio

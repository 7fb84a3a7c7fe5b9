/*
 * Turns a WAV file's bytes into a clip in three stages: a walk over the chunks finds the format
 * and the sound data, ReadFormat rejects encodings and layouts that Sample cannot read, and a
 * resampling loop writes 16-bit stereo at CLIP_FREQUENCY. Sample does no bounds checks of its own;
 * it depends on ReadFormat's checks and on the frame count being rounded down to whole frames.
 * Failures put a reason in the error string and return null.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace audio {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xfffe;
constexpr int MIN_RATE = 1000;
constexpr int MAX_RATE = 384000;

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    const std::uint8_t* p = chunk.data();
    // A rate too large for int turns negative in the cast and fails the minimum rate check below.
    Format f{Le16(p), Le16(p + 2), static_cast<int>(Le32(p + 4)), Le16(p + 12), Le16(p + 14)};
    // The extensible header carries the real encoding in the first two bytes of its sub-format.
    if (f.encoding == FORMAT_EXTENSIBLE && chunk.size() >= 26) f.encoding = Le16(p + 24);
    const bool pcm =
        f.encoding == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floats = f.encoding == FORMAT_FLOAT && f.bits == 32;
    if (!pcm && !floats) {
        error = "its samples are not PCM or 32-bit float (format " + std::to_string(f.encoding) +
                ", " + std::to_string(f.bits) + " bits)";
        return std::nullopt;
    }
    // A frame must have room for one sample of each channel, 4 bytes for 16-bit stereo, which
    // keeps the left and right reads inside it. This also makes blockAlign at least 1, so
    // DecodeWav can divide by it.
    if (f.channels < 1 || f.rate < MIN_RATE || f.rate > MAX_RATE ||
        f.blockAlign < f.channels * (f.bits / 8)) {
        error = "its format is malformed";
        return std::nullopt;
    }
    return f;
}

std::int16_t Sample(const std::uint8_t* p, const Format& f) {
    if (f.encoding == FORMAT_FLOAT) {
        float v;
        std::memcpy(&v, p, 4);
        // NaN would survive the clamp and has no integer to round to, so it becomes silence, as do
        // infinities.
        if (!std::isfinite(v)) return 0;
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -32768, 128 gives 0 and 255
            // gives 32512.
            return static_cast<std::int16_t>((p[0] - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(Le16(p));
        case 24:
            // The bytes are little-endian, so skipping the first drops the lowest 8 bits; the
            // 32-bit case skips two in the same way.
            return static_cast<std::int16_t>(Le16(p + 1));
        default:
            return static_cast<std::int16_t>(Le16(p + 2));
    }
}

}  // namespace

bool IsWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!IsWav(bytes)) {
        error = "it is not a WAV file";
        return nullptr;
    }
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool hasData = false;
    // The walk starts after the 12-byte RIFF header and ends at the first data chunk, so the
    // format chunk has to come before it. Chunks of other kinds are stepped over.
    for (std::size_t at = 12; at + 8 <= bytes.size() && !hasData;) {
        const std::uint8_t* p = bytes.data() + at;
        const std::size_t left = bytes.size() - at - 8;
        // Writers that stream leave the size of the last chunk unset: it runs to the file's end.
        const std::size_t size = std::min<std::size_t>(Le32(p + 4), left);
        const auto body = bytes.subspan(at + 8, size);
        if (std::memcmp(p, "fmt ", 4) == 0) {
            format = ReadFormat(body, error);
            if (!format) return nullptr;
        } else if (std::memcmp(p, "data", 4) == 0) {
            data = body;
            hasData = true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!format || !hasData) {
        error = format ? "it has no sound data" : "it has no format chunk";
        return nullptr;
    }
    const Format& f = *format;
    // Division drops a partial frame at the end. 48000 frames at 48000 Hz become 44100 output
    // frames; less than one whole frame gives an empty clip, not an error.
    const std::size_t frames = data.size() / static_cast<std::size_t>(f.blockAlign);
    const std::uint64_t outFrames =
        static_cast<std::uint64_t>(frames) * CLIP_FREQUENCY / static_cast<std::uint64_t>(f.rate);
    // Checked before the sample buffer is sized from outFrames, so an overlong sound is refused
    // without allocating it.
    if (outFrames > static_cast<std::uint64_t>(MAX_CLIP_SECONDS) * CLIP_FREQUENCY) {
        error = "it is longer than " + std::to_string(MAX_CLIP_SECONDS) + " seconds";
        return nullptr;
    }

    auto clip = std::make_shared<AudioClip>();
    clip->frequency = CLIP_FREQUENCY;
    clip->channels = CLIP_CHANNELS;
    clip->samples.resize(static_cast<std::size_t>(outFrames) * CLIP_CHANNELS);
    const std::size_t bytesPerSample = static_cast<std::size_t>(f.bits / 8);
    const std::size_t rightOffset = f.channels > 1 ? bytesPerSample : 0;
    auto at = [&](std::size_t frame, std::size_t offset) {
        return Sample(data.data() + frame * static_cast<std::size_t>(f.blockAlign) + offset, f);
    };
    std::int16_t* out = clip->samples.data();
    for (std::uint64_t j = 0; j < outFrames; ++j, out += 2) {
        // Linear interpolation between the two nearest source frames (none when the rates match).
        const std::uint64_t position = j * static_cast<std::uint64_t>(f.rate);
        // At 22050 Hz, output frame 1 has position 22050: i0 is 0 and the fraction is 22050 of
        // 44100, halfway to source frame 1. Rounding outFrames down keeps i0 below the frame
        // count, and i1 stays on the last frame when there is no next one.
        const auto i0 = static_cast<std::size_t>(position / CLIP_FREQUENCY);
        const auto i1 = std::min(i0 + 1, frames - 1);
        const auto fraction = static_cast<std::int32_t>(position % CLIP_FREQUENCY);
        for (int side = 0; side < 2; ++side) {
            const std::size_t offset = side == 0 ? 0 : rightOffset;
            const std::int32_t a = at(i0, offset);
            const std::int32_t b = fraction ? at(i1, offset) : a;
            out[side] = static_cast<std::int16_t>(a + (b - a) * fraction / CLIP_FREQUENCY);
        }
    }
    clip->length = static_cast<float>(outFrames) / CLIP_FREQUENCY;
    return clip;
}

}  // namespace audio

#pragma once
// WAV files made in memory for the sound tests.
#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_support {

struct WavFormat {
    std::uint16_t encoding = 1;  // 1 PCM, 3 float, 0xfffe extensible (then PCM inside)
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
};

// `samples` are the data chunk's bytes as they are to stand in the file.
inline std::vector<std::uint8_t> MakeWav(const WavFormat& s,
                                         const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    const bool extensible = s.encoding == 0xfffe;
    const std::uint32_t fmtSize = extensible ? 40 : 16;
    const std::uint16_t block = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    put("RIFF", 4), u32(static_cast<std::uint32_t>(20 + fmtSize + samples.size())), put("WAVE", 4);
    put("LIST", 4), u32(3), put("abc\0", 4);  // an odd-sized chunk before the format, padded
    put("fmt ", 4), u32(fmtSize), u16(s.encoding), u16(s.channels), u32(s.rate);
    u32(s.rate * block), u16(block), u16(s.bits);
    if (extensible) {
        u16(22), u16(s.bits), u32(3), u16(1);  // valid bits, channel mask, PCM sub-format
        out.resize(out.size() + 14, 0);
    }
    put("data", 4), u32(static_cast<std::uint32_t>(samples.size()));
    put(samples.data(), samples.size());
    return out;
}

// A mono 16-bit WAV of `seconds` of silence.
inline std::vector<std::uint8_t> SilentWav(float seconds, std::uint32_t rate = 8000) {
    return MakeWav({1, 1, rate, 16},
                   std::vector<std::uint8_t>(static_cast<std::size_t>(rate * seconds) * 2, 0));
}

}  // namespace testing_support

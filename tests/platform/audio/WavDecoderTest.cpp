/*
 * Feeds audio::DecodeWav WAV files built in memory by MakeWav and compares what comes back. Two
 * tests cover accepted input: varied encodings, widths, channel counts and rates come out as
 * interleaved 16-bit stereo at 44100 Hz. The third covers refusals, where no clip is returned and
 * the caller's error string holds the reason. Le16s and Floats turn readable sample values into
 * the raw data bytes MakeWav expects.
 */
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include "WavFixture.h"

namespace {

using testing_support::MakeWav;
using testing_support::WavFormat;

// Low byte first, as WAV stores it. A negative value goes out as its two's complement bits: -2000
// is 0xf830, stored as 0x30, 0xf8.
std::vector<std::uint8_t> Le16s(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.insert(out.end(), {static_cast<std::uint8_t>(v & 0xff),
                               static_cast<std::uint8_t>((v >> 8) & 0xff)});
    return out;
}

std::vector<std::uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out;
    for (float v : values) {
        std::uint8_t b[4];
        // The bytes keep the host's order, which is the file's order on a little-endian machine.
        std::memcpy(b, &v, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

// Every sample format comes out as 16-bit stereo; mono plays on both sides, a third channel
// is dropped.
TEST(WavDecoderTest, SampleFormatsBecomeSixteenBitStereo) {
    struct Case {
        const char* what;
        WavFormat format;
        std::vector<std::uint8_t> data;
        std::vector<std::int16_t> expected;
    };
    // Unsigned 8-bit is centred on 128, so 255 gives (255 - 128) * 256 = 32512. Wider integers
    // keep their top 16 bits: 0x123400 becomes 0x1234. Floats are scaled by 32767, so 0.5 gives
    // 16383.5, rounded to 16384, while -2 is first clipped to -1 and gives -32767.
    const std::vector<Case> cases = {
        {"8-bit unsigned mono",
         {1, 1, 44100, 8},
         {0, 128, 255},
         {-32768, -32768, 0, 0, 32512, 32512}},
        {"16-bit stereo", {1, 2, 44100, 16}, Le16s({1000, -2000, 3, 4}), {1000, -2000, 3, 4}},
        {"24-bit mono",
         {1, 1, 44100, 24},
         {0x00, 0x34, 0x12, 0xff, 0xff, 0xff},
         {0x1234, 0x1234, -1, -1}},
        {"32-bit mono", {1, 1, 44100, 32}, {0, 0, 0x00, 0x80}, {-32768, -32768}},
        {"float, clipped",
         {3, 1, 44100, 32},
         Floats({0.5f, -2.0f}),
         {16384, 16384, -32767, -32767}},
        {"extensible PCM, three channels", {0xfffe, 3, 44100, 16}, Le16s({7, 8, 9}), {7, 8}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = audio::DecodeWav(MakeWav(c.format, c.data), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->frequency, 44100) << c.what;
        EXPECT_EQ(clip->channels, 2) << c.what;
        EXPECT_EQ(clip->samples, c.expected) << c.what;
    }
}

// Another rate is resampled: the same length, samples interpolated between their neighbours.
TEST(WavDecoderTest, OtherRatesAreResampledToTheSameLength) {
    std::string error;
    auto clip = audio::DecodeWav(MakeWav({1, 1, 22050, 16}, Le16s({0, 1000, 2000, 3000})), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length, 4.0f / 22050);
    // Two output frames per source frame, since 44100 / 22050 = 2. Output frame 1 lies at source
    // position 0.5 and gives 500; the last lies at 3.5, past the final sample, so 3000 is held.
    const std::vector<std::int16_t> expected = {0,    0,    500,  500,  1000, 1000, 1500, 1500,
                                                2000, 2000, 2500, 2500, 3000, 3000, 3000, 3000};
    EXPECT_EQ(clip->samples, expected);

    clip = audio::DecodeWav(testing_support::SilentWav(0.5f, 8000), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length, 0.5f, 0.001f);
}

TEST(WavDecoderTest, DamagedOrUnsupportedFilesAreRefusedWithTheReason) {
    auto good = MakeWav({}, Le16s({1, 2}));
    auto noData = good;
    noData.resize(noData.size() - 12);  // the data chunk's header and samples gone
    auto noFormat = good;
    // The format chunk's id stands at offset 24: 12 bytes of RIFF header, then 8 of LIST header
    // and 4 of padded content.
    std::memcpy(&noFormat[24], "junk", 4);
    // 700 s at 1 kHz behind a data chunk whose size is left unset (it runs to the end).
    std::vector<std::uint8_t> hourLong = MakeWav({1, 1, 1000, 8}, {});
    // With no samples given, the file's last four bytes are the data chunk's size.
    std::memset(&hourLong[hourLong.size() - 4], 0xff, 4);
    hourLong.resize(hourLong.size() + 1000 * 700, 128);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a WAV file", {'R', 'I', 'F', 'F', 1, 2, 3}, "not a WAV"},
        {"no data", noData, "no sound data"},
        {"no format", noFormat, "no format"},
        {"ADPCM", MakeWav({2, 1, 44100, 4}, {1, 2}), "not PCM"},
        {"no channels", MakeWav({1, 0, 44100, 16}, {}), "malformed"},
        {"a rate of 10 Hz", MakeWav({1, 1, 10, 16}, {}), "malformed"},
        {"longer than ten minutes", hourLong, "longer than 600 seconds"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(audio::DecodeWav(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace

#include "platform/render/PngDecoder.h"

#include <gtest/gtest.h>
#include <isa-l.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlServices.h"
#include "platform/engine/Application.h"
#include "platform/render/ImageDecoder.h"
#include "support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG stores its integers with the highest byte first, so 37 becomes 0, 0, 0, 37.
void PutBigEndian(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk is length, type, data and CRC, 12 bytes more than its data. The length counts the data
// alone while the CRC covers type and data, which is why those two are joined in body first. The
// type must have four characters.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, crc32_gzip_refl(0, body.data(), body.size()));
}

// Compresses everything in one call, so the output buffer must be large enough from the start; the
// eighth and the 1024 bytes on top leave room for random data that does not shrink. The buffer is
// then cut to the bytes really written.
Bytes Compress(Bytes raw) {
    Bytes z(raw.size() + raw.size() / 8 + 1024);
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    // IDAT data must be a zlib stream, with its header and checksum, not bare deflate.
    stream.gzip_flag = IGZIP_ZLIB;
    stream.next_in = raw.data();
    stream.avail_in = static_cast<std::uint32_t>(raw.size());
    stream.next_out = z.data();
    stream.avail_out = static_cast<std::uint32_t>(z.size());
    EXPECT_EQ(isal_deflate_stateless(&stream), COMP_OK);
    z.resize(stream.total_out);
    return z;
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c, with ties
// going to a, then b. For a = 10, b = 20, c = 10 the distances are 10, 0 and 10, so the answer is
// 20.
std::uint8_t PaethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// A small PNG writer for the tests: rows of raw bytes (already in the file's pixel format),
// each filtered with the filter given for it (cycling through `filters`).
struct PngImage {
    int width = 0, height = 0, depth = 8, colorType = 6;
    // All rows must have the same length, as EncodePng sizes the row above the first from rows[0].
    std::vector<Bytes> rows;
    // Must not be empty: the row number is taken modulo its size.
    std::vector<int> filters{0};
    // Raw PLTE and tRNS contents; when left empty, the chunk is not written.
    Bytes palette, transparency;
};

Bytes EncodePng(const PngImage& s) {
    const int channels = s.colorType == 2 ? 3 : s.colorType == 4 ? 2 : s.colorType == 6 ? 4 : 1;
    // Filters look back by whole bytes, at least one: a 4-bit palette row gives 4 / 8 = 0, raised
    // to 1.
    const std::size_t bpp = std::max(1, channels * s.depth / 8);
    Bytes raw;
    // The row above the first counts as zeros.
    Bytes prev(s.rows.empty() ? 0 : s.rows[0].size(), 0);
    for (std::size_t y = 0; y < s.rows.size(); ++y) {
        const Bytes& row = s.rows[y];
        const int f = s.filters[y % s.filters.size()];
        raw.push_back(static_cast<std::uint8_t>(f));
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Neighbours come from the unfiltered rows, because a decoder has already restored
            // those bytes when it needs them. They are ints, so a + b in the average filter does
            // not wrap at 255.
            const int a = i >= bpp ? row[i - bpp] : 0, b = prev[i],
                      c = i >= bpp ? prev[i - bpp] : 0;
            const int predicted = f == 1   ? a
                                  : f == 2 ? b
                                  : f == 3 ? (a + b) / 2
                                  : f == 4 ? PaethPredictor(a, b, c)
                                           : 0;
            // The difference wraps modulo 256: 5 with a prediction of 10 is stored as 251, and
            // adding 10 back gives 5.
            raw.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
        prev = row;
    }
    const Bytes z = Compress(raw);

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    PutBigEndian(ihdr, static_cast<std::uint32_t>(s.width));
    PutBigEndian(ihdr, static_cast<std::uint32_t>(s.height));
    // The three zeros are the compression method, the filter method and no interlacing.
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(s.depth),
                             static_cast<std::uint8_t>(s.colorType), 0, 0, 0});
    PutChunk(png, "IHDR", ihdr);
    if (!s.palette.empty()) PutChunk(png, "PLTE", s.palette);
    if (!s.transparency.empty()) PutChunk(png, "tRNS", s.transparency);
    // Two IDAT chunks: readers must join them.
    const std::size_t half = z.size() / 2;
    PutChunk(png, "IDAT", Bytes(z.begin(), z.begin() + static_cast<long>(half)));
    PutChunk(png, "IDAT", Bytes(z.begin() + static_cast<long>(half), z.end()));
    PutChunk(png, "IEND", {});
    return png;
}

// Gives the same bytes twice: row by row in rows, which it empties first, and joined in the
// returned value for building the expected pixels.
Bytes RandomRows(std::mt19937& rng, int height, std::size_t rowBytes, std::vector<Bytes>& rows) {
    Bytes all;
    rows.clear();
    for (int y = 0; y < height; ++y) {
        Bytes row(rowBytes);
        for (auto& b : row) b = static_cast<std::uint8_t>(rng());
        all.insert(all.end(), row.begin(), row.end());
        rows.push_back(std::move(row));
    }
    return all;
}

// A failure is only noted here and the null pointer is still returned, so callers assert on it
// before using the texture.
std::shared_ptr<render::Texture> Decode(const Bytes& png) {
    std::string error;
    auto texture = render::DecodePng(png, error);
    EXPECT_TRUE(texture) << error;
    return texture;
}

// Reads through CopyRow, which yields RGBA for indexed textures as well, so both storage forms
// compare alike.
Bytes Pixels(const render::Texture& t) {
    Bytes out(static_cast<std::size_t>(t.width) * t.height * 4);
    for (int y = 0; y < t.height; ++y)
        t.CopyRow(y, out.data() + static_cast<std::size_t>(y) * t.width * 4);
    return out;
}

// Each filter, on RGBA rows (unfiltered in place) and on RGB and grey rows (expanded), on a
// width that leaves a tail after the sixteen-byte blocks.
TEST(PngDecoderTest, EveryRowFilterRoundTrips) {
    std::mt19937 rng(7);
    for (int colorType : {6, 2, 0}) {
        for (int filter = 0; filter <= 4; ++filter) {
            PngImage s;
            // Rows of 148, 111 and 37 bytes leave 4, 15 and 5 bytes after the last whole block of
            // sixteen.
            s.width = 37;
            s.height = 9;
            s.colorType = colorType;
            s.filters = {filter};
            const int channels = colorType == 6 ? 4 : colorType == 2 ? 3 : 1;
            const Bytes raw =
                RandomRows(rng, s.height, static_cast<std::size_t>(37 * channels), s.rows);
            auto t = Decode(EncodePng(s));
            ASSERT_TRUE(t);
            ASSERT_EQ(t->width, 37);
            ASSERT_EQ(t->height, 9);
            Bytes expected;
            for (std::size_t i = 0; i < raw.size(); i += static_cast<std::size_t>(channels)) {
                if (channels == 1) expected.insert(expected.end(), {raw[i], raw[i], raw[i], 255});
                if (channels == 3)
                    expected.insert(expected.end(), {raw[i], raw[i + 1], raw[i + 2], 255});
                if (channels == 4)
                    expected.insert(expected.end(), raw.begin() + static_cast<long>(i),
                                    raw.begin() + static_cast<long>(i + 4));
            }
            EXPECT_EQ(Pixels(*t), expected) << "colour type " << colorType << ", filter " << filter;
        }
    }
}

TEST(PngDecoderTest, PalettesGreyLevelsAndTransparencyExpandToRgba) {
    struct Case {
        const char* what;
        PngImage png;
        Bytes expected;  // RGBA of the first row
    };
    // The high half of each byte comes first, so 0x12, 0x00 reads as indices 1, 2, 0 and one
    // unused half. The transparency list gives entry 0 alpha 0 and entry 1 alpha 128; entry 2 lies
    // past its end.
    PngImage palette4{
        3, 1, 4, 3, {{0x12, 0x00}}, {0, 1, 2, 4}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, {0, 128}};
    // The key is a 16-bit number compared with the level as stored, 3, not with the scaled 255.
    PngImage grey2{4, 1, 2, 0, {{0b00011011}}, {0}, {}, {0, 3}};
    // The key takes two bytes per channel, so it is the colour 4, 5, 6, which only the second
    // pixel has.
    PngImage keyedRgb{2, 1, 8, 2, {{1, 2, 3, 4, 5, 6}}, {0}, {}, {0, 4, 0, 5, 0, 6}};
    PngImage greyAlpha{2, 1, 8, 4, {{9, 100, 200, 7}}, {0}, {}, {}};
    const std::vector<Case> cases = {
        // Indices 1, 2 and 0 at four bits; entry 0 half transparent, entry 2 left at opaque.
        {"4-bit palette", palette4, {40, 50, 60, 128, 70, 80, 90, 255, 10, 20, 30, 0}},
        // Levels 0..3 scale to 0..255; level 3 is the transparent key.
        {"2-bit grey",
         grey2,
         {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 0}},
        {"RGB with a colour key", keyedRgb, {1, 2, 3, 255, 4, 5, 6, 0}},
        {"grey and alpha", greyAlpha, {9, 9, 9, 100, 200, 200, 200, 7}},
    };
    for (const Case& c : cases) {
        auto t = Decode(EncodePng(c.png));
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(Pixels(*t), c.expected) << c.what;
    }
}

// Large pictures keep palette indices while their colours fit in an index, and fall back to
// RGBA (from the row where they stop fitting) when they do not: the same pixels either way.
TEST(PngDecoderTest, LargePicturesAreIndexedWhenTheirColoursAllow) {
    std::mt19937 rng(5);
    for (const bool manyColours : {false, true}) {
        PngImage s;
        s.width = 1024;
        s.height = 1024;
        s.filters = {0, 1, 2, 3, 4};
        for (int y = 0; y < s.height; ++y) {
            Bytes row(static_cast<std::size_t>(s.width) * 4);
            // The few-colours formula yields seven colours: a remainder of 2 gives the pixel 60,
            // 61, 62, 63. The random picture has about a million pixels of 32 random bits, far
            // more colours than a 16-bit index can number.
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = manyColours ? static_cast<std::uint8_t>(rng())
                                     : static_cast<std::uint8_t>((i / 4 + y) % 7 * 30 + i % 4);
            s.rows.push_back(std::move(row));
        }
        Bytes expected;
        for (const auto& row : s.rows) expected.insert(expected.end(), row.begin(), row.end());
        auto t = Decode(EncodePng(s));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->indexed(), !manyColours);
        EXPECT_TRUE(Pixels(*t) == expected) << (manyColours ? "many colours" : "few colours");
    }
}

// How many colours RGBA pixels hold.
std::size_t DistinctColours(const Bytes& rgba) {
    std::vector<std::uint32_t> colours(rgba.size() / 4);
    std::memcpy(colours.data(), rgba.data(), colours.size() * 4);
    std::sort(colours.begin(), colours.end());
    return static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

// Shipped atlases, pixel for pixel as SDL_image (libpng) decodes them: the first large one of few
// colours (flat art), which keeps an index a pixel at half the memory of RGBA, and the first
// kept as RGBA. Two, not all: the sanitizer build decodes slowly.
TEST(PngDecoderTest, TheShippedAtlasesDecodeAsLibpngDecodesThem) {
    const auto folder = engine::Application::DataPath() / "Resources" / "StageAtlas";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no content built: " << folder;
    std::vector<std::filesystem::path> atlases;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png") atlases.push_back(entry.path());
    std::sort(atlases.begin(), atlases.end());
    backends::SdlServices sdl;
    bool seen[2] = {false, false};  // [whether it is kept as palette indices]
    for (const auto& file : atlases) {
        std::ifstream in(file, std::ios::binary);
        const Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = file.stem().string();
        auto theirs = backends::DecodeWithSdlImage(png, name);
        ASSERT_TRUE(theirs) << name;
        const Bytes pixels = Pixels(*theirs);
        // Large pictures (a million pixels or more) whose colours fit a 16-bit index.
        const bool indexed =
            pixels.size() / 4 >= (std::size_t{1} << 20) && DistinctColours(pixels) <= 0xffff;
        if (seen[indexed]) continue;
        seen[indexed] = true;
        auto ours = Decode(png);
        ASSERT_TRUE(ours) << name;
        EXPECT_EQ(ours->width, theirs->width) << name;
        EXPECT_EQ(ours->height, theirs->height) << name;
        EXPECT_TRUE(Pixels(*ours) == pixels) << name;
        EXPECT_EQ(ours->indexed(), indexed) << name;
        if (indexed) {
            EXPECT_LT(ours->pixelBytes(), pixels.size() / 2 + 64 * 1024) << name;
        }
        if (seen[0] && seen[1]) break;
    }
    EXPECT_TRUE(seen[true]) << "no large shipped atlas of few colours in " << folder;
}

// A header that claims a huge picture is refused from the header alone; other damage is
// refused with its reason, and through the game's decoder with one error line naming the file.
TEST(PngDecoderTest, OversizedAndDamagedFilesAreRefusedWithTheReason) {
    std::mt19937 rng(3);
    PngImage s;
    s.width = 8;
    s.height = 4;
    s.filters = {0, 1, 2, 4};
    RandomRows(rng, 4, 32, s.rows);
    const Bytes good = EncodePng(s);

    Bytes huge = good;  // 30000 x 30000 in the header, 32 pixels of data
    // The width is at bytes 16 to 19 and the height at 20 to 23, after the 8-byte signature, the
    // length and the type; 0x7530 is 30000.
    huge[16] = huge[20] = 0;
    huge[17] = huge[21] = 0;
    huge[18] = huge[22] = 0x75;
    huge[19] = huge[23] = 0x30;
    // The CRC is redone over the 4 type and 13 data bytes, or the file would be refused for its
    // checksum before its size mattered.
    const std::uint32_t crc = crc32_gzip_refl(0, &huge[12], 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));

    Bytes badCrc = good;
    // Signature and IHDR take 33 bytes and the next length four, so byte 40 is the last letter of
    // the first IDAT's type, which the CRC covers.
    badCrc[40] ^= 1;
    // Removes the 12-byte IEND, the last IDAT's CRC and 14 bytes of its data.
    Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() - 30));
    PngImage badFilter = s;
    Bytes noPalette;
    {
        // Colour type 3 with an empty palette makes EncodePng leave out PLTE.
        PngImage p{2, 1, 8, 3, {{0, 1}}, {0}, {}, {}};
        noPalette = EncodePng(p);
    }
    Bytes wrongFilter = EncodePng(badFilter);
    {
        // Filter 5 does not exist: re-encode the stream by hand.
        Bytes raw;
        for (const auto& row : s.rows) {
            raw.push_back(5);
            raw.insert(raw.end(), row.begin(), row.end());
        }
        const Bytes z = Compress(raw);
        // The first 33 bytes, signature and IHDR, are kept, so the picture's size and format still
        // match the rows.
        wrongFilter.assign(good.begin(), good.begin() + 33);
        PutChunk(wrongFilter, "IDAT", z);
        PutChunk(wrongFilter, "IEND", {});
    }

    struct Case {
        const char* what;
        const Bytes& bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"30000 x 30000", huge, "30000 x 30000 pixels"},
        {"a damaged checksum", badCrc, "checksum"},
        {"cut short", cut, "cut short"},
        {"an unknown row filter", wrongFilter, "unknown filter"},
        {"a palette picture without a palette", noPalette, "no palette"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(render::DecodePng(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;

        // Created afresh for each case, after the direct DecodePng call, so the count covers
        // DecodeImage alone.
        testing_support::LogCapture log;
        EXPECT_FALSE(render::DecodeImage(c.bytes, "Pictures/X.png")) << c.what;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains("Pictures/X.png")) << c.what;
    }
}

// Garbage behind valid checksums reaches the inflater and the row filters: every such file is
// refused with a reason or decoded to a whole picture, never read out of bounds (the sanitizer
// build watches) and never looped on.
TEST(PngDecoderTest, DamagedPictureDataBehindGoodChecksumsIsHandled) {
    std::mt19937 rng(13);
    PngImage s;
    s.width = 23;
    s.height = 11;
    s.colorType = 3;
    s.depth = 4;
    // Thirty bytes make ten entries, while 4-bit indices run to 15, so the random rows also hold
    // indices beyond the palette.
    s.palette.assign(30, 7);
    s.filters = {0, 1, 2, 3, 4};
    // 23 pixels at four bits are 92 bits, rounded up to 12 bytes.
    RandomRows(rng, s.height, 12, s.rows);
    Bytes raw;
    for (const auto& row : s.rows) {
        // Each row gets a random valid filter without being filtered to match; no particular
        // pixels are expected, so any bytes will do.
        raw.push_back(static_cast<std::uint8_t>(rng() % 5));
        raw.insert(raw.end(), row.begin(), row.end());
    }
    const Bytes good = Compress(raw);
    const Bytes encoded = EncodePng(s);
    const Bytes head(encoded.begin(), encoded.begin() + 33 + 12 + 30);  // signature, IHDR, PLTE
    for (int n = 0; n < 500; ++n) {
        Bytes z = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        // The xor value is 1 to 255, never 0, so each flip changes the byte it hits.
        for (int i = 0; i < flips; ++i)
            z[rng() % z.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        // Every seventh stream is also cut to a random shorter length, possibly to nothing.
        if (n % 7 == 0) z.resize(rng() % z.size());
        Bytes png = head;
        PutChunk(png, "IDAT", z);
        PutChunk(png, "IEND", {});
        std::string error;
        auto t = render::DecodePng(png, error);
        if (t)
            EXPECT_EQ(Pixels(*t).size(), 23u * 11 * 4);
        else
            EXPECT_FALSE(error.empty());
    }
}

// An empty string means the size is accepted. The calls try the longest side allowed, one past it,
// and a picture refused for its 33562624 pixels although neither side is too long.
TEST(PngDecoderTest, SizeLimitIsInclusive) {
    EXPECT_EQ(render::CheckImageSize(render::MAX_IMAGE_SIDE, 4096), "");
    EXPECT_NE(render::CheckImageSize(render::MAX_IMAGE_SIDE + 1, 1), "");
    EXPECT_NE(render::CheckImageSize(8192, 4097), "");  // fits each side, not the pixel count
}

}  // namespace

/*
 * Turns the bytes of a PNG file into a Texture, or into an error text that says why not. DecodePng
 * checks the header and size first, then walks the checksummed chunks, gathering colours and the
 * pieces of compressed data. After that each row takes one path: inflated, unfiltered against the
 * row above, expanded to RGBA if it is of another kind, and stored either as RGBA or as palette
 * indices. Rows must be handled strictly from top to bottom, because both the inflater and the
 * filters depend on what came before. Any failure along the way drops the texture and returns
 * null.
 */
#include "platform/render/PngDecoder.h"

#include <isa-l.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace render {
namespace {

constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t SIGNATURE_SIZE = sizeof(SIGNATURE);
// Lengths and picture sides are limited to 31 bits, so a side that passes this bound also fits an
// int.
constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7fffffff;

std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Both members point into the file's bytes and copy nothing, so a chunk is usable only while those
// bytes live.
struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

// Walks the chunks after the signature, checking each one's bounds and checksum.
class ChunkReader {
public:
    // The caller must have checked the signature: reading starts at offset 8, and Next subtracts
    // that offset from the size, which would wrap around for a shorter file.
    explicit ChunkReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_offset >= m_bytes.size(); }

    // False, with the reason in `error`, when the next chunk is cut short or damaged.
    bool Next(Chunk& chunk, std::string& error) {
        // The offset moves on only at the very end, so a failed call leaves the reader at the
        // chunk it refused.
        const std::size_t left = m_bytes.size() - m_offset;
        const std::uint8_t* p = m_bytes.data() + m_offset;
        // A chunk has 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum. With
        // fewer left, not even an empty chunk fits, and the reads below would pass the end.
        if (left < 12) {
            error = "the file is cut short";
            return false;
        }
        const std::uint32_t length = BigEndian(p);
        // Comparing with left - 12, which cannot wrap after the test above, avoids adding 12 to a
        // length taken from the file.
        if (length > MAX_CHUNK_LENGTH || length > left - 12) {
            error = "the file is cut short";
            return false;
        }
        for (int i = 4; i < 8; ++i) {
            const char c = static_cast<char>(p[i]);
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
                error = "a chunk has no valid type";
                return false;
            }
        }
        chunk.type = std::string_view(reinterpret_cast<const char*>(p + 4), 4);
        chunk.data = m_bytes.subspan(m_offset + 8, length);
        // The checksum follows the data and covers type and data but not the length, hence the
        // start at p + 4 and the length + 4 bytes.
        const std::uint32_t stored = BigEndian(p + 8 + length);
        if (crc32_gzip_refl(0, p + 4, length + 4) != stored) {
            error = "chunk " + std::string(chunk.type) + " is damaged (checksum)";
            return false;
        }
        // For the 13-byte header chunk this is 25 bytes, so the second chunk starts at 8 + 25 =
        // 33.
        m_offset += 12 + static_cast<std::size_t>(length);
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = SIGNATURE_SIZE;
};

// Samples per pixel; together with the bit depth this gives the row size. Zero marks a colour type
// that does not exist, which ValidDepth has already refused by the time DecodePng asks.
int Channels(int colorType) {
    switch (colorType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey, alpha
        case 6:
            return 4;  // RGBA
        default:
            return 0;
    }
}

// Also serves as the check of the colour type itself, since an unknown one has no valid depth.
bool ValidDepth(int colorType, int depth) {
    switch (colorType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// --- Row filters: `src` is the row as stored, `prev` the row above once unfiltered.

using Lanes = std::int16_t __attribute__((vector_size(8)));

// The bytes are widened to signed 16-bit lanes, so that the sums and differences of the filters,
// which reach from -510 to 510, do not wrap.
inline Lanes Load4(const std::uint8_t* p) {
    return Lanes{p[0], p[1], p[2], p[3]};
}

inline void Store4(std::uint8_t* p, Lanes v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v[i]);
}

// The shift copies the sign bit over the whole lane: 0 for positive values, -1 for negative ones.
// For -5 this gives (-5 ^ -1) - -1 = 4 + 1 = 5; a positive value passes unchanged.
inline Lanes Abs(Lanes v) {
    const Lanes sign = v >> 15;
    return (v ^ sign) - sign;
}

// Picks whichever of left (a), above (b) and above-left (c) is nearest to a + b - c. With a = 10,
// b = 20, c = 12 the distances are 8, 2 and 6, so b wins. Ties go to a, then b, then c; another
// order would decode other pixels.
std::uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Four bytes a pixel (RGBA8, the atlases' kind): the channels of one pixel side by side.
void UnfilterRgba(int filter, const std::uint8_t* src, std::uint8_t* dst, const std::uint8_t* prev,
                  std::size_t n) {
    // The pixel to the left and the one above-left start as zero, which is what the filters count
    // for anything beyond the row's left edge.
    Lanes a{0, 0, 0, 0}, c{0, 0, 0, 0};
    switch (filter) {
        case 1:
            for (std::size_t i = 0; i < n; i += 4) {
                // Filter sums are modulo 256: 200 + 100 gives 44. The mask also keeps `a` within a
                // byte's range, as the next pixel computes with it.
                a = (Load4(src + i) + a) & 0xff;
                Store4(dst + i, a);
            }
            break;
        case 3:
            for (std::size_t i = 0; i < n; i += 4) {
                // The average is rounded down and taken before any wrapping: 7 on the left and 4
                // above give 11 >> 1 = 5.
                a = (Load4(src + i) + ((a + Load4(prev + i)) >> 1)) & 0xff;
                Store4(dst + i, a);
            }
            break;
        case 4:
            for (std::size_t i = 0; i < n; i += 4) {
                const Lanes b = Load4(prev + i);
                const Lanes pa = Abs(b - c), pb = Abs(a - c), pc = Abs(a + b - c - c);
                // The comparisons give a mask per lane, so each channel chooses its own predictor,
                // with the same order of ties as Paeth.
                const Lanes predicted = ((pa <= pb) & (pa <= pc)) ? a : (pb <= pc ? b : c);
                a = (Load4(src + i) + predicted) & 0xff;
                Store4(dst + i, a);
                // What is above this pixel is above-left of the next one. This has to come after
                // the prediction, which still needs the old value.
                c = b;
            }
            break;
    }
}

// Sixteen bytes at a time.
void UnfilterUp(const std::uint8_t* src, std::uint8_t* dst, const std::uint8_t* prev,
                std::size_t n) {
    using Block = std::uint8_t __attribute__((vector_size(16)));
    // This filter looks only at the row above, never at bytes just written in the same row, so
    // blocks of any size give the same result as single bytes.
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Block s, p;
        std::memcpy(&s, src + i, 16);
        std::memcpy(&p, prev + i, 16);
        // Each byte lane wraps on its own, with no carry into its neighbour, which is the modulo
        // 256 the filter asks for.
        s += p;
        std::memcpy(dst + i, &s, 16);
    }
    for (; i < n; ++i) dst[i] = static_cast<std::uint8_t>(src[i] + prev[i]);
}

// Any bytes a pixel; `bpp` is at least one byte.
void UnfilterAny(int filter, const std::uint8_t* src, std::uint8_t* dst, const std::uint8_t* prev,
                 std::size_t n, std::size_t bpp) {
    // Works byte by byte on dst's own earlier output: the byte `bpp` back belongs to the pixel on
    // the left, or to the byte before when pixels are smaller than a byte.
    switch (filter) {
        case 1:
            for (std::size_t i = 0; i < n; ++i)
                dst[i] = static_cast<std::uint8_t>(src[i] + (i >= bpp ? dst[i - bpp] : 0));
            break;
        case 3:
            for (std::size_t i = 0; i < n; ++i)
                dst[i] = static_cast<std::uint8_t>(
                    src[i] + (((i >= bpp ? dst[i - bpp] : 0) + prev[i]) >> 1));
            break;
        case 4:
            // In the first pixel left and above-left are zero, and Paeth(0, b, 0) is always b, so
            // the byte above is added directly.
            for (std::size_t i = 0; i < n; ++i)
                dst[i] = i >= bpp ? static_cast<std::uint8_t>(
                                        src[i] + Paeth(dst[i - bpp], prev[i], prev[i - bpp]))
                                  : static_cast<std::uint8_t>(src[i] + prev[i]);
            break;
    }
}

// Undoes one row's filter into dst. The filter number comes from the file, and false for anything
// above 4 is the only check on it: the helpers would leave dst untouched for a number they don't
// know.
bool Unfilter(int filter, const std::uint8_t* src, std::uint8_t* dst, const std::uint8_t* prev,
              std::size_t n, std::size_t bpp) {
    switch (filter) {
        case 0:
            std::memmove(dst, src, n);
            return true;
        case 2:
            UnfilterUp(src, dst, prev, n);
            return true;
        case 1:
        case 3:
        case 4:
            // For the pictures DecodePng accepts, four bytes a pixel can only be RGBA8, so n is a
            // multiple of 4 and the four-byte loads stay within the row.
            if (bpp == 4)
                UnfilterRgba(filter, src, dst, prev, n);
            else
                UnfilterAny(filter, src, dst, prev, n, bpp);
            return true;
        default:
            return false;
    }
}

// --- Expansion of one unfiltered row of another kind to RGBA.

struct Colours {
    std::array<std::uint8_t, 256 * 4> palette{};  // RGBA; entries the file leaves out are black
    bool keyed = false;                           // tRNS of grey and RGB pictures
    std::uint16_t key[3] = {0, 0, 0};
};

// Samples smaller than a byte are packed from the high bits down. With depth 2 and x = 5 the bit
// offset is 10, so the sample lies in row[1], shifted by 8 - 2 - 2 = 4 and masked with 3.
int Sample(const std::uint8_t* row, int x, int depth) {
    if (depth == 8) return row[x];
    const int bit = x * depth;
    const int shift = 8 - depth - bit % 8;
    return (row[bit / 8] >> shift) & ((1 << depth) - 1);
}

// Writes width * 4 bytes to `out`. Only depths up to 8 are handled, and there is no case for RGBA,
// whose rows DecodePng uses as they are.
void ExpandRow(const PngHeader& h, const Colours& colours, const std::uint8_t* row,
               std::uint8_t* out) {
    const int maxValue = (1 << h.bitDepth) - 1;
    for (int x = 0; x < h.width; ++x, out += 4) {
        switch (h.colorType) {
            case 0: {
                const int v = Sample(row, x, h.bitDepth);
                // Stretches the sample range to 0..255: at depth 2 the values 0, 1, 2, 3 become 0,
                // 85, 170, 255.
                const auto grey = static_cast<std::uint8_t>(v * 255 / maxValue);
                out[0] = out[1] = out[2] = grey;
                // The key is compared with the raw sample, not the stretched grey, because the
                // file gives it in the picture's own depth.
                out[3] = colours.keyed && v == colours.key[0] ? 0 : 255;
                break;
            }
            case 2: {
                const std::uint8_t* p = row + x * 3;
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
                out[3] = colours.keyed && p[0] == colours.key[0] && p[1] == colours.key[1] &&
                                 p[2] == colours.key[2]
                             ? 0
                             : 255;
                break;
            }
            case 3:
                // A sample is at most 255 and the table always has 256 entries, so an index beyond
                // the file's palette still reads a valid entry.
                std::memcpy(
                    out, &colours.palette[static_cast<std::size_t>(Sample(row, x, h.bitDepth)) * 4],
                    4);
                break;
            case 4:
                out[0] = out[1] = out[2] = row[x * 2];
                out[3] = row[x * 2 + 1];
                break;
        }
    }
}

// Takes PLTE or tRNS chunks only; whatever is not PLTE is read as tRNS. For the colour types with
// their own alpha channel a tRNS chunk is accepted and ignored.
bool ReadColours(const PngHeader& h, const Chunk& chunk, Colours& colours, std::string& error) {
    if (chunk.type == "PLTE") {
        if (chunk.data.size() % 3 != 0 || chunk.data.size() > 256 * 3) {
            error = "its palette is malformed";
            return false;
        }
        // Every entry becomes opaque first, since tRNS may cover just the first few. It also means
        // that a tRNS chunk takes effect only if it is read after the palette.
        for (std::size_t i = 0; i < 256; ++i) colours.palette[i * 4 + 3] = 255;
        for (std::size_t i = 0; i * 3 < chunk.data.size(); ++i)
            std::memcpy(&colours.palette[i * 4], &chunk.data[i * 3], 3);
        return true;
    }
    // tRNS
    if (h.colorType == 3) {
        const std::size_t n = std::min<std::size_t>(chunk.data.size(), 256);
        for (std::size_t i = 0; i < n; ++i) colours.palette[i * 4 + 3] = chunk.data[i];
    } else if (h.colorType == 0 || h.colorType == 2) {
        const std::size_t n = h.colorType == 0 ? 1 : 3;
        if (chunk.data.size() < n * 2) {
            error = "its transparency is malformed";
            return false;
        }
        colours.keyed = true;
        // Keys are stored as two bytes each, high byte first, even when samples are smaller: 0x00
        // 0x03 is the key 3.
        for (std::size_t i = 0; i < n; ++i)
            colours.key[i] =
                static_cast<std::uint16_t>(chunk.data[i * 2] << 8 | chunk.data[i * 2 + 1]);
    }
    return true;
}

// The picture's rows, one at a time, inflated from the compressed stream into a window a few
// rows long: the whole inflated picture never sits in memory.
class RowInflater {
public:
    // Keeps a pointer to the compressed bytes rather than a copy, so they must outlive this
    // object. `rowSize` includes the filter byte.
    RowInflater(std::span<const std::uint8_t> compressed, std::size_t rowSize)
        : m_rowSize(rowSize), m_window(rowSize * WINDOW_ROWS) {
        isal_inflate_init(&m_state);
        m_state.crc_flag = ISAL_ZLIB;  // the stream's header and checksum are checked
        m_state.next_in = const_cast<std::uint8_t*>(compressed.data());
        m_state.avail_in = static_cast<std::uint32_t>(compressed.size());
    }

    // The next row (its filter byte, then its bytes); null, with the reason, when the stream
    // is damaged or ends first.
    const std::uint8_t* Next(std::string& error) {
        // When less than a whole row is left, the remainder moves to the front and the rest of the
        // window is refilled. With rows of 401 bytes the window holds 6416; a remainder of 100
        // leaves room for 6316. The move overwrites earlier rows, so a returned pointer holds only
        // until the next call.
        if (m_have - m_at < m_rowSize) {
            std::memmove(m_window.data(), m_window.data() + m_at, m_have - m_at);
            m_have -= m_at;
            m_at = 0;
            while (m_have < m_rowSize) {
                // The stream has ended with less than a row in the window, and asking for more
                // would never fill it.
                if (m_state.block_state == ISAL_BLOCK_FINISH) {
                    error = "its picture data is cut short";
                    return nullptr;
                }
                if (!Inflate(m_window.data() + m_have, m_window.size() - m_have, error))
                    return nullptr;
            }
        }
        const std::uint8_t* row = m_window.data() + m_at;
        m_at += m_rowSize;
        return row;
    }

    // After the last row: the stream must end there, with a good checksum.
    bool Finish(std::string& error) {
        // The last row can be complete before the inflater has read the stream's end, so it is run
        // on into a small scratch buffer until it reports the finish. A single byte produced here,
        // or left over in the window, means too much data. m_have is reset without m_at, so Next
        // must not be called afterwards.
        std::uint8_t rest[64];
        bool more = m_have > m_at;
        while (!more && m_state.block_state != ISAL_BLOCK_FINISH) {
            m_have = 0;
            if (!Inflate(rest, sizeof rest, error)) return false;
            more = m_have > 0;
        }
        if (more) error = "it holds more picture data than its size";
        return !more;
    }

private:
    static constexpr std::size_t WINDOW_ROWS = 16;

    // Appends up to `room` bytes at `out` and adds their number to m_have; the callers keep `out`
    // in step with it.
    bool Inflate(std::uint8_t* out, std::size_t room, std::string& error) {
        m_state.next_out = out;
        m_state.avail_out = static_cast<std::uint32_t>(room);
        const std::uint32_t inputBefore = m_state.avail_in;
        const int result = isal_inflate(&m_state);
        const std::size_t made = room - m_state.avail_out;
        m_have += made;
        if (result != ISAL_DECOMP_OK) {
            error = "its picture data is damaged";
            return false;
        }
        // A call that produces nothing and has no input left, or did not touch its input, would do
        // the same again, and the loops in Next and Finish would never end. No output while input
        // is still being consumed is fine.
        if (made == 0 && m_state.block_state != ISAL_BLOCK_FINISH &&
            (m_state.avail_in == 0 || m_state.avail_in == inputBefore)) {
            error = m_state.avail_in == 0 ? "its picture data is cut short"
                                          : "its picture data is damaged";
            return false;
        }
        return true;
    }

    std::size_t m_rowSize;
    std::vector<std::uint8_t> m_window;
    // The unread bytes of the window are those from m_at up to m_have.
    std::size_t m_have = 0, m_at = 0;
    inflate_state m_state;
};

// Colours to palette indices. Flat art repeats the same colour along a row, so the colour of
// the pixel before is tried first; the rest go through an open hash table.
class PaletteBuilder {
public:
    // One less than 16 bits can count: indices run from 0 to 0xfffe, which leaves 0xffff free to
    // mark an empty slot.
    static constexpr std::size_t MAX_COLOURS = 0xffff;

    PaletteBuilder() : m_keys(SLOTS), m_values(SLOTS, EMPTY) {}

    // False when the picture has more colours than an index holds.
    bool Map(const std::uint8_t* rgba, std::size_t n, std::uint16_t* out) {
        // Locals, not members: the stores to `out` would otherwise reload them every pixel.
        std::uint32_t last = m_last;
        // Carrying the last colour over between calls lets a row start with the colour that ended
        // the row before.
        std::uint16_t index = m_lastIndex;
        bool known = m_hasLast;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t colour;
            std::memcpy(&colour, rgba + i * 4, 4);
            // `known` is needed because 0 is a real colour: without it a first pixel of 0 would
            // match the initial `last` and get index 0 with no palette entry behind it.
            if (colour != last || !known) {
                const int found = Find(colour);
                // Leaves `out` partly written and the remembered colour not updated, so the caller
                // has to store this row some other way.
                if (found < 0) return false;
                index = static_cast<std::uint16_t>(found);
                last = colour;
                known = true;
            }
            out[i] = index;
        }
        m_last = last;
        m_lastIndex = index;
        m_hasLast = known;
        return true;
    }

    // Moves the palette out while the hash table still refers to it, so the builder is finished
    // after this.
    std::vector<std::uint32_t> Take() { return std::move(m_palette); }

private:
    static constexpr std::size_t SLOTS = 1 << 17;  // at most half full
    static constexpr std::uint16_t EMPTY = 0xffff;

    // The colour's index, or -1 when the palette is full.
    int Find(std::uint32_t colour) {
        // The product wraps to 32 bits, and shifting by 15 keeps its top 17, exactly the range of
        // SLOTS. Collisions step to the next slot and wrap at the end; as the table never fills
        // up, the search always meets the colour or an empty slot.
        std::size_t slot = (colour * 0x9e3779b1u) >> 15;
        while (m_values[slot] != EMPTY) {
            if (m_keys[slot] == colour) return m_values[slot];
            slot = (slot + 1) & (SLOTS - 1);
        }
        // Tested only after the search, so a full palette still finds the colours it has and fails
        // only on a new one.
        if (m_palette.size() >= MAX_COLOURS) return -1;
        const auto index = static_cast<std::uint16_t>(m_palette.size());
        m_palette.push_back(colour);
        m_keys[slot] = colour;
        m_values[slot] = index;
        return index;
    }

    std::vector<std::uint32_t> m_keys;
    std::vector<std::uint16_t> m_values;
    std::vector<std::uint32_t> m_palette;
    std::uint32_t m_last = 0;
    std::uint16_t m_lastIndex = 0;
    bool m_hasLast = false;
};

// Pictures this large keep their pixels as palette indices when their colours allow it.
constexpr std::size_t INDEXED_FROM_PIXELS = 1 << 20;

}  // namespace

// The size is tested first, so the comparison never reads past a short file.
bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= SIGNATURE_SIZE &&
           std::memcmp(bytes.data(), SIGNATURE, SIGNATURE_SIZE) == 0;
}

std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!IsPng(bytes)) {
        error = "it is not a PNG file";
        return std::nullopt;
    }
    ChunkReader reader(bytes);
    Chunk chunk;
    if (!reader.Next(chunk, error)) return std::nullopt;
    // The header must be the first chunk, with exactly 13 bytes: width and height of 4 each, then
    // depth, colour type, compression, filter method and interlacing.
    if (chunk.type != "IHDR" || chunk.data.size() != 13) {
        error = "it has no valid header";
        return std::nullopt;
    }
    const std::uint8_t* p = chunk.data.data();
    const std::uint32_t width = BigEndian(p), height = BigEndian(p + 4);
    PngHeader h;
    h.bitDepth = p[8];
    h.colorType = p[9];
    // Compression and filter method have 0 as their only defined value; interlacing is 0 or 1.
    if (width == 0 || height == 0 || width > MAX_CHUNK_LENGTH || height > MAX_CHUNK_LENGTH ||
        !ValidDepth(h.colorType, h.bitDepth) || p[10] != 0 || p[11] != 0 || p[12] > 1) {
        error = "its header is malformed";
        return std::nullopt;
    }
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    h.interlaced = p[12] == 1;
    return h;
}

std::string CheckImageSize(int width, int height) {
    // Multiplied in 64 bits, as two large sides would overflow an int. 8192 x 4096 just passes,
    // while 8192 x 8192 is refused for its total although each side is allowed.
    if (width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE &&
        static_cast<std::int64_t>(width) * height <= MAX_IMAGE_PIXELS)
        return {};
    return "it is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; pictures may have at most " + std::to_string(MAX_IMAGE_SIDE) +
           " pixels a side and " + std::to_string(MAX_IMAGE_PIXELS) + " in all";
}

bool DecodesDirectly(const PngHeader& header) {
    return header.bitDepth <= 8 && !header.interlaced;
}

std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::optional<PngHeader> header = ReadPngHeader(bytes, error);
    if (!header) return nullptr;
    const PngHeader& h = *header;
    // Has to come before the allocations below, whose sizes follow from the header. On success it
    // also empties `error`.
    if (error = CheckImageSize(h.width, h.height); !error.empty()) return nullptr;
    if (!DecodesDirectly(h)) {
        error = "16-bit and interlaced PNG files are not decoded here";
        return nullptr;
    }

    // The chunks: colours, and where the compressed picture lies.
    ChunkReader reader(bytes);
    Chunk chunk;
    // The result needs no check, as ReadPngHeader accepted this same chunk. The call moves the
    // reader past it; the loop below would refuse it as a chunk not understood.
    reader.Next(chunk, error);  // the header, read above
    Colours colours;
    bool hasPalette = false, ended = false;
    std::vector<std::span<const std::uint8_t>> pieces;
    std::size_t compressedSize = 0;
    while (!ended) {
        if (reader.atEnd()) {
            // Some writers leave out the end marker; a picture cut short fails to inflate.
            if (pieces.empty()) {
                error = "the file is cut short";
                return nullptr;
            }
            break;
        }
        if (!reader.Next(chunk, error)) return nullptr;
        if (chunk.type == "IDAT") {
            pieces.push_back(chunk.data);
            compressedSize += chunk.data.size();
        } else if (chunk.type == "PLTE" || chunk.type == "tRNS") {
            if (!ReadColours(h, chunk, colours, error)) return nullptr;
            hasPalette = hasPalette || chunk.type == "PLTE";
        } else if (chunk.type == "IEND") {
            // A capital first letter marks a chunk the picture cannot be shown correctly without,
            // so an unknown one is an error. Unknown chunks with a small first letter are skipped.
            ended = true;
        } else if (chunk.type[0] >= 'A' && chunk.type[0] <= 'Z') {
            error = "it needs chunk " + std::string(chunk.type) + ", which is not understood";
            return nullptr;
        }
    }
    if (pieces.empty()) {
        error = "it holds no picture data";
        return nullptr;
    }
    if (h.colorType == 3 && !hasPalette) {
        error = "it has no palette";
        return nullptr;
    }
    // The pieces form one compressed stream that may be cut at any byte, so they are joined before
    // inflating.
    std::vector<std::uint8_t> compressed;
    compressed.reserve(compressedSize);
    for (auto piece : pieces) compressed.insert(compressed.end(), piece.begin(), piece.end());

    const std::size_t width = static_cast<std::size_t>(h.width);
    const std::size_t height = static_cast<std::size_t>(h.height);
    const std::size_t pixels = width * height;
    const std::size_t bitsPerPixel = static_cast<std::size_t>(Channels(h.colorType) * h.bitDepth);
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const std::size_t rowBytes = (width * bitsPerPixel + 7) / 8;
    // The filters' distance to the pixel on the left, at least 1: 3 for RGB, and 1 for packed
    // samples of 1, 2 or 4 bits.
    const std::size_t bpp = std::max<std::size_t>(1, bitsPerPixel / 8);

    auto texture = std::make_shared<Texture>();
    texture->width = h.width;
    texture->height = h.height;
    std::optional<PaletteBuilder> palette;
    // Just one of the two stores is allocated at first, and whether `palette` is set tells the row
    // loop which one is in use.
    if (pixels >= INDEXED_FROM_PIXELS) {
        palette.emplace();
        texture->indices.resize(pixels);
    } else {
        texture->rgba.resize(pixels * 4);
    }

    RowInflater rows(compressed, rowBytes + 1);
    // The zeros stand for the row above the first one, which the filters expect to be there.
    std::vector<std::uint8_t> previous(rowBytes, 0), current(rowBytes);
    std::vector<std::uint8_t> expanded(h.colorType == 6 ? 0 : width * 4);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* src = rows.Next(error);
        if (!src) return nullptr;
        if (!Unfilter(src[0], src + 1, current.data(), previous.data(), rowBytes, bpp)) {
            error = "row " + std::to_string(y) + " has an unknown filter";
            return nullptr;
        }
        const std::uint8_t* rgba = current.data();
        if (h.colorType != 6) {
            ExpandRow(h, colours, current.data(), expanded.data());
            rgba = expanded.data();
        }
        // Map can fail in the middle of row y, so only the rows before it are expanded from their
        // indices. Row y itself is then copied whole from `rgba` below, since `palette` has been
        // reset by that point.
        if (palette && !palette->Map(rgba, width, texture->indices.data() + y * width)) {
            // Too many colours for an index: the rows so far are expanded, the rest stored as
            // they come.
            texture->palette = palette->Take();
            palette.reset();
            texture->rgba.resize(pixels * 4);
            for (std::size_t done = 0; done < y; ++done)
                texture->CopyRow(static_cast<int>(done), texture->rgba.data() + done * width * 4);
            texture->palette.clear();
            texture->indices = {};
        }
        if (!palette) std::memcpy(texture->rgba.data() + y * width * 4, rgba, width * 4);
        // The filters need the row above in its unfiltered but unexpanded form, which is why these
        // buffers are swapped and not `expanded`.
        std::swap(previous, current);
    }
    // Even with every row in place, a stream that runs on too long or fails its checksum gives no
    // texture.
    if (!rows.Finish(error)) return nullptr;
    if (palette) texture->palette = palette->Take();
    return texture;
}

}  // namespace render

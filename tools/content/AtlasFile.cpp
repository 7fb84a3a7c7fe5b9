/*
 * Packs sprites of one size into a PNG atlas with a JSON index beside it, and reads back the index
 * and the size of a PNG. Writing takes a grid from the sprite count, draws each sprite into a
 * padded cell of a Cairo surface, saves that as PNG and then writes the index. The reader expects
 * the same JSON keys the writer puts out, so the two must change together. The calls share no
 * state but the files.
 */
#include "AtlasFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace content {

// Tries each column count with the fewest rows that hold everything. For 5 sprites, 3 x 2 (6
// cells) beats 4 x 2 (8 cells), while 1, 2 and 5 columns fail the shape test. A count of 0 skips
// the loop and gives {0, 1}.
std::pair<int, int> AtlasGrid(int count) {
    // The fewest cells, then the squarest of those: wider than high, but at most twice as wide,
    // so that no group's atlas outgrows a small texture size limit.
    std::pair<int, int> best{count, 1};
    // Needed because the starting value already has exactly count cells, which no grid can
    // undercut; without the flag, 5 sprites would stay 5 x 1.
    bool found = false;
    for (int columns = 1; columns <= count; ++columns) {
        // Division rounded up: 7 sprites in 4 columns take (7 + 3) / 4 = 2 rows.
        const int rows = (count + columns - 1) / columns;
        if (columns < rows || columns > 2 * rows) continue;
        const int cells = columns * rows, bestCells = best.first * best.second;
        if (!found || cells < bestCells ||
            (cells == bestCells && columns - rows < best.first - best.second))
            best = {columns, rows}, found = true;
    }
    return best;
}

// Expects an image surface in ARGB32, as each pixel is read as one 32-bit value.
bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    // Finishes pending drawing before the pixels are read directly from memory.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Created before setjmp, so that a jump back from libpng does not bypass its destructor.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    bool ok = png && info;
    // With no error handler given, libpng reports an error by jumping back here with a non-zero
    // result. Writing is then skipped and control goes on to the cleanup below.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // Flat-coloured art compresses best unfiltered, and unfiltered rows decode fastest.
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_set_compression_mem_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            // Rows lie stride bytes apart, which Cairo chooses and which need not be width * 4.
            const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width; ++x) {
                // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
                const std::uint32_t argb = pixel[x];
                const unsigned a = argb >> 24;
                // Undoes the premultiplication; adding a / 2 rounds to nearest. With alpha 128 and
                // a stored 64, (64 * 255 + 64) / 128 = 128. A fully transparent pixel becomes 0,
                // which also avoids dividing by zero.
                auto channel = [&](int shift) {
                    const unsigned c = (argb >> shift) & 0xff;
                    return static_cast<unsigned char>(a == 0 ? 0 : (c * 255 + a / 2) / a);
                };
                unsigned char* out4 = &row[static_cast<std::size_t>(x) * 4];
                out4[0] = channel(16), out4[1] = channel(8), out4[2] = channel(0);
                out4[3] = static_cast<unsigned char>(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose stands first so that the file is closed even after an error, and a failure to flush
    // the last bytes counts as a failed write.
    return std::fclose(out) == 0 && ok;
}

// The first sprite sets the size for all: a larger one would be cut off at the cell's rectangle, a
// smaller one would leave a transparent rest.
bool WriteAtlas(const std::filesystem::path& folder, const std::string& atlasName,
                const std::vector<NamedSurface>& sprites, double pixelsPerUnit) {
    if (sprites.empty()) return false;
    const int spriteWidth = cairo_image_surface_get_width(sprites.front().surface.get());
    const int spriteHeight = cairo_image_surface_get_height(sprites.front().surface.get());
    // Padding goes on both sides of a sprite, so neighbours lie 2 * ATLAS_PADDING apart.
    const int cellWidth = spriteWidth + 2 * ATLAS_PADDING;
    const int cellHeight = spriteHeight + 2 * ATLAS_PADDING;
    const int count = static_cast<int>(sprites.size());
    const auto [columns, rows] = AtlasGrid(count);
    const int width = columns * cellWidth, height = rows * cellHeight;
    // Checked before the surface is created, so an oversized atlas writes no files.
    if (width > ATLAS_MAX_SIDE || height > ATLAS_MAX_SIDE) {
        std::cerr << "atlas " << atlasName << " would be " << width << " x " << height << "\n";
        return false;
    }
    Surface atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(atlas.get());
    nlohmann::json index;
    index["texture"] = atlasName + ".png";
    index["sprites"] = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row from the top left: in 3 columns, sprite 4 lands in column 1, row
        // 1. The index stores the sprite's own corner, inside the padding.
        const int x = (i % columns) * cellWidth + ATLAS_PADDING;
        const int y = (i / columns) * cellHeight + ATLAS_PADDING;
        cairo_set_source_surface(cr, sprites[i].surface.get(), x, y);
        cairo_rectangle(cr, x, y, spriteWidth, spriteHeight);
        cairo_fill(cr);
        index["sprites"].push_back({{"name", sprites[i].name},
                                    {"x", x},
                                    {"y", y},
                                    {"w", spriteWidth},
                                    {"h", spriteHeight},
                                    {"pivotX", 0.5},
                                    {"pivotY", 0.5},
                                    {"pixelsPerUnit", pixelsPerUnit}});
    }
    cairo_destroy(cr);
    // Throws if the folder cannot be created, unlike the failures around it, which return false.
    std::filesystem::create_directories(folder);
    // The texture comes first, so a failed PNG leaves the index file untouched.
    if (!WritePng(atlas.get(), folder / (atlasName + ".png"))) {
        std::cerr << "cannot write atlas " << atlasName << "\n";
        return false;
    }
    std::ofstream out(folder / (atlasName + ".json"));
    out << index.dump(1) << "\n";
    return static_cast<bool>(out);
}

// The error pointer must not be null: it is written without a check on failure, and left alone on
// success.
std::optional<AtlasIndex> ReadAtlasIndex(const std::filesystem::path& jsonFile,
                                         std::string* error) {
    std::ifstream in(jsonFile);
    if (!in) {
        *error = "missing";
        return std::nullopt;
    }
    try {
        // Bad JSON, a missing key or a value of the wrong type throws and ends in the catch below,
        // so a half-filled index is never returned.
        const nlohmann::json doc = nlohmann::json::parse(in);
        AtlasIndex index;
        index.texture = doc.at("texture").get<std::string>();
        for (const auto& s : doc.at("sprites"))
            index.sprites.push_back(
                {s.at("name").get<std::string>(), s.at("x").get<int>(), s.at("y").get<int>(),
                 s.at("w").get<int>(), s.at("h").get<int>(), s.at("pivotX").get<double>(),
                 s.at("pivotY").get<double>(), s.at("pixelsPerUnit").get<double>()});
        return index;
    } catch (const std::exception& e) {
        *error = e.what();
        return std::nullopt;
    }
}

// Reads only the first 24 bytes: the signature, then the length and type of the IHDR chunk, which
// PNG puts first, then width at 16 and height at 20. A missing or shorter file gives nullopt.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 02 00 is 512.
    auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::pair{big(16), big(20)};
}

}  // namespace content

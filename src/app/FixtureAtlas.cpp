/*
 * Draws simple round faces in memory, packs them into one RGBA grid, and writes that as a PNG with
 * a JSON index naming every cell. Each name takes two neighbouring cells, the unsolved face and
 * then the solved one, so the cell number alone gives both name and variant. The face colour
 * depends only on the name, so the two variants match. The image is written before the index, and
 * a failure of either returns false.
 */
#include "app/FixtureAtlas.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

#include "data/Const.h"
#include "platform/backends/sdl/PngWriter.h"
#include "platform/engine/Log.h"

namespace app {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// A hue per name, so the pictures of one atlas tell apart at a glance.
Rgb ColourOf(const std::string& name) {
    // The hue runs from 0 to just under 6, one unit per colour sector, and x is the channel that
    // ramps within a sector. A hue of 1.5 gives x = 0.5 and case 1, which comes out as 155, 230,
    // 80.
    const float hue = static_cast<float>(std::hash<std::string>{}(name) % 360) / 60.0f;
    const float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Maps 0..1 to 80..230, which fits a byte and keeps faces lighter than the ink and darker than
    // the paper.
    auto channel = [](float v) { return static_cast<std::uint8_t>(80 + v * 150); };
    return {channel(r), channel(g), channel(b)};
}

// One picture, drawn at pixel (x, y) of a size x size square (y down).
Rgb PicturePixel(int x, int y, int size, Rgb face, bool solved) {
    // Samples the pixel centre and scales to -0.5..0.5, so the drawing looks the same at every
    // size; v grows downwards, which puts the eyes at negative v.
    const float u = (x + 0.5f) / size - 0.5f, v = (y + 0.5f) / size - 0.5f;
    const float r = std::hypot(u, v);
    const float line = 0.018f;
    constexpr Rgb INK{40, 40, 48}, PAPER{250, 250, 246};
    // The lines are tested before the fill, so ink wins where they overlap the face.
    if (std::fabs(r - 0.4f) < line) return INK;
    for (float eye : {-0.14f, 0.14f})
        if (std::hypot(u - eye, v + 0.1f) < 0.05f) return INK;
    // The smile: the lower arc of a circle round the face's centre.
    if (solved && v > 0.05f && std::fabs(std::hypot(u, v + 0.02f) - 0.22f) < line) return INK;
    return r < 0.4f ? face : PAPER;
}

}  // namespace

bool WriteFixtureAtlas(const std::filesystem::path& folder, const std::string& atlasName,
                       const std::vector<std::string>& pictureNames, int pictureSize) {
    const int count = static_cast<int>(pictureNames.size()) * 2;
    // A near-square grid: 3 names make 6 cells, 3 columns and 2 rows. The minimum of 1 avoids a
    // division by zero when there are no names.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
    const int rows = (count + columns - 1) / columns;
    const int width = columns * pictureSize, height = rows * pictureSize;
    // The zero fill leaves spare cells transparent, such as the ninth when 4 names fill 8 cells of
    // a 3 x 3 grid.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    nlohmann::json sprites = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string& picture = pictureNames[static_cast<std::size_t>(i / 2)];
        const bool solved = i % 2 == 1;
        const int left = (i % columns) * pictureSize, top = (i / columns) * pictureSize;
        const Rgb face = ColourOf(picture);
        for (int y = 0; y < pictureSize; ++y) {
            for (int x = 0; x < pictureSize; ++x) {
                const Rgb c = PicturePixel(x, y, pictureSize, face, solved);
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(top + y) * width + left + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        }
        sprites.push_back({{"name", solved ? picture + Const::PICTURE_SOLUTION_SUFFIX : picture},
                           {"x", left},
                           {"y", top},
                           {"w", pictureSize},
                           {"h", pictureSize}});
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path png = folder / (atlasName + ".png");
    if (!backends::WritePng(png, rgba, width, height)) {
        engine::Log::Error("Cannot write the fixture atlas image " + png.string());
        return false;
    }
    std::ofstream index(folder / (atlasName + ".json"));
    index << nlohmann::json{{"texture", atlasName + ".png"}, {"sprites", sprites}}.dump(1);
    // Also catches a file that did not open, since writing to a failed stream leaves it failed.
    if (!index) {
        engine::Log::Error("Cannot write the fixture atlas index in " + folder.string());
        return false;
    }
    return true;
}

}  // namespace app

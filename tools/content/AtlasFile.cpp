#include "AtlasFile.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace content {

bool WriteAtlas(const std::filesystem::path& folder, const std::string& atlasName,
                const std::vector<NamedSurface>& sprites, double pixelsPerUnit) {
    if (sprites.empty()) return false;
    const int spriteWidth = cairo_image_surface_get_width(sprites.front().surface.get());
    const int spriteHeight = cairo_image_surface_get_height(sprites.front().surface.get());
    const int cellWidth = spriteWidth + 2 * ATLAS_PADDING;
    const int cellHeight = spriteHeight + 2 * ATLAS_PADDING;
    const int count = static_cast<int>(sprites.size());
    const int columns = std::min(ATLAS_COLUMNS, count);
    const int rows = (count + columns - 1) / columns;
    const int width = columns * cellWidth, height = rows * cellHeight;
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
    std::filesystem::create_directories(folder);
    if (cairo_surface_write_to_png(atlas.get(), (folder / (atlasName + ".png")).c_str()) !=
        CAIRO_STATUS_SUCCESS) {
        std::cerr << "cannot write atlas " << atlasName << "\n";
        return false;
    }
    std::ofstream out(folder / (atlasName + ".json"));
    out << index.dump(1) << "\n";
    return static_cast<bool>(out);
}

std::optional<AtlasIndex> ReadAtlasIndex(const std::filesystem::path& jsonFile,
                                         std::string* error) {
    std::ifstream in(jsonFile);
    if (!in) {
        *error = "missing";
        return std::nullopt;
    }
    try {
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

std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::pair{big(16), big(20)};
}

}  // namespace content
